# SPDX-License-Identifier: GPL-3.0-or-later
"""Power actions meet logind: the sleep lock while one is armed, an action
that falls due while the program cannot run, and a request that logind
refuses."""

import datetime
import os
import signal

import accessibility as a11y
from vecernice import arm
from waiting import wait_until

# Scenario -> the desktop it runs on (the settings of session.Session).
SCENARIOS = {
    "power_off_missed_while_stopped": {"tray": True, "logind": True},
    "message_late_after_stop": {"tray": True, "logind": True},
    "refused_power_off": {"tray": True, "logind": False},
}

KITCHEN_TIMER = "Za určitou dobu (minutka)"
POWER_OFF = "Vypnutí počítače"
MISSED_CAPTION = "Zmeškaný alarm"
# Longer than the minute after which a power action is missed.
STOPPED_PAST_THE_MOMENT = datetime.timedelta(seconds=65)


def _calls(session, member):
    return [call for call in session.logind_calls() if call[0] == member]


def _wait_calls(session, member, count, what):
    return wait_until(lambda: len(_calls(session, member)) >= count and _calls(session, member),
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
    out on waking: the sleep lock is let go, and a box says what was missed."""
    program = session.start()
    due = _arm_power_off_in(program, 5)
    inhibit, = _wait_calls(session, "Inhibit", 1, "the sleep lock is taken at arming")
    assert inhibit[2:4] == ["sleep", "Vecernice"] and inhibit[5] == "block", inhibit
    assert inhibit[4].startswith("Naplánováno vypnutí počítače na "), inhibit

    _stop_across(session, program, due)
    box = wait_until(lambda: next((w for w in program.app.windows()
                                   if w.name == MISSED_CAPTION), None),
                     a11y.TIMEOUT, "the missed action's box", a11y.pump)
    text = "\n".join(a11y.texts(box, "label"))
    session.step("missed-power-off")
    assert text.startswith("Vypnutí počítače naplánované na "), text
    assert text.endswith(" se neprovedlo, protože počítač v tu dobu spal nebo program neběžel."), \
        text
    _wait_calls(session, "Released", 1, "the sleep lock is let go once the alarm is disarmed")
    program.answer(box, "OK")
    assert "Zrušit alarm" not in program.menu_items(program.open_tray_menu())
    program.close_tray_menu()
    program.tray_command("Konec")
    assert program.wait_exit() == 0
    assert not _calls(session, "PowerOff"), session.logind_calls()


def message_late_after_stop(session):
    """A message alarm that falls due while the program is stopped is shown on
    waking, however late, and never holds a sleep lock."""
    program = session.start()
    before, _ = arm(program, {"hodiny": "0", "minuty": "00", "vteřiny": "05",
                              "Zpráva": "Pozdě, ale přece"}, warn=False, mode=KITCHEN_TIMER)
    _stop_across(session, program, before + datetime.timedelta(seconds=5))
    message = program.app.window("Zpráva")
    session.step("late-message")
    assert a11y.texts(message, "text") == ["Pozdě, ale přece"], a11y.texts(message, "text")
    program.press("OK", message)
    program.app.window_gone("Zpráva")
    program.tray_command("Konec")
    assert program.wait_exit() == 0
    assert not _calls(session, "Inhibit"), session.logind_calls()


def refused_power_off(session):
    """The sleep lock is let go at cancel and at firing; a power-off that
    logind refuses is told, and the program ends only once the box is closed."""
    session.logind_record = session.desktop.start_system_bus(
        session.options.bus_config, session.options.logind_stub,
        ["--refuse-with", "PowerOff=org.freedesktop.DBus.Error.AccessDenied"])
    program = session.start()

    # Armed, then cancelled: the lock comes and goes.
    _arm_power_off_in(program, 50)
    _wait_calls(session, "Inhibit", 1, "the sleep lock is taken at arming")
    program.tray_command("Zrušit alarm")
    program.confirm_cancel()
    _wait_calls(session, "Released", 1, "the sleep lock is let go at cancel")

    # Armed again and fired: let go before the request, which is refused.
    program.tray_command("Obnovit")
    program.wait_shown()
    _arm_power_off_in(program, 3)
    _wait_calls(session, "Inhibit", 2, "the sleep lock is taken at the second arming")
    box = wait_until(lambda: next((w for w in program.app.windows() if w.name == POWER_OFF),
                                  None), a11y.TIMEOUT, "the refusal box", a11y.pump)
    text = "\n".join(a11y.texts(box, "label"))
    session.step("refused-power-off")
    assert text == ("Vypnutí počítače se nezdařilo. Systém akci nepovolil: chybí oprávnění, "
                    "je přihlášen jiný uživatel nebo akci blokuje jiný program."), text
    members = [call[0] for call in session.logind_calls()]
    assert members[-2:] == ["Released", "PowerOff"], session.logind_calls()
    # The box holds the program's end.
    assert program.process.poll() is None
    program.press("OK", box)
    assert program.wait_exit() == 0
    assert os.path.exists(os.path.join(session.config_dir, "registry.reg"))
