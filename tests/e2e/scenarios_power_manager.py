# SPDX-License-Identifier: GPL-3.0-or-later
"""A real desktop power manager keeps its idle suspend away while a power
action is armed: xfce4-power-manager, on UPower, in the test's session."""

import subprocess

import accessibility as a11y
from scenarios_power import _arm_power_off_in, _lock_calls
from waiting import wait_until

# Scenario -> the desktop it runs on (the settings of session.Session).
SCENARIOS = {
    "xfce_power_manager_inhibited": {"tray": True, "logind": True},
}

_UPOWERD = "/usr/libexec/upowerd"


def _ask(session, bus, destination, path, method):
    """The reply of a D-Bus call on the desktop's session or system bus, as text."""
    result = subprocess.run(
        ["dbus-send", "--" + bus, "--print-reply", "--dest=" + destination, path, method],
        env=session.desktop.env, capture_output=True, text=True, timeout=10)
    return result.stdout if result.returncode == 0 else ""


def _has_inhibit(session):
    reply = _ask(session, "session", "org.freedesktop.PowerManagement",
                 "/org/freedesktop/PowerManagement/Inhibit",
                 "org.freedesktop.PowerManagement.Inhibit.HasInhibit")
    assert "boolean" in reply, reply
    return "boolean true" in reply


def _start_xfce_power_manager(session):
    desktop = session.desktop
    # UPower on the test's private system bus, where xfce4-power-manager looks for it.
    desktop.spawn([_UPOWERD])
    wait_until(lambda: "org.freedesktop.UPower" in _ask(
        session, "system", "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus.ListNames"), 20, "upowerd is on the system bus")
    desktop._start_xfconf()
    desktop.spawn(["xfce4-power-manager", "--no-daemon"], log_name="xfce4-power-manager")
    wait_until(lambda: desktop.bus_name_owned("org.freedesktop.PowerManagement"), 20,
               "xfce4-power-manager is on the session bus")


def xfce_power_manager_inhibited(session):
    """While a power-off is armed, xfce4-power-manager reports itself
    inhibited, and free again once the alarm is cancelled; logind gets the
    delay lock on sleep but no idle lock, which XFCE's manager decides."""
    _start_xfce_power_manager(session)
    assert not _has_inhibit(session)
    program = session.start()
    _arm_power_off_in(program, 50)
    wait_until(lambda: _has_inhibit(session), a11y.TIMEOUT,
               "xfce4-power-manager is inhibited", a11y.pump)
    inhibitors = _ask(session, "session", "org.freedesktop.PowerManagement",
                      "/org/freedesktop/PowerManagement/Inhibit",
                      "org.freedesktop.PowerManagement.Inhibit.GetInhibitors")
    assert "Vecernice" in inhibitors, inhibitors
    session.step("power-manager-inhibited")

    program.tray_command("Zrušit alarm")
    program.confirm_cancel()
    wait_until(lambda: not _has_inhibit(session), a11y.TIMEOUT,
               "xfce4-power-manager is free again", a11y.pump)
    locks = _lock_calls(session)
    assert [c[1:] for c in locks if c[0] == "Inhibit" and c[3] == "delay"], locks
    assert not [c for c in locks if c[1] == "idle"], locks
    program.tray_command("Konec")
    assert program.wait_exit() == 0
