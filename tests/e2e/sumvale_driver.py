"""Drives the real QvSumvale program as a user would: in its own process on a virtual X
display, through the accessibility interface that screen readers use (AT-SPI).

Every outcome is polled for with a time limit; nothing waits a fixed time."""

import contextlib
import ctypes
import os
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

POLL_SECONDS = 0.05
# Generous: a loaded machine or an instrumented build can take many seconds for a step, and the
# limit costs nothing while the program answers.
LIMIT_SECONDS = float(os.environ.get("QV_E2E_LIMIT_SECONDS", "60"))


class DriverError(AssertionError):
    pass


def check(condition, what):
    """Fails the test, saying what was expected, unless the condition holds."""
    if not condition:
        raise DriverError(what)


def write_files(folder, files):
    """Writes each file of the mapping (a name below the folder: its bytes), making the folders
    on the way."""
    for name, data in files.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)


def poll(probe, what, limit=LIMIT_SECONDS):
    """The first true answer of probe(), polled every 50 ms; fails after the limit."""
    end = time.monotonic() + limit
    while True:
        try:
            answer = probe()
        except Exception:  # the tree changes under the probe while the program works
            answer = None
        if answer:
            return answer
        if time.monotonic() > end:
            raise DriverError("gave up waiting for " + what)
        time.sleep(POLL_SECONDS)


def walk(node):
    """The node and everything below it, depth first."""
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def enabled(node):
    return node.getState().contains(pyatspi.STATE_SENSITIVE)


def extents(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def click(node):
    """A left click in the middle of the control."""
    x, y, width, height = extents(node)
    pyatspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, pyatspi.MOUSE_B1C)


def screenshot(node, folder, name):
    """A picture of the control (a window, a dialog) as the screen shows it, in folder/name.png:
    the whole screen taken, cut to the control's extents."""
    os.makedirs(folder, exist_ok=True)
    x, y, width, height = extents(node)
    path = os.path.join(folder, name + ".png")
    subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                    "+repage", path], check=True, timeout=LIMIT_SECONDS)
    return path


def do_action(node, name):
    """Does the control's action of that name (Press, Toggle, ShowMenu...)."""
    actions = node.queryAction()
    for index in range(actions.nActions):
        if actions.getName(index) == name:
            actions.doAction(index)
            return
    raise DriverError("%r has no %r action" % (node.name, name))


def paste_text(box, text):
    """Puts the text into a box through its editable text, at once as a paste would: keystrokes
    into a path box race what the box does with each part of the path (completing it, selecting
    the folders it names)."""
    box.queryEditableText().setTextContents(text)
    poll(lambda: box.queryText().getText(0, -1) == text, "%r in %r" % (text, box.name))


# X key symbols of keys that type no text.
KEY_ESCAPE = 0xFF1B
KEY_TAB = 0xFF09
KEY_DOWN = 0xFF54


def press_key(keysym):
    """Presses and releases a key (one of the KEY_ symbols) where the keyboard focus is."""
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def focused(root):
    """The shown control that has the keyboard focus below root, or None; the cells of lists
    and tables count as their list."""
    def search(node):
        if not showing(node):
            return None
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
        if node.getRoleName() in ("list", "table", "tree", "tree table"):
            return None
        for index in range(node.childCount):
            child = node.getChildAtIndex(index)
            found = search(child) if child is not None else None
            if found is not None:
                return found
        return None
    return search(root)


def program_environment(environment=None):
    """The environment (default: ours) in which a program shows on the virtual display and on
    the accessibility bus."""
    env = dict(os.environ if environment is None else environment)
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    env["QT_QPA_PLATFORM"] = "xcb"
    return env


class AdoptedProcess:
    """A program that another program started detached and that was handed to this process when
    its parent ended (see Program.started_by): waited for and ended as a subprocess.Popen is."""

    def __init__(self, pid):
        self.pid = pid
        self.returncode = None

    def poll(self):
        if self.returncode is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.returncode = os.waitstatus_to_exitcode(status)
        return self.returncode

    def wait(self, timeout=None):
        end = None if timeout is None else time.monotonic() + timeout
        while self.poll() is None:
            if end is not None and time.monotonic() > end:
                raise subprocess.TimeoutExpired(str(self.pid), timeout)
            time.sleep(POLL_SECONDS)
        return self.returncode

    def kill(self):
        os.kill(self.pid, signal.SIGKILL)


def adopt_orphans():
    """Makes this process the one that the system hands our orphaned descendants to, so that a
    program started detached below us becomes our child."""
    libc = ctypes.CDLL(None, use_errno=True)
    set_child_subreaper = 36  # PR_SET_CHILD_SUBREAPER
    if libc.prctl(set_child_subreaper, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")


def child_running(executable):
    """The id of a child process of ours that runs the executable, or None."""
    wanted = os.path.realpath(executable)
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            if parent == os.getpid() and os.readlink("/proc/%s/exe" % entry) == wanted:
                return int(entry)
        except (OSError, IndexError, ValueError):
            continue  # ended meanwhile, or not ours to read
    return None


class Program:
    """One started copy of the program and its window."""

    def __init__(self, executable, arguments=(), environment=None, process=None):
        # The accessibility bus and its registry start with the first look at the desktop,
        # which has to come before the program starts.
        self.desktop = pyatspi.Registry.getDesktop(0)
        if process is None:
            process = subprocess.Popen([executable, *arguments],
                                       env=program_environment(environment))
        self.process = process
        self.app = poll(self._application, "the program on the accessibility bus")

    @classmethod
    def started_by(cls, command, executable, environment=None):
        """The copy of the executable that the command (an argument vector) starts detached, as
        a file manager's menu entry does; the command itself must end with status 0."""
        pyatspi.Registry.getDesktop(0)
        adopt_orphans()
        starter = subprocess.run(command, env=program_environment(environment),
                                 timeout=LIMIT_SECONDS)
        if starter.returncode != 0:
            raise DriverError("%r ended with status %d" % (command, starter.returncode))
        pid = poll(lambda: child_running(executable), "%s started" % executable)
        return cls(executable, process=AdoptedProcess(pid))

    def arguments(self):
        """The program's command line as it was started."""
        with open("/proc/%d/cmdline" % self.process.pid, "rb") as line:
            return [os.fsdecode(part) for part in line.read().split(b"\0")[:-1]]

    def _application(self):
        for index in range(self.desktop.childCount):
            app = self.desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def find(self, role, name=None, description=None, visible=True, within=None):
        """The first control of the role (or one of a tuple of roles), name or description,
        shown in the program (or in the window `within`)."""
        roles = role if isinstance(role, tuple) else (role,)
        for node in walk(within if within is not None else self.app):
            if node.getRoleName() not in roles:
                continue
            if name is not None and node.name != name:
                continue
            if description is not None and node.description != description:
                continue
            if visible and not showing(node):
                continue
            return node
        return None

    def wait_for(self, role, name=None, description=None, within=None):
        return poll(lambda: self.find(role, name, description, within=within),
                    "%s %r" % (role, name if name is not None else description))

    def dialog(self, title):
        """A dialog of the program once it shows."""
        return self.wait_for("dialog", title)

    def wait_closed(self, title):
        """Waits until the dialog no longer shows."""
        poll(lambda: self.find("dialog", title) is None, "the dialog %r to close" % title)

    def wait_for_list(self, name):
        """A list, table or tree of items: how it is seen depends on the view it shows."""
        return self.wait_for(("list", "table", "tree", "tree table"), name)

    def window(self):
        return self.wait_for("filler", "Sumvale")

    def top_window(self):
        """The main window, whatever its caption says."""
        def top():
            for index in range(self.app.childCount):
                node = self.app.getChildAtIndex(index)
                if node is not None and node.getRoleName() == "filler":
                    return node
            return None
        return poll(top, "the main window")

    def title(self):
        for node in walk(self.app):
            if node.getRoleName() == "filler" and node.parent == self.app:
                return node.name
        return None

    def step_caption(self):
        return self.wait_for("label", description="Step").name

    def wait_step_caption(self, text):
        poll(lambda: self.step_caption() == text, "the step caption %r" % text)

    def press(self, name, within=None):
        """Presses a push button (of the window `within`, if given) once it is enabled."""
        button = poll(lambda: (lambda b: b if b is not None and enabled(b) else None)(
            self.find("push button", name, within=within)), "the enabled button %r" % name)
        do_action(button, "Press")

    def choose(self, name):
        """Chooses a radio button (its Toggle action)."""
        option = self.wait_for("radio button", name)
        do_action(option, "Toggle")
        poll(lambda: option.getState().contains(pyatspi.STATE_CHECKED), "%r chosen" % name)

    def type_into(self, name, text):
        """Clicks into a text box and types the text with real keystrokes."""
        self.click_into(name)
        pyatspi.Registry.generateKeyboardEvent(0, text, pyatspi.KEY_STRING)
        poll(lambda: self.text_of(name) == text, "%r in %r" % (text, name))

    def click_into(self, name):
        """Clicks into a text box, once a page just shown has laid it out (its place reads the
        same twice), and waits until it has the keyboard focus."""
        box = self.wait_for("text", name)
        place = [None]

        def settled():
            now = tuple(extents(box))
            was, place[0] = place[0], now
            return now == was

        poll(settled, "the place of %r to settle" % name)
        click(box)
        poll(lambda: box.getState().contains(pyatspi.STATE_FOCUSED), "the focus in %r" % name)

    def type_slowly(self, name, text, pause=0.06):
        """Clicks into a text box and types the text one key at a time, as a person does, so
        that what the box does after each key (completing a path) comes between the keys."""
        self.click_into(name)
        self.first_key(name, text[0])
        for character in text[1:]:
            time.sleep(pause)
            pyatspi.Registry.generateKeyboardEvent(0, character, pyatspi.KEY_STRING)
        time.sleep(pause)

    def first_key(self, name, character):
        """Types the first key into a box that has the focus and waits until it shows there (a
        completion may follow it), so that the keys after it reach the box too. A key that did not
        reach the box (it is still empty) is typed again after another click into it."""
        for attempt in range(3):
            if attempt > 0:
                # Whatever took the key (a popup closing, a click that did not land) has let go.
                print("the first key did not reach %r; clicking into it again" % name,
                      file=sys.stderr)
                self.click_into(name)
            pyatspi.Registry.generateKeyboardEvent(0, character, pyatspi.KEY_STRING)
            try:
                poll(lambda: self.text_of(name) != "", "the first key in %r" % name,
                     LIMIT_SECONDS / 3)
                break
            except DriverError:
                if attempt == 2:
                    raise
        if not self.text_of(name).startswith(character):
            raise DriverError("the box %r shows %r after its first key %r"
                              % (name, self.text_of(name), character))

    def escape_closes(self, title):
        """Clicks into the dialog, presses Escape and waits until the dialog has gone."""
        dialog = self.dialog(title)
        click(dialog)
        press_key(KEY_ESCAPE)
        self.wait_closed(title)

    def text_of(self, name):
        box = self.wait_for("text", name)
        return box.queryText().getText(0, -1)

    def button_enabled(self, name):
        button = self.wait_for("push button", name)
        return enabled(button)

    def answer(self, text, button, limit=LIMIT_SECONDS):
        """Waits for a message box showing the text (among more), presses its button and waits
        until it has gone."""
        def box():
            for node in walk(self.app):
                if node.getRoleName() == "alert" and any(
                        text in (part.name or "") for part in walk(node)):
                    return node
            return None
        alert = poll(box, "a message box saying %r" % text, limit)
        for node in walk(alert):
            if node.getRoleName() == "push button" and node.name == button:
                node.queryAction().doAction(0)
                break
        else:
            raise DriverError("the message box has no button %r" % button)
        # Gone when no box shows the text: the next box may already be there.
        poll(lambda: box() is None, "the message box to close")

    def selected_rows(self, name="Files"):
        """The names of the selected rows of a list (the source page's files by default)."""
        found = self.wait_for_list(name)
        names = []
        for node in walk(found):
            if node.getRoleName() in ("list item", "table cell") and \
                    node.getState().contains(pyatspi.STATE_SELECTED) and node.name:
                names.append(node.name)
        return sorted(names)

    def cell(self, name, row, column):
        """The text of a cell of the list or table of that name."""
        def table():
            for role in ("tree table", "tree", "table"):
                node = self.find(role, name)
                if node is not None:
                    return node
            return None
        found = poll(table, "the table %r" % name)
        return poll(lambda: found.queryTable().getAccessibleAt(row, column).name,
                    "row %d of %r" % (row, name))

    def close(self):
        """Presses Close and expects the program to end with status 0."""
        self.press("Close")
        check(self.wait_exit() == 0, "the program ends cleanly")

    def wait_exit(self, limit=LIMIT_SECONDS):
        try:
            return self.process.wait(timeout=limit)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise DriverError("the program did not end")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


@contextlib.contextmanager
def started(executable, arguments=(), environment=None):
    """Starts the program with these arguments and yields it; at the end, however the block
    ends, a program still running is killed."""
    program = Program(executable, arguments, environment)
    try:
        yield program
    finally:
        program.kill()


def scratch_folder():
    """A new temporary folder for a driver's files (`with scratch_folder() as folder:`), removed
    with everything in it at the end."""
    return tempfile.TemporaryDirectory(prefix="sumvale-e2e-")
