#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Stands in for a desktop's power managers on a private session bus in the
tests: GNOME's session manager (org.gnome.SessionManager) and the
freedesktop power management of KDE's and XFCE's (org.freedesktop.
PowerManagement), either or both.

Every method call is appended to the record file as one line: the service,
the member, the D-Bus signature and the arguments, separated by tabs. A call
with the wrong signature is rejected with InvalidArgs. As the real managers
do, an inhibition whose holder leaves the bus is dropped, recorded as
"<service><TAB>Released<TAB><TAB>reason".
Prints "ready" once it owns its names.
"""
import argparse
import os
import sys

import dbus
import dbus.lowlevel

import stub_service

GNOME = "org.gnome.SessionManager"
GNOME_PATH = "/org/gnome/SessionManager"
POWER = "org.freedesktop.PowerManagement"
POWER_PATH = "/org/freedesktop/PowerManagement/Inhibit"
POWER_INTERFACE = "org.freedesktop.PowerManagement.Inhibit"

# (path, interface, member) -> (service, signature taken, signature answered)
METHODS = {
    (GNOME_PATH, GNOME, "Inhibit"): (GNOME, "susu", "u"),
    (GNOME_PATH, GNOME, "Uninhibit"): (GNOME, "u", ""),
    (GNOME_PATH, GNOME, "IsInhibited"): (GNOME, "u", "b"),
    (POWER_PATH, POWER_INTERFACE, "Inhibit"): (POWER, "ss", "u"),
    (POWER_PATH, POWER_INTERFACE, "UnInhibit"): (POWER, "u", ""),
    (POWER_PATH, POWER_INTERFACE, "HasInhibit"): (POWER, "", "b"),
}


class Stub:
    def __init__(self, connection, options, services):
        self.connection = connection
        self.options = options
        self.services = services
        self.cookies = {}  # cookie -> (service, holder, reason, flags)
        self.next_cookie = 1
        connection.add_signal_receiver(self.owner_changed, "NameOwnerChanged",
                                       "org.freedesktop.DBus", "org.freedesktop.DBus",
                                       "/org/freedesktop/DBus")

    def record(self, line):
        with open(self.options.record, "a", encoding="utf-8") as record:
            record.write(line + "\n")

    def owner_changed(self, name, old, new):
        if not name.startswith(":") or new:
            return
        for cookie, (service, holder, reason, _) in list(self.cookies.items()):
            if holder == name:
                del self.cookies[cookie]
                self.record("\t".join([service, "Released", "", reason]))

    def answer(self, message, signature, *values):
        reply = dbus.lowlevel.MethodReturnMessage(message)
        if signature:
            reply.append(*values, signature=signature)
        self.connection.send_message(reply)

    def error(self, message, name, description):
        self.connection.send_message(dbus.lowlevel.ErrorMessage(message, name, description))

    def inhibited(self, service, flags=None):
        return any(s == service and (flags is None or f & flags)
                   for s, _, _, f in self.cookies.values())

    def __call__(self, connection, message):
        if not isinstance(message, dbus.lowlevel.MethodCallMessage):
            return dbus.lowlevel.HANDLER_RESULT_NOT_YET_HANDLED
        member = message.get_member()
        args = message.get_args_list()
        signature = message.get_signature() or ""
        found = METHODS.get((message.get_path(), message.get_interface(), member))
        if found is None or found[0] not in self.services:
            if message.get_destination() in self.services:
                self.error(message, "org.freedesktop.DBus.Error.UnknownMethod",
                           f"Unknown method {member}")
                return dbus.lowlevel.HANDLER_RESULT_HANDLED
            return dbus.lowlevel.HANDLER_RESULT_NOT_YET_HANDLED
        service, takes, answers = found
        self.record("\t".join([service, member, signature] + [str(a) for a in args]))
        if signature != takes:
            self.error(message, "org.freedesktop.DBus.Error.InvalidArgs",
                       f"Invalid arguments '{signature}' to call {member}(), expecting '{takes}'.")
        elif member == "Inhibit":
            cookie = self.next_cookie
            self.next_cookie += 1
            reason = str(args[2] if service == GNOME else args[1])
            flags = int(args[3]) if service == GNOME else 0
            self.cookies[cookie] = (service, message.get_sender(), reason, flags)
            self.answer(message, answers, dbus.UInt32(cookie))
        elif member in ("Uninhibit", "UnInhibit"):
            self.cookies.pop(int(args[0]), None)
            self.answer(message, answers)
        elif member == "IsInhibited":
            self.answer(message, answers, dbus.Boolean(self.inhibited(GNOME, int(args[0]))))
        else:  # HasInhibit
            self.answer(message, answers, dbus.Boolean(self.inhibited(POWER)))
        return dbus.lowlevel.HANDLER_RESULT_HANDLED


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--address", default=os.environ.get("DBUS_SESSION_BUS_ADDRESS"))
    parser.add_argument("--record", required=True)
    parser.add_argument("--gnome", action="store_true", help="own org.gnome.SessionManager")
    parser.add_argument("--power-management", action="store_true",
                        help="own org.freedesktop.PowerManagement")
    options = parser.parse_args()
    services = [name for name, wanted in ((GNOME, options.gnome),
                                          (POWER, options.power_management)) if wanted]

    connection = stub_service.connect(options.address)
    connection.add_message_filter(Stub(connection, options, services))
    return stub_service.serve(connection, services)


if __name__ == "__main__":
    sys.exit(main())
