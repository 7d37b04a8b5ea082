# SPDX-License-Identifier: GPL-3.0-or-later
"""An alarm runs its course in the real program."""

import re

import accessibility as a11y
from vecernice import IDLE_TEXT, LEAD, arm
from waiting import wait_until

# Scenario -> the desktop it runs on (the settings of session.Session).
SCENARIOS = {
    "kitchen_timer_warning": {"tray": True, "logind": False},
    "kitchen_timer_message": {"tray": True, "logind": False},
}

# The warning line as a screen reader reads it: the time left where it stands
# over the run of blanks.
WARNING_LINE = re.compile(r"^Upozornění: za 22:59:\d\d vyprší čas alarmu$")
KITCHEN_TIMER = "Za určitou dobu (minutka)"


def kitchen_timer_warning(session):
    """The warning comes as soon as its lead is reached and stays until the user
    answers it: a lead as long as the delay warns at once, a day ahead, so the
    test reads a dialog that no alarm closes under it."""
    program = session.start()
    arm(program, {"hodiny": "23", "minuty": "00", "vteřiny": "00", LEAD: "23"}, unit="hodin",
        mode=KITCHEN_TIMER)
    warning = program.app.window("Upozornění")
    session.step("warning")
    assert any(WARNING_LINE.match(text) for text in a11y.texts(warning, "label")), \
        a11y.texts(warning, "label")
    countdown = wait_until(
        lambda: next((label for label in a11y.find_all(warning, "label")
                      if re.match(r"^22:59:\d\d$", a11y.text(label))), None),
        a11y.TIMEOUT, "the warning shows the time left", a11y.pump)
    first = a11y.text(countdown)
    wait_until(lambda: a11y.text(countdown) < first, a11y.TIMEOUT,
               "the countdown goes down from %s" % first, a11y.pump)
    session.step("warning-counting")

    # "Zrušit" asks first, then cancels, closes the warning and says so.
    program.press("Zrušit", warning)
    program.confirm_cancel(session.step)
    program.app.window_gone("Upozornění")
    assert "Zrušit alarm" not in program.menu_items(program.open_tray_menu())
    program.close_tray_menu()
    program.tray_command("Konec")
    assert program.wait_exit() == 0


def kitchen_timer_message(session):
    """A message alarm fires, shows its message until the user closes it, and
    leaves nothing armed."""
    program = session.start()
    arm(program, {"hodiny": "0", "minuty": "00", "vteřiny": "03",
                  "Zpráva": "Čas na čaj, \"Earl Grey\"!"}, warn=False, mode=KITCHEN_TIMER)
    session.step("armed")
    message = program.app.window("Zpráva")
    session.step("message")
    shown = a11y.texts(message, "text")
    assert shown == ["Čas na čaj, \"Earl Grey\"!"], shown

    program.click_tray_icon()
    info = program.app.window("Alarm")
    session.step("alarm-info")
    assert a11y.texts(info, "text") == [IDLE_TEXT, IDLE_TEXT], a11y.texts(info, "text")

    program.press("OK", message)
    program.app.window_gone("Zpráva")
    program.tray_command("Konec")
    assert program.wait_exit() == 0
