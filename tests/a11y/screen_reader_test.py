#!/usr/bin/python3
"""Every window of the program as a screen reader reads it: over AT-SPI, in a private D-Bus
session (run under dbus-run-session) on a private Xvfb display. The test turns the screen reader
flag on as a screen reader does, starts the program on the test installation, walks the
accessibility tree with pyatspi and opens the dialogs through the same actions a screen reader
user has. The message box is shown by the dialogs gallery, since the program itself shows it only
when the desktop has no program for a document.

    dbus-run-session -- screen_reader_test.py HOVLO DIALOGS_GALLERY FIXTURE_FOLDER
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from waiting import wait_for  # noqa: E402

HOVLO, GALLERY, FIXTURES = ([os.path.abspath(a) for a in sys.argv[1:4]] if len(sys.argv) >= 4
                            else (None, None, None))


def start_xvfb():
    """A private display, so that nothing else on a shared one gets in the way."""
    for n in range(200, 260):
        if not os.path.exists("/tmp/.X%d-lock" % n) and not os.path.exists("/tmp/.X11-unix/X%d" % n):
            break
    process = subprocess.Popen(["Xvfb", ":%d" % n, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    def started():
        if process.poll() is not None:
            raise RuntimeError("Xvfb did not start")
        return os.path.exists("/tmp/.X11-unix/X%d" % n)
    wait_for("the X display", started)
    return process, ":%d" % n


def screen_reader_on():
    """What a screen reader does when it starts: the toolkits then expose their trees."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                         GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, -1, None)


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def walk(node, depth=0):
    """(node, depth) for everything shown below node."""
    for child in children(node):
        try:
            if not showing(child):
                continue
        except GLib.Error:
            continue  # gone while we looked
        yield child, depth + 1
        yield from walk(child, depth + 1)


def entries(node):
    """(role, name) of everything shown below node."""
    return [(n.get_role_name(), n.get_name()) for n, _ in walk(node)]


def describe(node):
    lines = []
    for n, depth in walk(node):
        lines.append("%s[%s] %r" % ("  " * depth, n.get_role_name(), n.get_name()))
    return "\n".join(lines)


def find(node, role, name=None):
    for n, _ in walk(node):
        if n.get_role_name() == role and (name is None or n.get_name() == name):
            return n
    return None


def text_of(node):
    return Atspi.Text.get_text(node, 0, -1)


def labelled(node):
    """Names of what a label says it labels."""
    names = []
    for relation in node.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABEL_FOR:
            names += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
    return names


def press(node, action="Press"):
    with warnings.catch_warnings():  # the newer name of the call is not in this version yet
        warnings.simplefilter("ignore", DeprecationWarning)
        names = [Atspi.Action.get_action_name(node, i)
                 for i in range(Atspi.Action.get_n_actions(node))]
    Atspi.Action.do_action(node, names.index(action))


class Program:
    """One program started with the test installation's customer file."""

    def __init__(self, argv, scratch):
        env = dict(os.environ, XDG_CONFIG_HOME=FIXTURES, XDG_RUNTIME_DIR=scratch,
                   QT_QPA_PLATFORM="xcb", QTWEBENGINE_DISABLE_SANDBOX="1")
        # Nothing here may switch accessibility on by itself: the screen reader flag must do it.
        for name in ("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY",
                     "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"):
            env.pop(name, None)
        self.process = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.app = wait_for("the program on the accessibility bus", self._find)

    def _find(self):
        if self.process.poll() is not None:
            raise AssertionError("the program ended early with code %d" % self.process.returncode)
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.process.pid:
                    return app
            except GLib.Error:
                pass
        return None

    def window(self, role, name):
        def shown():
            for window in children(self.app):
                if window.get_role_name() == role and window.get_name() == name and showing(window):
                    return window
            return None
        return wait_for("%s %r" % (role, name), shown)

    def gone(self, role, name):
        def closed():
            return not any(w.get_role_name() == role and w.get_name() == name and showing(w)
                           for w in children(self.app))
        wait_for("%s %r to close" % (role, name), closed)

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class ScreenReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.xvfb, display = start_xvfb()
        os.environ["DISPLAY"] = display
        cls.scratch = tempfile.mkdtemp(prefix="hovlo-a11y-")
        os.chmod(cls.scratch, 0o700)
        Atspi.init()
        screen_reader_on()

    @classmethod
    def tearDownClass(cls):
        cls.xvfb.terminate()
        cls.xvfb.wait()
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def start(self, argv):
        program = Program(argv, self.scratch)
        self.addCleanup(program.stop)
        return program

    def assertShows(self, window, expected):
        shown = entries(window)
        missing = [e for e in expected if e not in shown]
        self.assertFalse(missing, "not read: %s\nthe window reads:\n%s" % (missing, describe(window)))

    def test_main_window_and_its_dialogs(self):
        program = self.start([HOVLO, "-C", os.path.join(FIXTURES, "Hovlo.cfg"), "-FAX"])
        main = program.window("frame", "Testfirma - Hovlo Test")

        # The page is the engine's, reachable from the window once it has loaded.
        def page_field():
            page = find(main, "document web", "Fax")
            return page and find(page, "heading", "Fax") and find(page, "link", "zum Brief")
        wait_for("the page's heading and links in the window", page_field)

        self.assertShows(main, [
            ("image", "Hovlo Fax"),
            ("label", "Testprodukt 2027"),
            ("label", "Max Muster, Kundennummer: 4711"),
            ("label", "Übertragungsart:"),
            ("combo box", "Fax (offline)"),
            ("push button", "Ihre Daten..."),
            ("menu item", "Datei"),
            ("menu item", "Hilfe"),
        ])
        header = [name for role, name in entries(main)
                  if role == "label" and name.startswith("Bitte formulieren Sie ihre Problembeschreibung")]
        self.assertEqual(len(header), 1, describe(main))
        self.assertIn("eine eMail an den Support verfassen.", header[0])
        self.assertEqual(labelled(find(main, "label", "Übertragungsart:")), ["Fax (offline)"])

        # The your-data dialog: each field is named by its label and holds its value.
        press(find(main, "push button", "Ihre Daten..."))
        data = program.window("dialog", "Ihre Daten")
        self.assertShows(data, [
            ("panel", "Ihre Kundendaten"),
            ("panel", "Ihre Systemdaten"),
            ("label", "Vorname:"),
            ("push button", "Ok"),
        ])
        fields = {n.get_name(): text_of(n) for n, _ in walk(data) if n.get_role_name() == "text"}
        for label in ("Anrede:", "Kunden-Nr.:", "Vorname:", "Nachname:", "Strasse:", "Plz/Ort:",
                      "Telefon:", "Fax:", "EMail:", "Betriebssystem:", "Arbeitsspeicher:",
                      "davon frei:", "Festplatte C:", "Desktop:", "Drucker:"):
            self.assertIn(label, fields, describe(data))
        self.assertEqual(fields["Vorname:"], "Max")
        self.assertEqual(fields["Kunden-Nr.:"], "4711")
        self.assertTrue(fields["Arbeitsspeicher:"].endswith(" MB"), fields)
        press(find(data, "push button", "Ok"))
        program.gone("dialog", "Ihre Daten")

        # The about box, opened from the help menu.
        press(find(main, "menu item", "Hilfe"), "ShowMenu")
        press(wait_for("the help menu", lambda: find(program.app, "menu item", "Info...")))
        about = program.window("dialog", "Info über Hovlo")
        self.assertShows(about, [
            ("image", "Logo der Veskora GmbH"),
            ("label", "Veskora GmbH -  Hovlo"),
            ("label", "Version"),
            ("label", "Impressum:"),
            ("label", "(€ 0,12/Minute)"),
            ("label", "eMail:"),
            ("link", "info@vk.example"),
            ("push button", "Ok"),
        ])
        press(find(about, "push button", "Ok"))
        program.gone("dialog", "Info über Hovlo")

    def test_message_box(self):
        program = self.start([GALLERY, "three"])
        box = program.window("alert", "Hovlo")
        self.assertEqual(box.get_description(), "Frage")
        self.assertEqual(entries(box), [
            ("image", "Frage"),
            ("label", "Sollen die geänderten Daten gespeichert werden?"),
            ("push button", "Ja"),
            ("push button", "Nein"),
            ("push button", "Abbrechen"),
        ], describe(box))

        program = self.start([GALLERY, "long"])
        box = program.window("alert", "Hovlo")
        self.assertEqual(box.get_description(), "Warnung")
        text = [name for role, name in entries(box) if role == "label"]
        self.assertEqual(len(text), 1, describe(box))
        self.assertIn("wenden Sie sich bitte an unseren Kundenservice;", text[0])
        self.assertTrue(text[0].endswith("\nFehlercode: 12029"), text[0])


if __name__ == "__main__":
    if None in (HOVLO, GALLERY, FIXTURES):
        sys.exit(__doc__)
    unittest.main(argv=sys.argv[:1], verbosity=2)
