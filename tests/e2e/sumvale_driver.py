"""Drives the real QvSumvale program as a user would: in its own process on a virtual X
display, through the accessibility interface that screen readers use (AT-SPI).

Every outcome is polled for with a time limit; nothing waits a fixed time."""

import os
import subprocess
import time

import pyatspi

POLL_SECONDS = 0.05
LIMIT_SECONDS = 20


class DriverError(AssertionError):
    pass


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


class Program:
    """One started copy of the program and its window."""

    def __init__(self, executable, arguments=(), environment=None):
        # The accessibility bus and its registry start with the first look at the desktop,
        # which has to come before the program starts.
        self.desktop = pyatspi.Registry.getDesktop(0)
        env = dict(os.environ if environment is None else environment)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_QPA_PLATFORM"] = "xcb"
        self.process = subprocess.Popen([executable, *arguments], env=env)
        self.app = poll(self._application, "the program on the accessibility bus")

    def _application(self):
        for index in range(self.desktop.childCount):
            app = self.desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def find(self, role, name=None, description=None, visible=True):
        """The first control of the role (and name or description) shown in the program."""
        for node in walk(self.app):
            if node.getRoleName() != role:
                continue
            if name is not None and node.name != name:
                continue
            if description is not None and node.description != description:
                continue
            if visible and not showing(node):
                continue
            return node
        return None

    def wait_for(self, role, name=None, description=None):
        return poll(lambda: self.find(role, name, description),
                    "%s %r" % (role, name if name is not None else description))

    def window(self):
        return self.wait_for("filler", "Sumvale")

    def title(self):
        for node in walk(self.app):
            if node.getRoleName() == "filler" and node.parent == self.app:
                return node.name
        return None

    def step_caption(self):
        return self.wait_for("label", description="Step").name

    def wait_step_caption(self, text):
        poll(lambda: self.step_caption() == text, "the step caption %r" % text)

    def press(self, name):
        """Presses a push button once it is enabled."""
        button = poll(lambda: (lambda b: b if b is not None and enabled(b) else None)(
            self.find("push button", name)), "the enabled button %r" % name)
        actions = button.queryAction()
        for index in range(actions.nActions):
            if actions.getName(index) == "Press":
                actions.doAction(index)
                return
        raise DriverError("the button %r has no Press action" % name)

    def choose(self, name):
        """Chooses a radio button (its Toggle action)."""
        option = self.wait_for("radio button", name)
        actions = option.queryAction()
        for index in range(actions.nActions):
            if actions.getName(index) == "Toggle":
                actions.doAction(index)
                break
        poll(lambda: option.getState().contains(pyatspi.STATE_CHECKED), "%r chosen" % name)

    def type_into(self, name, text):
        """Clicks into a text box and types the text with real keystrokes."""
        box = self.wait_for("text", name)
        x, y, width, height = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        pyatspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, pyatspi.MOUSE_B1C)
        poll(lambda: box.getState().contains(pyatspi.STATE_FOCUSED), "the focus in %r" % name)
        pyatspi.Registry.generateKeyboardEvent(0, text, pyatspi.KEY_STRING)
        poll(lambda: self.text_of(name) == text, "%r in %r" % (text, name))

    def text_of(self, name):
        box = self.wait_for("text", name)
        return box.queryText().getText(0, -1)

    def button_enabled(self, name):
        button = self.wait_for("push button", name)
        return enabled(button)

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
