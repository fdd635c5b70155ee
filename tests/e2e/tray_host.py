"""A stand-in for a desktop's notification area on the session bus: it owns
org.kde.StatusNotifierWatcher, says that a host (a panel that shows tray icons) is registered,
and keeps the list of the icons (StatusNotifierItems) that programs register with it, dropping
an icon when its program leaves the bus. A driver reads that list through the watcher's
RegisteredStatusNotifierItems property and then talks to each icon directly, as a panel does.

Runs until it is ended (SIGTERM). Usage: tray_host.py"""

import signal

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

WATCHER_NAME = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM_PATH = "/StatusNotifierItem"  # where an icon lives when it registers by its service name
PROPERTIES = "org.freedesktop.DBus.Properties"
INTROSPECTABLE = "org.freedesktop.DBus.Introspectable"
# Written out because programs (Qt among them) learn the watcher's properties from it.
INTROSPECTION = """<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get">
      <arg name="interface" type="s" direction="in"/><arg name="name" type="s" direction="in"/>
      <arg name="value" type="v" direction="out"/>
    </method>
    <method name="GetAll">
      <arg name="interface" type="s" direction="in"/>
      <arg name="values" type="a{sv}" direction="out"/>
    </method>
  </interface>
  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect"><arg name="data" type="s" direction="out"/></method>
  </interface>
</node>
"""


class Watcher(dbus.service.Object):
    def __init__(self, bus):
        self.bus = bus
        self.items = []  # "service/path", in the order they came
        self.watches = {}
        super().__init__(dbus.service.BusName(WATCHER_NAME, bus, do_not_queue=True),
                         WATCHER_PATH)

    @dbus.service.method(WATCHER_NAME, in_signature="s", out_signature="",
                         sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        # An icon names either its service (its object then lives at the usual path) or its
        # object path on the caller's own connection.
        if service.startswith("/"):
            service, path = sender, service
        else:
            path = ITEM_PATH
        item = service + path
        if item in self.items:
            return
        self.items.append(item)
        self.watches[item] = self.bus.watch_name_owner(
            service, lambda owner: owner or self._drop(item))
        self.StatusNotifierItemRegistered(item)

    @dbus.service.method(WATCHER_NAME, in_signature="s", out_signature="")
    def RegisterStatusNotifierHost(self, service):
        pass  # this watcher is its own host

    @dbus.service.signal(WATCHER_NAME, signature="s")
    def StatusNotifierItemRegistered(self, item):
        pass

    @dbus.service.signal(WATCHER_NAME, signature="s")
    def StatusNotifierItemUnregistered(self, item):
        pass

    @dbus.service.signal(WATCHER_NAME, signature="")
    def StatusNotifierHostRegistered(self):
        pass

    def _drop(self, item):
        if item not in self.items:
            return
        self.items.remove(item)
        self.watches.pop(item).cancel()
        self.StatusNotifierItemUnregistered(item)

    def _properties(self):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
        }

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface != WATCHER_NAME or name not in self._properties():
            raise dbus.exceptions.DBusException(
                "no property %s.%s" % (interface, name),
                name="org.freedesktop.DBus.Error.UnknownProperty")
        return self._properties()[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self._properties() if interface == WATCHER_NAME else {}

    @dbus.service.method(INTROSPECTABLE, in_signature="", out_signature="s",
                         path_keyword="path")
    def Introspect(self, path=None):
        return INTROSPECTION if path == WATCHER_PATH else "<node/>"


def main():
    DBusGMainLoop(set_as_default=True)
    watcher = Watcher(dbus.SessionBus())
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
    watcher.StatusNotifierHostRegistered()
    loop.run()


if __name__ == "__main__":
    main()
