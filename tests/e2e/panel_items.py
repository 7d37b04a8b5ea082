# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's StatusNotifierItem as a real panel has it: registered with
the panel's watcher, and the menu it offers the panel over dbusmenu, which
the panel draws and whose items it reports clicked."""

import re
import time


def item_bus_name(desktop, program):
    """The bus name of the program's item as registered with the watcher (by
    its bus name, or by its connection and object path, joined by "/" or, in
    GNOME's AppIndicator extension, by "@"), or None."""
    out = desktop.dbus_property("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                                "org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems")
    for name in re.findall(r'string "([^"/@]+)', out):
        if desktop.bus_name_pid(name) == program.process.pid:
            return name
    return None


def _menu(desktop, program, use):
    import dbus
    import dbus.bus
    bus = dbus.bus.BusConnection(desktop.env["DBUS_SESSION_BUS_ADDRESS"])
    try:
        item = item_bus_name(desktop, program)
        path = bus.call_blocking(item, "/StatusNotifierItem", "org.freedesktop.DBus.Properties",
                                 "Get", "ss", ["org.kde.StatusNotifierItem", "Menu"])
        return use(bus, item, path)
    finally:
        bus.close()


def _visible_items(bus, item, path):
    _revision, layout = bus.call_blocking(item, path, "com.canonical.dbusmenu", "GetLayout",
                                          "iias", [0, -1, []])
    return [(int(child[0]), str(child[1].get("label", ""))) for child in layout[2]
            if child[1].get("visible", True) and child[1].get("type") != "separator"]


def offered_menu(desktop, program):
    """The visible captions of the menu the program offers the panel."""
    return [label for _, label in _menu(desktop, program, _visible_items)]


def click_offered(desktop, program, caption):
    """What a panel does when the user chooses an item of the menu it drew."""
    def click(bus, item, path):
        import dbus
        ids = [number for number, label in _visible_items(bus, item, path) if label == caption]
        assert ids, "no item %r in %r" % (caption, _visible_items(bus, item, path))
        bus.call_blocking(item, path, "com.canonical.dbusmenu", "Event", "isvu",
                          [ids[0], "clicked", dbus.Int32(0, variant_level=1),
                           int(time.time()) & 0xFFFFFFFF])
    _menu(desktop, program, click)
