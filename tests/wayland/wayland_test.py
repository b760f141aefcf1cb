#!/usr/bin/python3
"""The program on Wayland: a headless compositor (weston) in a private runtime folder, the
program started with the example installation in fax mode on Qt's Wayland platform. The
compositor's scene graph shows the program's windows; the engine's remote debugging port (set for
this run only) shows the page: the fax form must load and be filled with the customer file's
data. The screen is wider than 1024, so the program centres its window, and the your-data dialog,
opened through the page's command link, is centred over it: Wayland lets no client place itself,
and that must pass quietly. Whatever the program prints besides the engine's own lines fails the
test.

    wayland_test.py HOVLO EXAMPLES_FOLDER
"""

import configparser
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest
import urllib.request

import websocket

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from waiting import wait_for  # noqa: E402

HOVLO, EXAMPLES = ([os.path.abspath(a) for a in sys.argv[1:3]] if len(sys.argv) >= 3
                   else (None, None))

# What the engine itself prints on this machine: the sandbox note (tests run as root), the
# remote debugging server and its own log lines.
ENGINE_LINES = re.compile(r"^(Sandboxing disabled by user\.|DevTools listening on .*|"
                          r"Remote debugging server started successfully\..*|"
                          r"\[\d+:\d+:\d+/\d+\.\d+:(ERROR|WARNING|INFO|VERBOSE\d*):.*|)$")


def customer_file(path):
    """Section [Adresse] of a customer file (UTF-8, else Windows-1252)."""
    with open(path, "rb") as f:
        raw = f.read()
    try:
        text = raw.decode("utf-8-sig")
    except UnicodeDecodeError:
        text = raw.decode("cp1252")
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read_string(text)
    return parser["Adresse"]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Page:
    """One page of the engine, spoken to over its debugging socket."""

    def __init__(self, address):
        self.socket = websocket.create_connection(address, timeout=30)
        self.next_id = 0

    def evaluate(self, expression):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": "Runtime.evaluate",
                                     "params": {"expression": expression,
                                                "returnByValue": True}}))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                return reply.get("result", {}).get("result", {}).get("value")

    def close(self):
        self.socket.close()


class Wayland(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="hovlo-wayland-")
        self.addCleanup(shutil.rmtree, self.scratch, ignore_errors=True)
        runtime = os.path.join(self.scratch, "runtime")
        config = os.path.join(self.scratch, "config")
        os.mkdir(runtime, 0o700)
        os.mkdir(config)
        shutil.copy(os.path.join(EXAMPLES, "Vesk.ini"), config)
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_LOGGING_RULES")}
        env.update(XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=config)

        self.weston_log = open(os.path.join(self.scratch, "weston.log"), "w")
        self.addCleanup(self.weston_log.close)
        # --debug lets weston-debug read the scene graph.
        self.weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--socket=hovlo-test", "--idle-time=0",
             "--width=1600", "--height=1000", "--debug"],
            env=env, stdout=self.weston_log, stderr=subprocess.STDOUT)
        self.addCleanup(self.stop, self.weston)
        wait_for("the compositor", lambda: os.path.exists(os.path.join(runtime, "hovlo-test")))
        env.update(WAYLAND_DISPLAY="hovlo-test")
        self.env = env

        self.port = free_port()
        env = dict(env, QT_QPA_PLATFORM="wayland",
                   QTWEBENGINE_DISABLE_SANDBOX="1",
                   QTWEBENGINE_REMOTE_DEBUGGING="127.0.0.1:%d" % self.port)
        self.output = open(os.path.join(self.scratch, "hovlo.log"), "w+")
        self.addCleanup(self.output.close)
        self.hovlo = subprocess.Popen([HOVLO, "-C", os.path.join(EXAMPLES, "Hovlo.cfg"), "-FAX"],
                                      env=env, stdout=self.output, stderr=subprocess.STDOUT)
        self.addCleanup(self.stop, self.hovlo)

    def stop(self, process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(20)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def windows(self):
        """Titles of the program's top-level windows, as the compositor lists them."""
        graph = subprocess.run(["weston-debug", "scene-graph"], env=self.env, timeout=30,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        return re.findall(r"top-level window '(.*)' of hovlo", graph.stdout)

    def printed(self):
        self.output.seek(0)
        return [line.rstrip("\n") for line in self.output]

    def pages(self):
        """The engine's pages that show the fax form."""
        if self.hovlo.poll() is not None:
            raise AssertionError("the program ended with code %d:\n%s"
                                 % (self.hovlo.returncode, "\n".join(self.printed())))
        try:
            with urllib.request.urlopen("http://127.0.0.1:%d/json" % self.port, timeout=10) as r:
                targets = json.load(r)
        except OSError:
            return []
        return [t for t in targets if t.get("type") == "page" and t["url"].endswith("/Fax.html")]

    def test_fax_form_loads_and_fills(self):
        wait_for("the main window on the compositor",
                 lambda: "Veskora GmbH - Hovlo" in self.windows())
        targets = wait_for("the fax form in the engine", self.pages)
        pages = [Page(t["webSocketDebuggerUrl"]) for t in targets]
        for page in pages:
            self.addCleanup(page.close)

        # The visible browser fills at once (the form's marker asks for it); the print browser
        # holds the same form unfilled until it prints.
        read = ("JSON.stringify(['Vorname', 'Nachname', 'Kundennummer'].map("
                "n => (document.getElementsByName(n)[0] || {}).value))")

        customer = customer_file(os.path.join(EXAMPLES, "Vesk.ini"))
        expected = [customer["Vorname"], customer["Nachname"], customer["KundenNr"]]

        def filled():
            for page in pages:
                values = page.evaluate(read)
                if values and json.loads(values) == expected:
                    return page
            return None
        shown = wait_for("the filled fax form", filled)

        # The your-data dialog through the page's command link.
        shown.evaluate(r"location.href = 'RES:\\\\MEINEDATEN'; 1")
        wait_for("the your-data dialog on the compositor", lambda: "Ihre Daten" in self.windows())
        self.assertIsNone(self.hovlo.poll(), "\n".join(self.printed()))
        unexpected = [line for line in self.printed() if not ENGINE_LINES.match(line)]
        self.assertEqual(unexpected, [], "the program printed this on Wayland")


if __name__ == "__main__":
    if None in (HOVLO, EXAMPLES):
        sys.exit(__doc__)
    unittest.main(argv=sys.argv[:1], verbosity=2)
