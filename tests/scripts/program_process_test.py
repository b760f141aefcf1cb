#!/usr/bin/python3
"""The program as a process on a real X display: closing the window ends it at once even while
the engine hangs in a read, and a run leaves nothing behind in the home folder, the XDG folders,
the temporary folder or beside the program. Run by CTest with the program's path as argument;
needs DISPLAY (skips with 77 without one), xdotool and strace. Standard library only."""

import ctypes
import os
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
SERVER = os.path.join(SOURCE, "scripts", "demo-server")
EXAMPLES = os.path.join(SOURCE, "examples")
PROGRAM = None  # set from the command line
PAGES = ("Fax.html", "Brief.html", "Error.html")

# Generous bounds for conditions on a busy machine; the close bound is the promise under test.
START_TIMEOUT = 90
CLOSE_BOUND = 2.0
# Running as root, the engine's sandbox is off, and the engine says so on every start.
SANDBOX_NOTE = "Sandboxing disabled by user."


def wait_until(condition, timeout, step=0.1):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(step)
    return condition()


class XClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("client", XClientMessage), ("pad", ctypes.c_long * 24)]


def close_window(window):
    """Asks the window to close as a window manager does (WM_DELETE_WINDOW)."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        raise RuntimeError("no X display")
    event = XEvent()
    event.client.type = 33  # ClientMessage
    event.client.window = window
    event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def program_window(pid, caption):
    """The program's main window, once it is shown."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name",
                            "^%s$" % caption], capture_output=True, text=True)
    ids = found.stdout.split()
    return int(ids[0]) if ids else None


def task_files(pid, name):
    """The contents of /proc/PID/task/*/NAME, one per thread that is still there."""
    try:
        tasks = os.listdir("/proc/%d/task" % pid)
    except OSError:
        return
    for task in tasks:
        try:
            with open("/proc/%d/task/%s/%s" % (pid, task, name)) as f:
                yield f.read()
        except OSError:
            continue


def engine_processes(pid):
    """The process ids below pid."""
    found = []
    pending = [pid]
    while pending:
        for text in task_files(pending.pop(), "children"):
            children = [int(c) for c in text.split()]
            found += children
            pending += children
    return found


def waits_for_pipe(pid):
    """True when a thread of the process (or of its engine processes) waits for a named pipe's
    other end to open."""
    for process in [pid] + engine_processes(pid):
        for text in task_files(process, "wchan"):
            if text.strip() == "wait_for_partner":
                return True
    return False


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().split(") ")[-1].split()[0] != "Z"
    except OSError:
        return False


class Installation:
    """A scratch folder: a home, a temporary folder, the program with its pages beside it, the
    customer file in the home's configuration folder."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="hovlo-process-test-")
        self.home = os.path.join(self.root, "home")
        self.tmp = os.path.join(self.root, "tmp")
        self.program_dir = os.path.join(self.root, "program")
        for folder in (self.home, self.tmp, self.program_dir, os.path.join(self.home, ".config")):
            os.makedirs(folder, exist_ok=True)
        shutil.copy(os.path.join(EXAMPLES, "Vesk.ini"), os.path.join(self.home, ".config"))
        self.program = os.path.join(self.program_dir, "hovlo")
        shutil.copy(PROGRAM, self.program)
        for page in PAGES:
            shutil.copy(os.path.join(os.path.dirname(PROGRAM), page), self.program_dir)

    def environment(self, **extra):
        """A session as a product starts the program in: no XDG folders and no runtime folder
        set, so everything that falls back on HOME or the temporary folder lands in here."""
        env = {"PATH": "/usr/bin:/bin", "HOME": self.home, "TMPDIR": self.tmp,
               "DISPLAY": os.environ["DISPLAY"], "LANG": "C.UTF-8"}
        for name in ("QTWEBENGINE_DISABLE_SANDBOX", "ASAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        env.update(extra)
        return env

    def listing(self):
        """Every path in the scratch folder, files with their size and modification time (a
        folder's own time changes when something in it comes and goes again)."""
        seen = {}
        for folder, dirs, files in os.walk(self.root):
            for name in dirs:
                seen[os.path.relpath(os.path.join(folder, name), self.root)] = None
            for name in files:
                path = os.path.join(folder, name)
                info = os.lstat(path)
                seen[os.path.relpath(path, self.root)] = (info.st_size, info.st_mtime_ns)
        return seen

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


def created_paths(trace):
    """Paths the traced processes created or opened for creating, from strace's output."""
    created = set()
    calls = ("mkdir(", "mkdirat(", "creat(", "rename(", "renameat(", "renameat2(", "link(",
             "linkat(", "symlink(", "symlinkat(", "mknod(", "mknodat(")
    with open(trace, errors="replace") as f:
        for line in f:
            body = line.split(" ", 1)[-1].lstrip()
            if "= -1 " in line or "resumed>" in body:
                continue
            if not (body.startswith(calls) or "O_CREAT" in body):
                continue
            # The last quoted path of the call is the one made.
            parts = body.split('"')
            paths = [parts[i] for i in range(1, len(parts), 2)]
            if paths:
                created.add(paths[-1])
    return created


class Run:
    """One run of the program in the installation, optionally under strace."""

    def __init__(self, install, arguments, env, trace=None):
        command = [install.program] + arguments
        if trace:
            command = ["strace", "-f", "-q", "-o", trace, "-e",
                       "trace=mkdir,mkdirat,creat,open,openat,rename,renameat,renameat2,link,"
                       "linkat,symlink,symlinkat,mknod,mknodat"] + command
        self.output = tempfile.TemporaryFile()
        self.process = subprocess.Popen(command, env=env, cwd=install.root,
                                        stdout=self.output, stderr=subprocess.STDOUT)
        self.pid = self.process.pid

    def program_pid(self):
        """The program's own process id (strace's child when traced)."""
        if os.path.basename(self.process.args[0]) != "strace":
            return self.pid
        children = engine_processes(self.pid)
        return children[0] if children else None

    def printed(self):
        self.output.seek(0)
        lines = self.output.read().decode(errors="replace").splitlines()
        return [line for line in lines if line.strip() and line != SANDBOX_NOTE]

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.output.close()


class ClosingEndsTheProgram(unittest.TestCase):
    def test_within_two_seconds_while_the_engine_hangs_in_a_read(self):
        install = Installation()
        self.addCleanup(install.remove)
        # A fax template that blocks whoever reads it: a named pipe nobody writes to.
        fifo = os.path.join(install.root, "Fax.html")
        os.mkfifo(fifo)
        config = os.path.join(install.root, "Hovlo.cfg")
        with open(config, "w") as f:
            f.write("[Setting]\nDialogname=Hovlo Pipe\nPID=1\nProdukt=P\nFaxVorlage=%s\n" % fifo)
        run = Run(install, ["-C", config, "-FAX"], install.environment())
        self.addCleanup(run.stop)

        window = None
        self.assertTrue(wait_until(lambda: run.process.poll() is None and
                                   program_window(run.pid, "Hovlo Pipe") is not None,
                                   START_TIMEOUT), "the window never showed: %s" % run.printed())
        window = program_window(run.pid, "Hovlo Pipe")
        self.assertTrue(wait_until(lambda: waits_for_pipe(run.pid), START_TIMEOUT),
                        "the engine never started to read the template")
        engine = engine_processes(run.pid)

        closed = time.monotonic()
        close_window(window)
        try:
            code = run.process.wait(CLOSE_BOUND + 30)
        except subprocess.TimeoutExpired:
            self.fail("the program still runs 30 seconds after its window was closed")
        took = time.monotonic() - closed
        self.assertEqual(code, 0)
        self.assertLess(took, CLOSE_BOUND)
        self.assertEqual(run.printed(), [])
        # The engine's processes end with it; a second start does not pile up on them.
        self.assertTrue(wait_until(lambda: not any(alive(p) for p in engine), 30),
                        [p for p in engine if alive(p)])


class APrintServerThatNeverAnswers(unittest.TestCase):
    def test_holds_up_neither_the_window_nor_closing(self):
        # A print server that takes the question and never answers it.
        server = socket.socket()
        server.bind(("127.0.0.1", 0))
        server.listen(16)
        self.addCleanup(server.close)
        asked = []

        def accept():
            try:
                while True:
                    asked.append(server.accept()[0])
            except OSError:
                pass
        threading.Thread(target=accept, daemon=True).start()

        install = Installation()
        self.addCleanup(install.remove)
        run = Run(install, ["-C", os.path.join(EXAMPLES, "Hovlo.cfg"), "-FAX"],
                  install.environment(CUPS_SERVER="127.0.0.1:%d" % server.getsockname()[1]))
        self.addCleanup(run.stop)
        caption = "Veskora GmbH - Hovlo"
        self.assertTrue(wait_until(lambda: program_window(run.pid, caption), START_TIMEOUT),
                        "the window never showed: %s" % run.printed())
        self.assertTrue(asked, "the print server was never asked")
        close_window(program_window(run.pid, caption))
        self.assertEqual(run.process.wait(60), 0, run.printed())
        for connection in asked:
            connection.close()


class NothingPersistentIsWritten(unittest.TestCase):
    def setUp(self):
        if shutil.which("strace") is None:
            self.skipTest("strace is not installed")

    def run_mode(self, mode, extra_env, loaded):
        """Runs the program in a mode until loaded(trace) says its page is there, then closes
        it and looks for what is left."""
        install = Installation()
        self.addCleanup(install.remove)
        before = install.listing()
        trace = os.path.join(tempfile.gettempdir(), "hovlo-trace-%d" % os.getpid())
        self.addCleanup(lambda: os.path.exists(trace) and os.remove(trace))
        run = Run(install, ["-C", os.path.join(EXAMPLES, "Hovlo.cfg"), mode],
                  install.environment(**extra_env), trace)
        self.addCleanup(run.stop)
        caption = "Veskora GmbH - Hovlo"
        self.assertTrue(wait_until(lambda: run.program_pid() and
                                   program_window(run.program_pid(), caption), START_TIMEOUT),
                        "the window never showed: %s" % run.printed())
        pid = run.program_pid()
        self.assertTrue(wait_until(lambda: loaded(trace), START_TIMEOUT), "the page never loaded")
        close_window(program_window(pid, caption))
        self.assertEqual(run.process.wait(60), 0, run.printed())

        after = install.listing()
        new_or_changed = sorted(p for p in after if p not in before or after[p] != before[p])
        # Anywhere else (the account's own home folder, /tmp): nothing made that is still there.
        kept = sorted(p for p in created_paths(trace)
                      if not p.startswith(("/dev/", "/proc/", "/sys/", install.root))
                      and os.path.lexists(p))
        self.assertEqual({"in the scratch folder": new_or_changed, "elsewhere": kept},
                         {"in the scratch folder": [], "elsewhere": []})
        self.assertEqual(run.printed(), [])

    def test_in_fax_mode(self):
        template = os.path.join(EXAMPLES, "Vorlagen", "Fax.html")

        def loaded(trace):
            with open(trace, errors="replace") as f:
                return any('"%s", O_RDONLY' % template in line and "= -1" not in line
                           for line in f)
        self.run_mode("-FAX", {}, loaded)

    def test_in_online_mode(self):
        server_dir = tempfile.mkdtemp(prefix="hovlo-process-server-")
        self.addCleanup(shutil.rmtree, server_dir, True)
        port_file = os.path.join(server_dir, "port")
        server_log = os.path.join(server_dir, "log")
        with open(server_log, "w") as log:
            server = subprocess.Popen([SERVER, "--port-file", port_file],
                                      env=dict(os.environ, TMPDIR=server_dir),
                                      stdout=subprocess.DEVNULL, stderr=log)
        self.addCleanup(lambda: (server.send_signal(signal.SIGTERM), server.wait(30)))
        self.assertTrue(wait_until(lambda: os.path.exists(port_file) and
                                   os.path.getsize(port_file) > 0, 30))
        with open(port_file) as f:
            port = f.read().strip()
        proxy = "http://127.0.0.1:%s" % port
        # The demo's stand-in for the support server, as scripts/demo reaches it.
        def loaded(trace):
            # The support page was asked for: the engine has been through TLS and its
            # certificate check by then.
            with open(server_log, errors="replace") as f:
                return "/support/hits.html" in f.read()
        self.run_mode("-ONLINE", {"https_proxy": proxy, "http_proxy": proxy,
                                  "QTWEBENGINE_CHROMIUM_FLAGS": "--ignore-certificate-errors"},
                      loaded)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: program_process_test.py PROGRAM [unittest arguments]")
    if not os.environ.get("DISPLAY"):
        sys.exit(77)
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
