"""Drives the real QvSumvale as a user would, through the accessibility interface (AT-SPI),
under a virtual screen. Every wait polls every 50 ms up to a time limit; nothing sleeps a fixed
time. The program's own buttons draw themselves, so they are pressed by a mouse click at their
designed place (in twips, 15 to a pixel) in the window."""

import os
import subprocess
import time

import pyatspi

TWIPS_PER_PIXEL = 15


def poll(what, description, timeout=30.0):
    """The first true value what() gives, or an error naming the description."""
    end = time.monotonic() + timeout
    while True:
        value = what()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for " + description)
        time.sleep(0.05)


def walk(node):
    """The node and everything below it; nodes that vanish meanwhile are passed over."""
    if node is None:
        return
    yield node
    try:
        children = list(node)
    except Exception:
        return
    for child in children:
        yield from walk(child)


def role(node):
    """The node's role name, or "" for a node that went away meanwhile."""
    try:
        return node.getRoleName()
    except Exception:
        return ""


def twips(value):
    return (value + TWIPS_PER_PIXEL // 2) // TWIPS_PER_PIXEL


class Program:
    """One run of QvSumvale with fresh per-user folders under home."""

    def __init__(self, executable, arguments, home):
        # The accessibility bus and its registry start with the first look at the desktop.
        self.desktop = pyatspi.Registry.getDesktop(0)
        environment = dict(os.environ)
        environment.update({
            "HOME": home,
            "XDG_DATA_HOME": os.path.join(home, "data"),
            "XDG_CONFIG_HOME": os.path.join(home, "config"),
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        })
        self.process = subprocess.Popen([executable] + arguments, env=environment)

    def application(self):
        for app in self.desktop:
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                continue
        return None

    def window(self, prefix="Sumvale"):
        """The main window, once it is shown."""
        def find():
            app = self.application()
            for node in (list(app) if app else []):
                if node.name.startswith(prefix) and role(node) != "alert":
                    return node
            return None
        return poll(find, "the window " + prefix)

    def settle(self, window):
        """Lets the program's event loop turn a few times (each answer comes from it)."""
        for _ in range(3):
            window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            time.sleep(0.05)

    def click(self, window, place, until, description):
        """Clicks the middle of a button placed in twips (left, top, width, height) on the
        window until the outcome shows. The button takes a click only once it has noticed the
        cursor over it, so the cursor goes there first; a click it missed is repeated after
        two seconds, well past a double click."""
        left, top, width, height = place
        x, y = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)[:2]
        x, y = x + twips(left + width // 2), y + twips(top + height // 2)
        for attempt in range(3):
            pyatspi.Registry.generateMouseEvent(x, y, "abs")
            self.settle(window)
            pyatspi.Registry.generateMouseEvent(x, y, pyatspi.MOUSE_B1C)
            try:
                return poll(until, description, timeout=2.0 if attempt < 2 else 30.0)
            except AssertionError:
                if attempt == 2:
                    raise

    def showing(self, role, name):
        """The control with that role and name while it is shown."""
        for node in walk(self.application()):
            try:
                if (node.getRoleName() == role and node.name == name
                        and node.getState().contains(pyatspi.STATE_SHOWING)):
                    return node
            except Exception:
                continue
        return None

    def find(self, role, name, within=None):
        for node in walk(within or self.application()):
            try:
                if node.getRoleName() == role and node.name == name:
                    return node
            except Exception:
                continue
        return None

    def alert(self, text):
        """A message box that shows the text (possibly among more)."""
        def find():
            for node in walk(self.application()):
                try:
                    if node.getRoleName() == "alert" and any(
                            text in (label.name or "") for label in walk(node)):
                        return node
                except Exception:
                    continue
            return None
        return poll(find, "a message box saying " + repr(text))

    def answer(self, alert, button):
        """Presses a button of a message box and waits until the box is gone."""
        node = poll(lambda: self.find("push button", button, alert), "the button " + button)
        node.queryAction().doAction(0)
        poll(lambda: not any(role(n) == "alert" for n in walk(self.application())),
             "the message box to close")

    def table_cell(self, name, row, column):
        def find():
            for node in walk(self.application()):
                try:
                    if node.name == name and node.getRoleName() in ("tree", "table",
                                                                    "tree table"):
                        return node.queryTable().getAccessibleAt(row, column).name
                except Exception:
                    continue
            return None
        return poll(find, "row %d of %s" % (row, name))

    def wait_exit(self, timeout=30.0):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
