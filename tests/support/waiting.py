"""Waiting for a condition in the tests that drive the program from outside (Python)."""

import time

# Seconds; the machine may be busy with other builds and tests.
WAIT = 120


def wait_for(what, condition, seconds=WAIT):
    """Polls condition until it gives a true value, which is returned; fails after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.3)
