"""End-to-end: the tray icon as a desktop sees it. A stand-in notification area (tray_host.py)
owns the StatusNotifierWatcher on the session bus before the program starts; the program's icon
registers with it, and the driver then acts as a panel does: it reads the icon's tip and picture,
activates it, and opens and clicks its menu through com.canonical.dbusmenu. What that does to the
window is read through the accessibility interface. Usage: tray.py <QvSumvale>"""

import os
import subprocess
import sys

import dbus
import pyatspi

from sumvale_driver import LIMIT_SECONDS, Program, check, poll, showing

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
PROPERTIES = "org.freedesktop.DBus.Properties"
# Labels as the menu carries them: access keys marked with "_" instead of "&".
MINIMIZE = "_Minimize To Tray"
EXIT = "E_xit"


def start_tray_host(bus):
    """The stand-in notification area, once it answers on the bus."""
    host = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__),
                                                          "tray_host.py")])
    poll(lambda: host.poll() is not None or bus.name_has_owner(WATCHER),
         "the notification area on the bus")
    check(host.poll() is None, "the notification area runs")
    return host


def stop(host):
    host.terminate()
    try:
        host.wait(timeout=LIMIT_SECONDS)
    except subprocess.TimeoutExpired:
        host.kill()
        host.wait()


def registered_items(bus):
    watcher = bus.get_object(WATCHER, "/StatusNotifierWatcher")
    return [str(item) for item in watcher.Get(WATCHER, "RegisteredStatusNotifierItems",
                                              dbus_interface=PROPERTIES)]


class TrayIcon:
    """The program's icon as the notification area lists it: its properties and its menu."""

    def __init__(self, bus, item):
        self.item = item
        service, path = item.split("/", 1)
        self.service = service
        self.object = bus.get_object(service, "/" + path)
        self.bus = bus

    def property(self, name):
        return self.object.Get(ITEM, name, dbus_interface=PROPERTIES)

    def tip(self):
        _icon_name, _pictures, title, _text = self.property("ToolTip")
        return str(title)

    def has_picture(self):
        pictures = self.property("IconPixmap")
        return str(self.property("IconName")) != "" or any(
            width > 0 and height > 0 and len(data) == 4 * width * height
            for width, height, data in pictures)

    def activate(self):
        """A left click, as a panel reports it."""
        self.object.Activate(0, 0, dbus_interface=ITEM)

    def secondary_activate(self):
        """A middle click."""
        self.object.SecondaryActivate(0, 0, dbus_interface=ITEM)

    def menu(self):
        path = str(self.property("Menu"))
        return dbus.Interface(self.bus.get_object(self.service, path), MENU)

    def open_menu(self):
        """Opens the menu as a panel does on a right click; its entries in order as (label,
        enabled, id), a separator as ("-", None, id)."""
        menu = self.menu()
        menu.AboutToShow(0)
        menu.Event(0, "opened", dbus.String("", variant_level=1), 0)
        _revision, (_root, _props, children) = menu.GetLayout(0, -1, dbus.Array([], "s"))
        entries = []
        for child_id, props, _grandchildren in children:
            if not props.get("visible", True):
                continue
            if props.get("type") == "separator":
                entries.append(("-", None, int(child_id)))
            else:
                entries.append((str(props.get("label", "")), bool(props.get("enabled", True)),
                                int(child_id)))
        return entries

    def choose(self, entries, label):
        """Clicks the entry of an open menu: the menu closes, then the entry is clicked (after
        which the program may have gone)."""
        ids = [entry_id for name, _enabled, entry_id in entries if name == label]
        check(len(ids) == 1, "the menu has one entry %r: %r" % (label, entries))
        self.close_menu()
        self.menu().Event(ids[0], "clicked", dbus.String("", variant_level=1), 0)

    def close_menu(self):
        self.menu().Event(0, "closed", dbus.String("", variant_level=1), 0)


def the_icon(bus, pid):
    """The icon that the program registered, once it has."""
    daemon = dbus.Interface(bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus"),
                            "org.freedesktop.DBus")

    def find():
        for item in registered_items(bus):
            if daemon.GetConnectionUnixProcessID(item.split("/", 1)[0]) == pid:
                return TrayIcon(bus, item)
        return None
    return poll(find, "the program's icon in the notification area")


def window_shown(program, shown):
    window = program.top_window()
    poll(lambda: showing(window) == shown,
         "the window %s" % ("shown" if shown else "hidden to the tray"))


def hide_through_menu(program, icon):
    entries = icon.open_menu()
    icon.choose(entries, MINIMIZE)
    window_shown(program, False)
    check(icon.item in registered_items(icon.bus), "the icon stays in the notification area")


def icon_and_menu(program, icon):
    """The icon shows the program's title as its tip, its picture and its menu; each entry and
    each click does what it should."""
    program.window()
    poll(lambda: icon.tip() == "Sumvale", "the program's title as the icon's tip")
    check(icon.has_picture(), "the icon has a picture")
    check(str(icon.property("Status")) == "Active", "the icon is shown")

    entries = icon.open_menu()
    check([(name, on) for name, on, _id in entries] ==
          [(MINIMIZE, True), ("-", None), (EXIT, True)],
          "the tray menu offers Minimize To Tray and Exit: %r" % entries)
    icon.choose(entries, MINIMIZE)
    window_shown(program, False)

    # A middle click does nothing: the program answers the call after handling the click.
    icon.secondary_activate()
    check(not showing(program.top_window()), "a middle click leaves the window hidden")
    icon.activate()
    window_shown(program, True)

    # The right button brings the window back too, and offers the menu.
    hide_through_menu(program, icon)
    icon.open_menu()
    window_shown(program, True)
    icon.close_menu()

    # The caption follows the chosen action, and so does the tip.
    program.choose("Open a MD5 file to verify that files are not corrupt.")
    program.press("Next >")
    poll(lambda: program.title() == "Sumvale - Open", "the caption of Open")
    poll(lambda: icon.tip() == "Sumvale - Open", "the caption as the icon's tip")
    program.press("< Back")
    poll(lambda: icon.tip() == "Sumvale", "the plain title as the tip again")


def ignored_while_a_dialog_is_open(program, icon):
    """While the configuration dialog is open the icon ignores clicks and its menu is greyed;
    afterwards both answer again."""
    program.press("Configuration...")
    configuration = program.dialog("Configuration")
    entries = icon.open_menu()
    check([(name, on) for name, on, _id in entries] ==
          [(MINIMIZE, False), ("-", None), (EXIT, False)],
          "the tray menu is greyed while the dialog is open: %r" % entries)
    icon.choose(entries, EXIT)
    check(program.process.poll() is None and showing(configuration),
          "a greyed Exit leaves the program and its dialog as they were")
    program.press("Cancel", within=configuration)
    program.wait_closed("Configuration")
    # Anything the click had set going would have run before the dialog's Cancel.
    check(program.process.poll() is None and showing(program.top_window()),
          "the program still runs, its window shown, after the greyed Exit")
    check([on for _name, on, _id in icon.open_menu()] == [True, None, True],
          "the tray menu answers again after the dialog")
    icon.close_menu()


def exit_through_menu(program, icon, bus):
    hide_through_menu(program, icon)
    icon.choose(icon.open_menu(), EXIT)
    check(program.wait_exit() == 0, "Exit ends the program cleanly")
    poll(lambda: icon.item not in registered_items(bus),
         "the icon gone from the notification area")


def main():
    executable = sys.argv[1]
    pyatspi.Registry.getDesktop(0)  # the accessibility bus, before anything starts
    bus = dbus.SessionBus()
    host = start_tray_host(bus)
    try:
        program = Program(executable)
        try:
            icon = the_icon(bus, program.process.pid)
            icon_and_menu(program, icon)
            ignored_while_a_dialog_is_open(program, icon)
            exit_through_menu(program, icon, bus)
        finally:
            program.kill()
    finally:
        stop(host)
    print("tray end-to-end: passed")


if __name__ == "__main__":
    main()
