#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A StatusNotifierItem panel for the tests: the watcher and a host in one.

It owns org.kde.StatusNotifierWatcher on the session bus, takes the items
that register, reads their properties and, unless --no-menu is given, their
menus over com.canonical.dbusmenu. It re-reads what an item's signals say
has changed, as panels do (--reread all: every property on every signal, as
the heavier panels do). With --no-menu it never touches the menu, and a
right click sends ContextMenu, as a panel without menu support does. With
--late-host its host registers only when told (a panel that owns the
watcher's name a moment before its host is up).

It keeps a record of what the items send: every message from an item's
connection (signals, and the answers to the panel's own calls) counted by
kind, the connections that appear on the bus (NameOwnerChanged) and the
registrations with the watcher.

Driven by lines on stdin, each answered with one JSON line on stdout:
    state                   everything known: items, properties, menu, counts,
                            how often the host's registration was asked for
    reset                   zeroes the counts
    activate X Y            Activate (a left click)
    secondary X Y           SecondaryActivate (a middle click)
    context X Y             ContextMenu
    right-click X Y         what a right click does: the menu is opened (read
                            afresh, AboutToShow, Event "opened"), or with
                            --no-menu ContextMenu is sent
    close-menu              Event "closed" on the menu's root
    host on|off             (with --late-host) the host registers with the
                            watcher or leaves it, with the watcher's signal
    click LABEL             Event "clicked" on the menu item with this label
    about-to-show [ID]      AboutToShow on a menu item (the root by default)
    quit                    gives up the watcher's name and ends
An answer is {"ok": true, ...} or {"ok": false, "error": "..."}; commands
that call the item answer once the item has answered. The first line the
host prints is {"ready": true} once it owns the watcher's name.

Python code may use the SniHost class below to start and drive it.
"""
import argparse
import json
import os
import subprocess
import sys
import time

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
ITEM_PATH = "/StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
PROPERTIES = "org.freedesktop.DBus.Properties"
INTROSPECTABLE = "org.freedesktop.DBus.Introspectable"
BUS = "org.freedesktop.DBus"

WATCHER_XML = """<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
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
    <signal name="StatusNotifierHostUnregistered"/>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="v" direction="out"/></method>
    <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect"><arg type="s" direction="out"/></method>
  </interface>
</node>
"""

# What a signal of the item says has changed, and the properties a panel reads again.
SIGNAL_PROPERTIES = {
    "NewTitle": ["Title"],
    "NewIcon": ["IconName", "IconPixmap"],
    "NewAttentionIcon": ["AttentionIconName", "AttentionIconPixmap", "AttentionMovieName"],
    "NewOverlayIcon": ["OverlayIconName", "OverlayIconPixmap"],
    "NewToolTip": ["ToolTip"],
    "NewStatus": ["Status"],
}


def plain(value):
    """A D-Bus value as JSON: byte arrays of pixmaps as their length."""
    import dbus
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (dbus.Byte,)):
        return int(value)
    if isinstance(value, dbus.Array) and value.signature == "y":
        return {"bytes": len(value)}
    if isinstance(value, (dbus.Array, dbus.Struct, list, tuple)):
        return [plain(v) for v in value]
    if isinstance(value, (dbus.Dictionary, dict)):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, (int, float)):
        return value
    return str(value)


def menu_tree(layout):
    """A GetLayout answer (id, properties, children) as nested dicts."""
    ident, properties, children = layout
    node = {"id": int(ident)}
    node.update({str(k): plain(v) for k, v in properties.items()})
    node["children"] = [menu_tree(child) for child in children]
    return node


class Item:
    def __init__(self, service, owner, path):
        self.service = service  # what it registered with
        self.owner = owner      # its connection's unique name
        self.path = path
        self.properties = {}
        self.menu = None
        self.pid = None


class Host:
    def __init__(self, connection, options):
        self.connection = connection
        self.options = options
        self.items = {}
        self.counts = {}
        self.connections_opened = 0
        self.connections_opened_by_pid = {}
        self.registrations = 0
        self.since = time.monotonic()
        self.host_registered = not options.late_host
        self.host_questions = 0

    # -- sending -----------------------------------------------------------

    def count(self, kind):
        self.counts[kind] = self.counts.get(kind, 0) + 1

    def reply(self, message, *values, signature=""):
        import dbus.lowlevel
        answer = dbus.lowlevel.MethodReturnMessage(message)
        if values:
            answer.append(*values, signature=signature)
        self.connection.send_message(answer)

    def error(self, message, name, text):
        import dbus.lowlevel
        self.connection.send_message(dbus.lowlevel.ErrorMessage(message, name, text))

    def emit(self, member, *values, signature=""):
        import dbus.lowlevel
        signal = dbus.lowlevel.SignalMessage(WATCHER_PATH, WATCHER, member)
        if values:
            signal.append(*values, signature=signature)
        self.connection.send_message(signal)

    def call_item(self, item, interface, method, signature, args, done=None, failed=None,
                  path=None):
        """Calls the item without blocking; its answer is counted as a message
        from the item (answers to pending calls pass no message filter)."""
        def on_reply(*values):
            self.count("return:" + method)
            if done:
                done(*values)

        def on_error(error):
            self.count("error:" + method)
            if failed:
                failed(error)
        self.connection.call_async(item.owner, path or item.path, interface, method, signature,
                                   args, on_reply, on_error)

    def call_bus(self, method, signature, args, done, failed=lambda error: None):
        self.connection.call_async(BUS, "/org/freedesktop/DBus", BUS, method, signature, args,
                                   done, failed)

    # -- the watcher's side --------------------------------------------------

    def __call__(self, connection, message):
        import dbus.lowlevel
        sender = message.get_sender()
        item = next((i for i in self.items.values() if i.owner == sender), None)
        if isinstance(message, dbus.lowlevel.SignalMessage):
            if item is not None:
                self.count("signal:" + message.get_member())
                self.item_signal(item, message)
            elif message.get_member() == "NameOwnerChanged" and sender == BUS:
                self.name_owner_changed(*message.get_args_list())
            return dbus.lowlevel.HANDLER_RESULT_NOT_YET_HANDLED
        if not isinstance(message, dbus.lowlevel.MethodCallMessage):
            if item is not None:
                self.count("other")
            return dbus.lowlevel.HANDLER_RESULT_NOT_YET_HANDLED
        if item is not None:
            self.count("call:" + message.get_member())
        if message.get_path() != WATCHER_PATH:
            self.error(message, "org.freedesktop.DBus.Error.UnknownObject", "No such object")
            return dbus.lowlevel.HANDLER_RESULT_HANDLED
        self.watcher_call(message)
        return dbus.lowlevel.HANDLER_RESULT_HANDLED

    def watcher_call(self, message):
        import dbus
        member = message.get_member()
        interface = message.get_interface()
        args = message.get_args_list()
        if member == "Introspect" and interface in (INTROSPECTABLE, None):
            self.reply(message, WATCHER_XML, signature="s")
        elif member == "RegisterStatusNotifierItem" and interface in (WATCHER, None):
            self.register(message, str(args[0]) if args else "")
        elif member == "RegisterStatusNotifierHost" and interface in (WATCHER, None):
            self.reply(message)
        elif member == "Get" and interface == PROPERTIES and len(args) == 2:
            if str(args[1]) == "IsStatusNotifierHostRegistered":
                self.host_questions += 1
            values = self.watcher_properties()
            if str(args[1]) in values:
                self.reply(message, values[str(args[1])], signature="v")
            else:
                self.error(message, "org.freedesktop.DBus.Error.UnknownProperty",
                           "No such property")
        elif member == "GetAll" and interface == PROPERTIES:
            self.host_questions += 1
            self.reply(message, dbus.Dictionary(self.watcher_properties(), signature="sv"),
                       signature="a{sv}")
        else:
            self.error(message, "org.freedesktop.DBus.Error.UnknownMethod",
                       "Unknown method %s" % member)

    def watcher_properties(self):
        import dbus
        return {
            "RegisteredStatusNotifierItems": dbus.Array(
                [self.registered_name(i) for i in self.items.values()], signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(self.host_registered),
            "ProtocolVersion": dbus.Int32(0),
        }

    @staticmethod
    def registered_name(item):
        return item.service + (item.path if item.path != ITEM_PATH else "")

    def register(self, message, service):
        self.registrations += 1
        # An item may register with its bus name or with an object path on
        # the caller's connection.
        sender = message.get_sender()
        if service.startswith("/"):
            path, service = service, sender
        else:
            path = ITEM_PATH

        def owned(owner):
            item = Item(service, str(owner), path)
            self.items[(item.owner, path)] = item
            self.reply(message)
            self.connection.add_match_string_non_blocking(
                "type='signal',sender='%s'" % item.owner)
            self.emit("StatusNotifierItemRegistered", self.registered_name(item), signature="s")
            self.call_bus("GetConnectionUnixProcessID", "s", [item.owner],
                          lambda pid: setattr(item, "pid", int(pid)))
            self.read_properties(item)

        def unknown(error):
            self.error(message, "org.freedesktop.DBus.Error.InvalidArgs",
                       "%s has no owner: %s" % (service, error))
        self.call_bus("GetNameOwner", "s", [service], owned, unknown)

    def name_owner_changed(self, name, old, new):
        name, old, new = str(name), str(old), str(new)
        if name.startswith(":") and new and not old:
            self.connections_opened += 1

            def known(pid):
                key = str(int(pid))
                self.connections_opened_by_pid[key] = \
                    self.connections_opened_by_pid.get(key, 0) + 1
            self.call_bus("GetConnectionUnixProcessID", "s", [name], known)
        if not new:
            for key, item in list(self.items.items()):
                if item.owner == name or (item.service == name and name != item.owner):
                    del self.items[key]
                    self.emit("StatusNotifierItemUnregistered", self.registered_name(item),
                              signature="s")

    # -- reading the item ------------------------------------------------------

    def read_properties(self, item, names=None):
        """Reads all the item's properties, or the named ones one by one."""
        if names is None:
            def got_all(values):
                item.properties.update({str(k): plain(v) for k, v in values.items()})
                if not self.options.no_menu:
                    self.read_menu(item)
            self.call_item(item, PROPERTIES, "GetAll", "s", [ITEM], got_all)
            return
        for name in names:
            def got(value, name=name):
                item.properties[name] = plain(value)
            self.call_item(item, PROPERTIES, "Get", "ss", [ITEM, name], got)

    def menu_path(self, item):
        path = item.properties.get("Menu")
        return path if path and path != "/" else None

    def read_menu(self, item, done=None, failed=None):
        path = self.menu_path(item)
        if path is None:
            if failed:
                failed("the item has no menu")
            return

        def got(revision, layout):
            item.menu = menu_tree(layout)
            item.menu["revision"] = int(revision)
            if done:
                done()
        self.call_item(item, MENU, "GetLayout", "iias", [0, -1, []], got,
                       lambda error: failed and failed(str(error)), path=path)

    def item_signal(self, item, message):
        member = message.get_member()
        if message.get_interface() == ITEM and member in SIGNAL_PROPERTIES:
            if member == "NewStatus" and message.get_args_list():
                item.properties["Status"] = str(message.get_args_list()[0])
            if self.options.reread == "all":
                self.read_properties(item)
            else:
                self.read_properties(item, SIGNAL_PROPERTIES[member])
        elif message.get_interface() == MENU and not self.options.no_menu:
            if member in ("LayoutUpdated", "ItemsPropertiesUpdated"):
                self.read_menu(item)

    # -- commands ------------------------------------------------------------------

    def state(self):
        return {
            "items": [{"service": i.service, "owner": i.owner, "path": i.path, "pid": i.pid,
                       "properties": i.properties, "menu": i.menu}
                      for i in self.items.values()],
            "counts": dict(self.counts),
            "messages": sum(self.counts.values()),
            "connections_opened": self.connections_opened,
            "connections_opened_by_pid": dict(self.connections_opened_by_pid),
            "registrations": self.registrations,
            "host_registered": self.host_registered,
            "host_questions": self.host_questions,
            "seconds": time.monotonic() - self.since,
        }

    def command(self, line, answer):
        words = line.split()
        if not words:
            return answer({"ok": False, "error": "empty command"})
        verb, rest = words[0], line.strip()[len(words[0]):].strip()
        if verb == "state":
            return answer(dict(ok=True, **self.state()))
        if verb == "reset":
            self.counts.clear()
            self.connections_opened = 0
            self.connections_opened_by_pid.clear()
            self.registrations = 0
            self.since = time.monotonic()
            return answer({"ok": True})
        if verb == "quit":
            answer({"ok": True})
            raise SystemExit(0)
        if verb == "host" and rest in ("on", "off"):
            self.host_registered = rest == "on"
            self.emit("StatusNotifierHostRegistered" if self.host_registered
                      else "StatusNotifierHostUnregistered")
            return answer({"ok": True})
        item = next(iter(self.items.values()), None)
        if item is None:
            return answer({"ok": False, "error": "no item is registered"})

        def done(*_):
            answer({"ok": True})

        def failed(error):
            answer({"ok": False, "error": str(error)})
        methods = {"activate": "Activate", "secondary": "SecondaryActivate",
                   "context": "ContextMenu"}
        if verb in methods or verb == "right-click":
            point = [int(v) for v in words[1:3]] if len(words) >= 3 else [0, 0]
        if verb in methods:
            return self.call_item(item, ITEM, methods[verb], "ii", point, done, failed)
        if verb == "right-click" and self.options.no_menu:
            return self.call_item(item, ITEM, "ContextMenu", "ii", point, done, failed)
        if self.options.no_menu:
            return failed("this panel shows no menu")
        path = self.menu_path(item)
        if path is None:
            return failed("the item has no menu")
        if verb == "right-click":
            # As a panel opens a menu: ask whether it needs updating, read
            # it, and tell it that it is open.
            def opened():
                self.menu_event(item, path, 0, "opened", done, failed)
            return self.call_item(item, MENU, "AboutToShow", "i", [0],
                                  lambda _need: self.read_menu(item, opened, failed), failed,
                                  path=path)
        if verb == "close-menu":
            return self.menu_event(item, path, 0, "closed", done, failed)
        if verb == "about-to-show":
            ident = int(rest) if rest else 0
            return self.call_item(item, MENU, "AboutToShow", "i", [ident],
                                  lambda need: answer({"ok": True, "needUpdate": bool(need)}),
                                  failed, path=path)
        if verb == "click":
            found = self.find_label(item.menu, rest)
            if found is None:
                return failed("no menu item %r" % rest)
            return self.menu_event(item, path, found["id"], "clicked", done, failed)
        return failed("unknown command %r" % verb)

    def menu_event(self, item, path, ident, event, done, failed):
        import dbus
        self.call_item(item, MENU, "Event", "isvu",
                       [ident, event, dbus.Int32(0, variant_level=1), int(time.time()) & 0xffffffff],
                       done, failed, path=path)

    def find_label(self, node, label):
        if node is None:
            return None
        if node.get("label", "").replace("_", "") == label.replace("_", "") and node["id"]:
            return node
        for child in node.get("children", []):
            found = self.find_label(child, label)
            if found is not None:
                return found
        return None


def main():
    import dbus
    import dbus.bus
    import dbus.mainloop.glib
    from gi.repository import GLib

    parser = argparse.ArgumentParser()
    parser.add_argument("--address", default=os.environ.get("DBUS_SESSION_BUS_ADDRESS"))
    parser.add_argument("--no-menu", action="store_true",
                        help="never read the menu; a right click sends ContextMenu")
    parser.add_argument("--reread", choices=("changed", "all"), default="changed",
                        help="on a signal read the properties it names, or all of them")
    parser.add_argument("--late-host", action="store_true",
                        help="the host registers only on the command 'host on'")
    options = parser.parse_args()

    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    connection = dbus.bus.BusConnection(options.address)
    host = Host(connection, options)
    connection.add_message_filter(host)
    connection.add_match_string(
        "type='signal',sender='org.freedesktop.DBus',member='NameOwnerChanged'")
    if connection.request_name(WATCHER, dbus.bus.NAME_FLAG_DO_NOT_QUEUE) \
            != dbus.bus.REQUEST_NAME_REPLY_PRIMARY_OWNER:
        print(json.dumps({"ready": False, "error": WATCHER + " is taken"}), flush=True)
        return 1
    loop = GLib.MainLoop()

    def answer(value):
        print(json.dumps(value, ensure_ascii=False), flush=True)

    def on_input(source, condition):
        line = sys.stdin.readline()
        if not line:  # the driver is gone
            loop.quit()
            return False
        try:
            host.command(line, answer)
        except SystemExit:
            loop.quit()
            return False
        except Exception as error:  # a bad command must not end the panel
            answer({"ok": False, "error": repr(error)})
        return True

    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, on_input)
    connection.call_on_disconnection(lambda _: loop.quit())
    answer({"ready": True})
    loop.run()
    connection.release_name(WATCHER)
    return 0


class SniHost:
    """Starts the panel as a child and drives it: SniHost(env) for a bus given
    by env's DBUS_SESSION_BUS_ADDRESS; each method answers the host's JSON."""

    def __init__(self, env, no_menu=False, reread="changed", log=None, prefix=(),
                 late_host=False):
        argv = list(prefix) + ["/usr/bin/python3", os.path.abspath(__file__),
                               "--reread", reread]
        if no_menu:
            argv.append("--no-menu")
        if late_host:
            argv.append("--late-host")
        self.process = subprocess.Popen(argv, env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=log,
                                        text=True, encoding="utf-8")
        first = self._read()
        if not first.get("ready"):
            self.close()
            raise RuntimeError("the tray host did not start: %r" % first)

    def _read(self):
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("the tray host ended")
        return json.loads(line)

    def command(self, *words):
        self.process.stdin.write(" ".join(str(w) for w in words) + "\n")
        self.process.stdin.flush()
        return self._read()

    def checked(self, *words):
        """A command that must succeed."""
        result = self.command(*words)
        if not result.get("ok"):
            raise AssertionError("tray host: %s failed: %s" % (" ".join(map(str, words)),
                                                               result.get("error")))
        return result

    def state(self):
        return self.command("state")

    def item(self):
        """The one registered item, or None."""
        items = self.state()["items"]
        return items[0] if items else None

    def menu_items(self):
        """The visible items of the item's menu as (label, enabled), separators as "-"."""
        item = self.item()
        menu = item and item["menu"]
        if not menu:
            return None
        return [("-" if child.get("type") == "separator" else child.get("label", ""),
                 child.get("enabled", True))
                for child in menu["children"] if child.get("visible", True)]

    def close(self):
        if self.process.poll() is None:
            try:
                self.process.stdin.write("quit\n")
                self.process.stdin.flush()
                self.process.wait(timeout=10)
            except (OSError, subprocess.TimeoutExpired):
                self.process.kill()
                self.process.wait()
        for stream in (self.process.stdin, self.process.stdout):
            try:
                stream.close()
            except OSError:
                pass


if __name__ == "__main__":
    sys.exit(main())
