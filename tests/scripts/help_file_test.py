#!/usr/bin/python3
"""Tests of the compiled help: read back with chmlib's own tools (Debian's libchm-bin), the
file lists every topic of help/, gives each back as written (in Windows-1252, the code page the
build converts to), opens on the start topic with the contents file, and no link inside it
leads nowhere. Run by CTest: help_file_test.py HOVLO.CHM"""

import html.parser
import os
import re
import subprocess
import sys
import tempfile
import unittest

HELP_SOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "help")
CHM = None  # set from the command line


class Links(html.parser.HTMLParser):
    """Local targets of a page: href and src of its elements, Local of the contents' entries."""

    def __init__(self):
        super().__init__()
        self.targets = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        for name in ("href", "src"):
            if attrs.get(name):
                self.targets.append(attrs[name])
        if tag == "param" and attrs.get("name", "").lower() == "local":
            self.targets.append(attrs.get("value", ""))


def local_targets(text):
    parser = Links()
    parser.feed(text)
    return [t.split("#")[0] for t in parser.targets
            if not re.match(r"^[a-z][a-z0-9+.-]*:", t, re.I) and not t.startswith("#")]


class HelpFile(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        listing = subprocess.run(["enum_chmLib", CHM], capture_output=True, text=True, check=True)
        # "  spc  start  length  type  name": the file name is the last column of a file line.
        cls.files = {line.split()[-1].lstrip("/") for line in listing.stdout.splitlines()
                     if re.search(r"\bnormal file\b", line)}
        cls.scratch = tempfile.TemporaryDirectory()
        subprocess.run(["extract_chmLib", CHM, cls.scratch.name], capture_output=True, check=True)
        cls.topics = sorted(f for f in os.listdir(HELP_SOURCES) if f.endswith((".html", ".css")))

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def extracted(self, name):
        with open(os.path.join(self.scratch.name, name), "rb") as f:
            return f.read()

    def test_holds_every_topic_unchanged(self):
        self.assertIn("Start.html", self.topics)
        for name in self.topics + ["Inhalt.hhc"]:
            with self.subTest(name=name):
                self.assertIn(name, self.files)
                with open(os.path.join(HELP_SOURCES, name), encoding="utf-8") as f:
                    self.assertEqual(self.extracted(name), f.read().encode("cp1252"))

    def test_opens_on_the_start_topic_with_the_contents(self):
        system = self.extracted("#SYSTEM")
        self.assertIn(b"Start.html\0", system)
        self.assertIn(b"Inhalt.hhc\0", system)
        self.assertIn(b"Hovlo-Hilfe\0", system)

    def test_every_link_and_contents_entry_leads_to_a_topic(self):
        listed = set()
        for name in [t for t in self.topics if t.endswith(".html")] + ["Inhalt.hhc"]:
            targets = local_targets(self.extracted(name).decode("cp1252"))
            if name == "Inhalt.hhc":
                listed = set(targets)
            for target in targets:
                with self.subTest(page=name, target=target):
                    self.assertIn(target, self.files)
        html_topics = {t for t in self.topics if t.endswith(".html")}
        self.assertEqual(html_topics - listed, set(), "topics missing from the contents")


if __name__ == "__main__":
    CHM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
