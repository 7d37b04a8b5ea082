#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Stands in for systemd-logind on a private bus in the tests.

Every method call is appended to the record file as one line: the member,
the D-Bus signature and the arguments, separated by tabs. A call with the wrong
signature is rejected with InvalidArgs, as logind rejects it.
Inhibit hands out the write end of a pipe, as logind does; when the caller
closes it, the line "Released<TAB><TAB>what<TAB>why<TAB>mode" is recorded,
before any call that comes after the close.
A sleep goes as logind's does: PrepareForSleep(true) ("PrepareForSleep<TAB>b
<TAB>true"), then a wait for the "sleep" locks in delay mode to be let go, at
most DELAY_MAX_S ("Slept<TAB><TAB>delay kept" when the wait ran out, else
"Slept<TAB><TAB>"), then PrepareForSleep(false). An accepted Suspend or
Hibernate sleeps so, its signal sent before its answer; so does SIGUSR1, a
sleep that someone else asked for.
Prints "ready" once it owns org.freedesktop.login1.
"""
import argparse
import os
import select
import signal
import sys
import time

import dbus
import dbus.lowlevel
from gi.repository import GLib

import stub_service

MANAGER_PATH = "/org/freedesktop/login1"
MANAGER = "org.freedesktop.login1.Manager"
SESSION = "org.freedesktop.login1.Session"
PROPERTIES = "org.freedesktop.DBus.Properties"
SESSION_ID = "c7"
SESSION_PATH = "/org/freedesktop/login1/session/c7"
# logind's InhibitDelayMaxSec
DELAY_MAX_S = 5

# (path, interface, member) -> the signature logind takes
METHODS = {
    (MANAGER_PATH, MANAGER, "Suspend"): "b",
    (MANAGER_PATH, MANAGER, "Hibernate"): "b",
    (MANAGER_PATH, MANAGER, "Reboot"): "b",
    (MANAGER_PATH, MANAGER, "PowerOff"): "b",
    (MANAGER_PATH, MANAGER, "TerminateSession"): "s",
    (MANAGER_PATH, MANAGER, "TerminateUser"): "u",
    (MANAGER_PATH, MANAGER, "GetSessionByPID"): "u",
    (MANAGER_PATH, MANAGER, "Inhibit"): "ssss",
    (SESSION_PATH, PROPERTIES, "Get"): "ss",
}


def text(value):
    return str(bool(value)).lower() if isinstance(value, dbus.Boolean) else str(value)


class Stub:
    def __init__(self, connection, options):
        self.connection = connection
        self.options = options
        self.inhibitors = {}  # read end of the pipe -> (what, why, mode, its watch)
        self.sleeping_since = None

    def record(self, line):
        with open(self.options.record, "a", encoding="utf-8") as record:
            record.write(line + "\n")

    def sweep(self):
        """Records the inhibitors whose callers have closed their end."""
        if not self.inhibitors:
            return
        readable, _, _ = select.select(list(self.inhibitors), [], [], 0)
        for fd in readable:
            if os.read(fd, 1) == b"":
                what, why, mode, source = self.inhibitors.pop(fd)
                GLib.source_remove(source)
                self.record("\t".join(["Released", "", what, why, mode]))
                os.close(fd)

    def watch(self, fd, what, why, mode):
        source = GLib.unix_fd_add_full(GLib.PRIORITY_DEFAULT, fd,
                                       GLib.IOCondition.IN | GLib.IOCondition.HUP,
                                       lambda *_: (self.sweep(), True)[1])
        self.inhibitors[fd] = (what, why, mode, source)

    def inhibit(self, message, args):
        read_end, write_end = os.pipe()
        self.watch(read_end, str(args[0]), str(args[2]), str(args[3]))
        self.answer(message, dbus.types.UnixFd(write_end), signature="h")
        os.close(write_end)

    def prepare_for_sleep(self, start):
        signal_message = dbus.lowlevel.SignalMessage(MANAGER_PATH, MANAGER, "PrepareForSleep")
        signal_message.append(dbus.Boolean(start), signature="b")
        self.connection.send_message(signal_message)
        self.connection.flush()
        self.record("PrepareForSleep\tb\t" + ("true" if start else "false"))

    def delayed(self):
        self.sweep()
        return any(what == "sleep" and mode == "delay"
                   for what, _, mode, _ in self.inhibitors.values())

    def sleep(self):
        """Sleeps once the delay locks are let go, and wakes at once."""
        if self.sleeping_since is not None:
            return
        self.sleeping_since = time.monotonic()
        self.prepare_for_sleep(True)
        GLib.timeout_add(10, self.sleep_when_free)

    def sleep_when_free(self):
        kept = time.monotonic() - self.sleeping_since >= DELAY_MAX_S
        if self.delayed() and not kept:
            return True
        self.record("Slept\t\t" + ("delay kept" if kept else ""))
        self.sleeping_since = None
        self.prepare_for_sleep(False)
        return False

    def error(self, message, name, description):
        self.connection.send_message(dbus.lowlevel.ErrorMessage(message, name, description))

    def answer(self, message, *values, signature=""):
        reply = dbus.lowlevel.MethodReturnMessage(message)
        if values:
            reply.append(*values, signature=signature)
        self.connection.send_message(reply)

    def __call__(self, connection, message):
        if not isinstance(message, dbus.lowlevel.MethodCallMessage):
            return dbus.lowlevel.HANDLER_RESULT_NOT_YET_HANDLED
        member = message.get_member()
        args = message.get_args_list()
        signature = message.get_signature() or ""
        # logind's own "interactive" argument: the caller lets polkit ask the user.
        interactive = signature == "b" and bool(args[0])
        self.sweep()
        self.record("\t".join([member, signature] + [text(a) for a in args]))
        refusal = dict(r.split("=", 1) for r in self.options.refuse_with)

        expected = METHODS.get((message.get_path(), message.get_interface(), member))
        if expected is None:
            self.error(message, "org.freedesktop.DBus.Error.UnknownMethod", f"Unknown method {member}")
        elif signature != expected:
            self.error(message, "org.freedesktop.DBus.Error.InvalidArgs",
                       f"Invalid arguments '{signature}' to call {member}(), expecting '{expected}'.")
        elif member in self.options.silent:
            pass  # never answers: the caller's time limit has to end its wait
        elif member in self.options.refuse:
            self.error(message, "org.freedesktop.login1.SleepVerbNotSupported", "Not supported here")
        elif member in refusal:
            self.error(message, refusal[member], "Refused by the stub")
        elif member in self.options.ask_password and not interactive:
            self.error(message, "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired",
                       "Interactive authentication required.")
        elif member == "Inhibit":
            self.inhibit(message, args)
        elif member in ("Suspend", "Hibernate"):
            self.sleep()
            self.answer(message)
        elif member == "GetSessionByPID" and self.options.no_session:
            self.error(message, "org.freedesktop.login1.NoSessionForPID",
                       f"PID {args[0]} does not belong to any known session")
        elif member == "GetSessionByPID":
            self.answer(message, dbus.ObjectPath(SESSION_PATH), signature="o")
        elif member == "Get" and tuple(args) == (SESSION, "Id"):
            self.answer(message, dbus.String(SESSION_ID), signature="v")
        elif member == "Get":
            self.error(message, "org.freedesktop.DBus.Error.UnknownProperty", "Unknown property")
        else:
            self.answer(message)
        return dbus.lowlevel.HANDLER_RESULT_HANDLED


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--address", default=os.environ.get("DBUS_STARTER_ADDRESS"),
                        help="the bus; an activated stub finds it in DBUS_STARTER_ADDRESS")
    parser.add_argument("--record", required=True)
    parser.add_argument("--refuse", action="append", default=[], help="answer this member with an error")
    parser.add_argument("--silent", action="append", default=[], help="never answer this member")
    parser.add_argument("--refuse-with", action="append", default=[], metavar="MEMBER=ERROR",
                        help="answer this member with this D-Bus error name")
    parser.add_argument("--ask-password", action="append", default=[], metavar="MEMBER",
                        help="refuse this member unless its interactive argument is true")
    parser.add_argument("--no-session", action="store_true", help="the caller belongs to no session")
    options = parser.parse_args()

    connection = stub_service.connect(options.address)
    stub = Stub(connection, options)
    connection.add_message_filter(stub)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, lambda: (stub.sleep(), True)[1])
    return stub_service.serve(connection, ["org.freedesktop.login1"])


if __name__ == "__main__":
    sys.exit(main())
