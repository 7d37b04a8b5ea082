# SPDX-License-Identifier: GPL-3.0-or-later
"""The tray menu, and a desktop without a tray until one comes late."""

import datetime
import os

import accessibility as a11y
from saved_files import day_number, read_colour, read_registry
from vecernice import arm, clock_fields
from waiting import wait_until

# Scenario -> the desktop it runs on (the settings of session.Session).
SCENARIOS = {
    "tray_menu_at_every_right_click": {"tray": True, "logind": False},
    "power_off_from_tray": {"tray": True, "logind": True},
    "no_tray_host": {"tray": False, "logind": False},
}


def tray_menu_at_every_right_click(session):
    """Every right click opens the menu, also one that follows the last within
    the double-click interval, as when the user dismisses the menu with Escape
    and right-clicks again at once. Nothing waits between the steps, so on all
    but a starved machine each click comes well inside that interval."""
    program = session.start()
    icon = program.tray_icon()
    for _ in range(6):
        program.right_click_tray_icon(icon)
        session.desktop.xdotool("key", "Escape")
        program.wait_popup_closed()
    session.step("menu-dismissed")
    program.press("Konec")
    assert program.wait_exit() == 0


def power_off_from_tray(session):
    program = session.start()
    moment = (datetime.datetime.now() + datetime.timedelta(hours=1)).replace(microsecond=0)
    arm(program, clock_fields(moment), warn=False)
    program.tray_command("Vypnout počítač")
    assert program.wait_exit() == 0
    calls = [call for call in session.logind_calls() if call[0] == "PowerOff"]
    assert calls == [["PowerOff", "b", "false"]], session.logind_calls()

    # Saved before the request: the alarm comes back after the computer starts.
    values = read_registry(session.config_dir)
    assert values["Alarm"] == 1 and abs(values["Kdy"] - day_number(moment)) < 1e-8, values
    assert read_colour(session.config_dir) == b"blue\r\n"
    saved = os.stat(os.path.join(session.config_dir, "registry.reg")).st_mtime_ns
    assert saved <= os.stat(session.logind_record).st_mtime_ns


def _window_state(session, window):
    out = session.desktop.xprop(window, "WM_STATE")
    return "Iconic" if "Iconic" in out else "Normal" if "Normal" in out else out


def _minimised(session, program):
    """Minimised where the user finds it again: iconic, hidden by the window
    manager and listed for the task bar."""
    window = program.window
    return (_window_state(session, window) == "Iconic"
            and "_NET_WM_STATE_HIDDEN" in session.desktop.xprop(window, "_NET_WM_STATE")
            and window in session.desktop.task_bar_windows())


def _painted(session, program):
    """The main window is on screen and drawn: its part of a screenshot is
    neither black (an unpainted window on this desktop's black root) nor one
    flat colour."""
    if not (a11y.showing(program.main) and session.desktop.viewable(program.window)):
        return False
    mean, deviation = session.desktop.brightness(session.step("restored"),
                                                 session.desktop.geometry(program.window))
    return mean > 0.3 and deviation > 0.05


def no_tray_host(session):
    """With no tray to hide in, the window is minimised instead and stays in
    the task bar; a tray host that comes later takes the icon, and a window
    minimised meanwhile goes to the tray."""
    program = session.start()
    window = program.window
    arm(program, {"hodiny": "1", "minuty": "00", "vteřiny": "00"}, warn=False,
        mode="Za určitou dobu (minutka)", hidden=False)
    wait_until(lambda: _minimised(session, program), 20, "the main window is minimised",
               a11y.pump)
    session.step("minimised")

    # What a task bar does when its entry is clicked: ask the window manager
    # to activate the window.
    session.desktop.xdotool("windowactivate", window)
    wait_until(lambda: _window_state(session, window) == "Normal", 20,
               "the main window is back", a11y.pump)
    wait_until(lambda: _painted(session, program), 20, "the restored window is drawn",
               a11y.pump)

    session.desktop.xdotool("windowminimize", window)
    wait_until(lambda: _minimised(session, program), 20, "the main window is minimised again",
               a11y.pump)

    session.desktop.start_tray_host()
    program.tray_icon()
    # Gone to the tray: withdrawn, no longer merely minimised.
    wait_until(lambda: _window_state(session, window) not in ("Iconic", "Normal")
               and window not in session.desktop.task_bar_windows(), 20,
               "the minimised window goes to the tray", a11y.pump)
    session.step("in-tray")
    program.tray_command("Obnovit")
    program.wait_shown()
    session.step("shown-from-tray")
    program.press("Konec")
    assert program.wait_exit() == 0
