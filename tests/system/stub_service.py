# SPDX-License-Identifier: GPL-3.0-or-later
"""What the tests' stub services share: a connection to their private bus,
the names they own, and a main loop that ends with the bus."""

import dbus
import dbus.bus
import dbus.mainloop.glib
from gi.repository import GLib


def connect(address):
    """The stub's connection to the bus at `address`, on GLib's main loop."""
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    return dbus.bus.BusConnection(address)


def serve(connection, names):
    """Owns `names`, prints "ready" and answers until the bus goes away;
    returns the exit status: 1 when a name is owned already."""
    for name in names:
        if connection.request_name(name, dbus.bus.NAME_FLAG_DO_NOT_QUEUE) \
                != dbus.bus.REQUEST_NAME_REPLY_PRIMARY_OWNER:
            return 1
    print("ready", flush=True)
    loop = GLib.MainLoop()
    connection.call_on_disconnection(lambda _: loop.quit())
    loop.run()
    return 0
