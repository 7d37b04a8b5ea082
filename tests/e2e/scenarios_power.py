# SPDX-License-Identifier: GPL-3.0-or-later
"""Power actions meet logind: the locks while one is armed, an action that
falls due while the program cannot run, and a request that logind refuses."""

import datetime
import os
import signal

import accessibility as a11y
from saved_files import read_registry
from scenarios_command_line import _command
from vecernice import arm, clock_fields
from waiting import wait_until

# Scenario -> the desktop it runs on (the settings of session.Session).
SCENARIOS = {
    "power_off_missed_while_stopped": {"tray": True, "logind": True},
    "message_late_after_stop": {"tray": True, "logind": True},
    "refused_power_off": {"tray": True, "logind": False},
    "killed_alarm_comes_back": {"tray": True, "logind": True},
}

KITCHEN_TIMER = "Za určitou dobu (minutka)"
# Far enough ahead that arming and reading the tree back never reach it.
ARMED_AHEAD_S = 15
POWER_OFF = "Vypnutí počítače"
MISSED_CAPTION = "Zmeškaný alarm"
# Longer than the minute after which a power action is missed.
STOPPED_PAST_THE_MOMENT = datetime.timedelta(seconds=65)


def _calls(session, member):
    return [call for call in session.logind_calls() if call[0] == member]


def _wait_calls(session, member, count, what):
    return wait_until(lambda: len(_calls(session, member)) >= count and _calls(session, member),
                      a11y.TIMEOUT, what, a11y.pump)


def _locks(call, why):
    """The locks that a desktop without a power manager gets, as recorded."""
    return {(call, "idle", why, "block"), (call, "sleep", why, "delay")}


def _lock_calls(session):
    """(member, what, why, mode) of every lock taken and let go, in order."""
    found = []
    for call in session.logind_calls():
        if call[0] == "Inhibit":
            found.append(("Inhibit", call[2], call[4], call[5]))
        elif call[0] == "Released":
            found.append(("Released", call[2], call[3], call[4]))
    # The program never blocks a sleep that anyone asks for.
    assert not [c for c in found if c[0] == "Inhibit" and c[1] == "sleep" and c[3] == "block"], \
        found
    return found


def _wait_locks(session, expected, what):
    return wait_until(lambda: set(_lock_calls(session)) >= expected and _lock_calls(session),
                      a11y.TIMEOUT, what, a11y.pump)


def _arm_power_off_in(program, seconds):
    """Arms a kitchen-timer power-off; returns the moment it is due, to the second."""
    before, _ = arm(program, {"hodiny": "0", "minuty": "00", "vteřiny": "%02d" % seconds},
                    warn=False, mode=KITCHEN_TIMER, event=POWER_OFF)
    return before + datetime.timedelta(seconds=seconds)


def _stop_across(session, program, moment):
    """Stops the program, as a sleeping computer would, until the moment is
    more than a minute past, then lets it run again."""
    program.process.send_signal(signal.SIGSTOP)
    try:
        wait_until(lambda: datetime.datetime.now() > moment + STOPPED_PAST_THE_MOMENT,
                   (moment - datetime.datetime.now() + STOPPED_PAST_THE_MOMENT).total_seconds()
                   + a11y.TIMEOUT, "the alarm's moment is more than a minute past")
        session.step("stopped")
    finally:
        program.process.send_signal(signal.SIGCONT)


def power_off_missed_while_stopped(session):
    """A power-off that falls due while the program is stopped is not carried
    out on waking: the locks are let go, and a box says what was missed."""
    program = session.start()
    due = _arm_power_off_in(program, ARMED_AHEAD_S)
    taken = wait_until(lambda: len(_lock_calls(session)) >= 2 and _lock_calls(session),
                       a11y.TIMEOUT, "the locks are taken at arming", a11y.pump)
    why = taken[0][2]
    assert why.startswith("Naplánováno vypnutí počítače na "), taken
    assert set(taken) == _locks("Inhibit", why), taken

    _stop_across(session, program, due)
    box = wait_until(lambda: next((w for w in program.app.windows()
                                   if w.name == MISSED_CAPTION), None),
                     a11y.TIMEOUT, "the missed action's box", a11y.pump)
    text = "\n".join(a11y.texts(box, "label"))
    session.step("missed-power-off")
    assert text.startswith("Vypnutí počítače naplánované na "), text
    assert text.endswith(" se neprovedlo, protože počítač v tu dobu spal nebo program neběžel."), \
        text
    _wait_locks(session, _locks("Released", why), "the locks are let go once the alarm is disarmed")
    program.answer(box, "OK")
    assert "Zrušit alarm" not in program.menu_items(program.open_tray_menu())
    program.close_tray_menu()
    program.tray_command("Konec")
    assert program.wait_exit() == 0
    assert not _calls(session, "PowerOff"), session.logind_calls()


def message_late_after_stop(session):
    """A message alarm that falls due while the program is stopped is shown on
    waking, however late, and never holds a lock."""
    program = session.start()
    before, _ = arm(program, {"hodiny": "0", "minuty": "00", "vteřiny": "%02d" % ARMED_AHEAD_S,
                              "Zpráva": "Pozdě, ale přece"}, warn=False, mode=KITCHEN_TIMER)
    _stop_across(session, program, before + datetime.timedelta(seconds=ARMED_AHEAD_S))
    message = program.app.window("Zpráva")
    session.step("late-message")
    assert a11y.texts(message, "text") == ["Pozdě, ale přece"], a11y.texts(message, "text")
    program.press("OK", message)
    program.app.window_gone("Zpráva")
    program.tray_command("Konec")
    assert program.wait_exit() == 0
    assert not _calls(session, "Inhibit"), session.logind_calls()


def refused_power_off(session):
    """The locks are let go at cancel and at firing; a power-off that logind
    refuses is told, and the program goes on: after the alarm's own action
    it stays disarmed, after the tray's command the armed alarm counts on."""
    session.logind_record = session.desktop.start_system_bus(
        session.options.bus_config, session.options.logind_stub,
        ["--refuse-with", "PowerOff=org.freedesktop.DBus.Error.AccessDenied"])
    program = session.start()

    # Armed, then cancelled: the locks come and go.
    _arm_power_off_in(program, 50)
    first = wait_until(lambda: len(_lock_calls(session)) >= 2 and _lock_calls(session),
                       a11y.TIMEOUT, "the locks are taken at arming", a11y.pump)[0][2]
    program.tray_command("Zrušit alarm")
    program.confirm_cancel()
    _wait_locks(session, _locks("Released", first), "the locks are let go at cancel")

    # Armed again and fired: let go before the request, which is refused.
    program.tray_command("Obnovit")
    program.wait_shown()
    _arm_power_off_in(program, 3)
    box = _refusal_box(program)
    session.step("refused-power-off")
    locks = _lock_calls(session)
    assert locks[-2:] and {c[0] for c in locks[-2:]} == {"Released"}, locks
    assert session.logind_calls()[-1][0] == "PowerOff", session.logind_calls()
    program.press("OK", box)
    # Nothing is armed, in the program and in its store; it stays in the tray.
    wait_until(lambda: "Zrušit alarm" not in program.menu_items(program.open_tray_menu()),
               a11y.TIMEOUT, "the fired alarm stays disarmed", a11y.pump)
    program.close_tray_menu()
    assert program.process.poll() is None
    assert read_registry(session.config_dir)["Alarm"] == 0

    # The tray's own command, refused, leaves the kitchen timer counting.
    program.tray_command("Obnovit")
    program.wait_shown()
    _arm_power_off_in(program, 50)
    program.tray_command("Vypnout počítač")
    box = _refusal_box(program)
    program.press("OK", box)
    items = program.menu_items(program.open_tray_menu())
    program.close_tray_menu()
    assert items[:2] == ["Obnovit", "Zrušit alarm"], items
    status, told, _ = _command(session, "--status")
    assert status == 0 and told.startswith("Za: ") and "Vypnutí počítače" in told, told
    wait_until(lambda: _command(session, "--status")[1] != told, a11y.TIMEOUT,
               "the kitchen timer counts on in the tray", a11y.pump)
    assert program.process.poll() is None
    session.step("refused-tray-command")
    program.tray_command("Konec")
    assert program.wait_exit() == 0


def _refusal_box(program):
    box = wait_until(lambda: next((w for w in program.app.windows() if w.name == POWER_OFF),
                                  None), a11y.TIMEOUT, "the refusal box", a11y.pump)
    text = "\n".join(a11y.texts(box, "label"))
    assert text == ("Vypnutí počítače se nezdařilo. Systém akci nepovolil: chybí oprávnění, "
                    "je přihlášen jiný uživatel nebo akci blokuje jiný program."), text
    return box


def killed_alarm_comes_back(session):
    """A crash loses nothing: killed with no chance to save, the program
    comes back with the armed alarm, and a cancelled one stays cancelled."""
    program = session.start()
    moment = (datetime.datetime.now() + datetime.timedelta(hours=1)).replace(microsecond=0)
    arm(program, clock_fields(moment), warn=False, event=POWER_OFF)
    program.process.send_signal(signal.SIGKILL)
    assert program.wait_exit() == -signal.SIGKILL
    assert os.path.exists(os.path.join(session.desktop.env["XDG_CONFIG_HOME"], "autostart",
                                       "cz.vecernice.Vecernice.desktop"))

    again = session.start()
    items = again.menu_items(again.open_tray_menu())
    again.close_tray_menu()
    assert "Zrušit alarm" in items, items
    session.step("back-after-the-kill")
    again.tray_command("Zrušit alarm")
    again.confirm_cancel()
    again.process.send_signal(signal.SIGKILL)
    assert again.wait_exit() == -signal.SIGKILL

    third = session.start()
    items = third.menu_items(third.open_tray_menu())
    third.close_tray_menu()
    assert "Zrušit alarm" not in items, items
    assert read_registry(session.config_dir)["Alarm"] == 0
    third.tray_command("Konec")
    assert third.wait_exit() == 0
