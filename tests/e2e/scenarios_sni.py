# SPDX-License-Identifier: GPL-3.0-or-later
"""The tray on a StatusNotifierItem panel of our own (sni_host.py): the item,
its menu over dbusmenu, clicks, a panel that comes late or restarts, and a
panel that shows no menu of its own."""

import datetime
import os
import re

import accessibility as a11y
from saved_files import day_number, read_registry
from vecernice import CANCEL_CAPTION, MAIN_CAPTION, TIMEOUT, arm, clock_fields
from waiting import wait_until

# Scenario -> the desktop it runs on (the settings of session.Session).
SCENARIOS = {
    "sni_tray_menu": {"tray": False, "logind": False, "sni": "menu"},
    "sni_power_off": {"tray": False, "logind": True, "sni": "menu"},
    "sni_panel_starts_late": {"tray": False, "logind": False},
    "sni_panel_restarts": {"tray": False, "logind": False, "sni": "menu"},
    "sni_panel_without_menu": {"tray": False, "logind": False, "sni": "no-menu"},
    "sni_host_registers_late": {"tray": False, "logind": False},
}

IDLE_MENU = ["Minimalizovat", "-", "Vypnout počítač", "Restartovat počítač",
             "Odhlásit uživatele", "Aktivovat úsporný režim", "Hybernace", "-",
             "O aplikaci...", "Konec"]
HIDDEN_MENU = ["Obnovit"] + IDLE_MENU[1:]
ARMED_MENU = ["Obnovit", "Zrušit alarm"] + IDLE_MENU[1:]
COUNTDOWN = re.compile(r"^(\d+):(\d\d):(\d\d)$")


def _item(panel, program, menu=True):
    """The program's item once the panel has registered it and read its
    properties (and its menu, if the panel reads menus)."""
    def ready():
        item = panel.item()
        if (item and item["pid"] == program.process.pid and item["properties"]
                and (item["menu"] or not menu)):
            return item
        return None
    return wait_until(ready, TIMEOUT, "the program's item is in the panel", a11y.pump)


def _tooltip(panel):
    item = panel.item()
    return item and item["properties"].get("ToolTip", [None] * 3)[2]


def _wait_tooltip(panel, condition, what):
    return wait_until(lambda: condition(_tooltip(panel) or ""), TIMEOUT,
                      "the panel's tooltip " + what, a11y.pump)


def _seconds(countdown):
    hours, minutes, seconds = (int(v) for v in COUNTDOWN.match(countdown).groups())
    return hours * 3600 + minutes * 60 + seconds


def _wait_menu(panel, expected):
    def shown():
        items = panel.menu_items()
        return items is not None and [label for label, _ in items] == expected
    wait_until(shown, TIMEOUT, "the panel's menu is %r (it is %r)" % (expected, panel.menu_items()),
               a11y.pump)


def _arm_an_hour_ahead(program):
    moment = (datetime.datetime.now() + datetime.timedelta(hours=1)).replace(microsecond=0)
    arm(program, clock_fields(moment), warn=False)
    return moment


def sni_tray_menu(session):
    """The item and its menu as the panel reads them, the menu following the
    window and the alarm, the countdown once a second and only on a change,
    a left click, "O aplikaci...", "Zrušit alarm" and "Konec"."""
    panel = session.panel
    program = session.start()
    properties = _item(panel, program)["properties"]
    assert properties["Status"] == "Active" and properties["IconPixmap"], properties
    _wait_tooltip(panel, lambda tip: tip == MAIN_CAPTION, "is the program's caption")
    _wait_menu(panel, IDLE_MENU)

    _arm_an_hour_ahead(program)
    _wait_menu(panel, ARMED_MENU)
    session.step("armed")

    # Counted over four seconds of the countdown: one NewToolTip a second (one
    # more for a change that falls between the readings), and no bus
    # connection opened and closed to ask for the tray.
    first = _wait_tooltip(panel, COUNTDOWN.match, "counts down") and _tooltip(panel)
    panel.checked("reset")
    _wait_tooltip(panel, lambda tip: COUNTDOWN.match(tip) and
                  _seconds(tip) <= _seconds(first) - 4, "goes down four seconds from " + first)
    state = panel.state()
    last = _tooltip(panel)
    changes = _seconds(first) - _seconds(last)
    assert state["counts"].get("signal:NewToolTip", 0) <= changes + 1, (first, last, state)
    assert str(program.process.pid) not in state["connections_opened_by_pid"], state

    # A left click shows the time left.
    panel.checked("activate", 0, 0)
    info = program.app.window("Alarm")
    remaining = a11y.find(info, "text", name="Za")
    assert re.match(r"^0:5\d:\d\d$", a11y.text(remaining)), a11y.text(remaining)
    session.step("alarm-info")
    program.press("Zavřít", info)
    program.app.window_gone("Alarm")

    panel.checked("click", "O aplikaci...")
    about = program.app.window("O aplikaci")
    session.step("about")
    program.press("Zavřít", about)
    program.app.window_gone("O aplikaci")

    panel.checked("click", "Zrušit alarm")
    question, shown = program.message_box(CANCEL_CAPTION)
    assert shown == "Opravdu chcete zrušit alarm?", shown
    program.press("Ano", question)
    done = program.message_box_showing(CANCEL_CAPTION, "Alarm byl zrušen.")
    program.answer(done, "OK")
    _wait_menu(panel, HIDDEN_MENU)
    _wait_tooltip(panel, lambda tip: tip == MAIN_CAPTION, "is the caption again")

    # The program may end before it answers the click.
    panel.command("click", "Konec")
    assert program.wait_exit() == 0
    wait_until(lambda: panel.item() is None, TIMEOUT, "the item leaves the panel", a11y.pump)


def sni_power_off(session):
    """A power command from the panel's menu, the alarm saved before it."""
    panel = session.panel
    program = session.start()
    _item(panel, program)
    moment = _arm_an_hour_ahead(program)
    _wait_menu(panel, ARMED_MENU)
    panel.command("click", "Vypnout počítač")
    assert program.wait_exit() == 0
    calls = [call for call in session.logind_calls() if call[0] == "PowerOff"]
    assert calls == [["PowerOff", "b", "false"]], session.logind_calls()
    values = read_registry(session.config_dir)
    assert values["Alarm"] == 1 and abs(values["Kdy"] - day_number(moment)) < 1e-8, values
    saved = os.stat(os.path.join(session.config_dir, "registry.reg")).st_mtime_ns
    assert saved <= os.stat(session.logind_record).st_mtime_ns


def sni_panel_starts_late(session):
    """A panel that starts after the program gets the icon, its menu and the
    countdown; the window minimised for want of a tray goes into it."""
    program = session.start()
    _arm_an_hour_ahead_shown(program)
    wait_until(lambda: "Iconic" in session.desktop.xprop(program.window, "WM_STATE"), TIMEOUT,
               "the main window is minimised while there is no tray", a11y.pump)

    panel = session.desktop.start_sni_host()
    _item(panel, program)
    _wait_menu(panel, ARMED_MENU)
    _wait_tooltip(panel, COUNTDOWN.match, "counts down")
    program.wait_hidden()
    session.step("in-late-panel")
    panel.checked("click", "Obnovit")
    program.wait_shown()
    _wait_menu(panel, ["Minimalizovat", "Zrušit alarm"] + IDLE_MENU[1:])
    panel.command("click", "Konec")
    assert program.wait_exit() == 0


def _minimised(session, program):
    return "Iconic" in session.desktop.xprop(program.window, "WM_STATE")


def sni_host_registers_late(session):
    """A panel that owns the watcher's name a moment before its host registers
    (a bar started after the program) gets the icon once the host is there; a
    host or a whole panel that goes away gives the window back, minimised."""
    program = session.start()
    _arm_an_hour_ahead_shown(program)
    wait_until(lambda: _minimised(session, program), TIMEOUT,
               "the main window is minimised while there is no tray", a11y.pump)

    panel = session.desktop.start_sni_host(late_host=True)
    wait_until(lambda: panel.state()["host_questions"] > 0, TIMEOUT,
               "the program asks whether the panel's host is there", a11y.pump)
    panel.checked("host", "on")
    _item(panel, program)
    _wait_menu(panel, ARMED_MENU)
    program.wait_hidden()
    session.step("in-panel-with-late-host")

    panel.checked("host", "off")
    wait_until(lambda: _minimised(session, program), TIMEOUT,
               "the window comes back minimised when the host leaves", a11y.pump)
    panel.checked("host", "on")
    program.wait_hidden()
    _wait_menu(panel, ARMED_MENU)

    session.desktop.stop_sni_host(panel)
    wait_until(lambda: _minimised(session, program)
               and program.window in session.desktop.task_bar_windows(), TIMEOUT,
               "the window comes back minimised, in the task bar, when the panel ends",
               a11y.pump)
    session.step("back-without-panel")
    program.press("Konec")
    assert program.wait_exit() == 0


def _arm_an_hour_ahead_shown(program):
    moment = (datetime.datetime.now() + datetime.timedelta(hours=1)).replace(microsecond=0)
    arm(program, clock_fields(moment), warn=False, hidden=False)


def sni_panel_restarts(session):
    """A panel that goes away and comes back gets the item again, with the
    menu as it is now and the running countdown."""
    panel = session.panel
    program = session.start()
    _item(panel, program)
    _arm_an_hour_ahead(program)
    _wait_menu(panel, ARMED_MENU)

    session.desktop.stop_sni_host(panel)
    panel = session.desktop.start_sni_host()
    _item(panel, program)
    _wait_menu(panel, ARMED_MENU)
    first = _wait_tooltip(panel, COUNTDOWN.match, "counts down") and _tooltip(panel)
    _wait_tooltip(panel, lambda tip: COUNTDOWN.match(tip) and _seconds(tip) < _seconds(first),
                  "goes on counting down from " + first)
    assert panel.state()["registrations"] == 1, panel.state()
    panel.checked("activate", 0, 0)
    program.app.window("Alarm")
    panel.command("click", "Konec")
    assert program.wait_exit() == 0


def sni_panel_without_menu(session):
    """A panel that shows no menu sends ContextMenu on a right click and
    SecondaryActivate on a middle one: the program's own menu opens, and
    "Obnovit", "Zrušit alarm" and "Konec" are there."""
    panel = session.panel
    program = session.start()
    _item(panel, program, menu=False)
    _arm_an_hour_ahead(program)

    def right_click():
        panel.checked("right-click", 0, 0)

    menu = program.open_tray_menu(right_click)
    items = program.menu_items(menu)
    session.step("own-menu")
    program.close_tray_menu()
    assert items[:2] == ["Obnovit", "Zrušit alarm"] and items[-1] == "Konec", items

    program.tray_command("Obnovit", lambda: panel.checked("secondary", 0, 0))
    program.wait_shown()
    program.press("Aktivovat")  # the same alarm armed again, and hidden
    program.wait_hidden()
    program.tray_command("Zrušit alarm", right_click)
    question, _ = program.message_box(CANCEL_CAPTION)
    program.press("Ano", question)
    done = program.message_box_showing(CANCEL_CAPTION, "Alarm byl zrušen.")
    program.answer(done, "OK")
    assert "Zrušit alarm" not in program.menu_items(program.open_tray_menu(right_click))
    program.close_tray_menu()
    program.tray_command("Konec", right_click)
    assert program.wait_exit() == 0
