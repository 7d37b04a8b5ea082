# SPDX-License-Identifier: GPL-3.0-or-later
"""The tray icon answers while a window of the program waits for the user's
answer, and no such window, closed under the user, leaves it deaf."""

import accessibility as a11y
from scenarios_alarm import KITCHEN_TIMER
from vecernice import CANCEL_CAPTION, IDLE_TEXT, LEAD, arm
from waiting import Timeout, wait_until

# Scenario -> the desktop it runs on (the settings of session.Session).
SCENARIOS = {
    "tray_answers_over_modal_windows": {"tray": True, "logind": False},
    "tray_ends_program_over_warning": {"tray": True, "logind": False},
    "tray_after_missing_warning_sound": {"tray": True, "logind": False},
}

WARNING_CAPTION = "Upozornění"
# A kitchen timer that warns at once and falls due only a day later: the
# warning stays open for as long as the test needs it.
_WARNED_A_DAY_AHEAD = {"hodiny": "23", "minuty": "00", "vteřiny": "00", LEAD: "23"}


def _must(what, step):
    """Runs a step; one that times out fails saying what the program did not do."""
    try:
        return step()
    except Timeout as error:
        raise AssertionError("%s (%s)" % (what, error)) from None


def _check_tray_answers(session, program, window, step):
    """The right button opens the tray menu and the left one the alarm
    information, both in front of the open window."""
    _must("no tray menu on a right click while %r is open" % window,
          lambda: program.right_click_tray_icon(program.tray_icon()))
    session.step("menu-over-" + step)
    program.close_tray_menu()
    program.click_tray_icon()
    info = _must("no alarm information on a left click on the tray icon while %r is open"
                 % window, lambda: program.app.window("Alarm"))
    session.step("alarm-info-over-" + step)
    program.press("Zavřít", info)
    program.app.window_gone("Alarm")
    assert any(w.name == window for w in program.app.windows()), \
        "the window %r closed under the tray" % window


def _check_centred(session, program, caption):
    """The window, frame included, stands in the middle of the desktop."""
    desktop = session.desktop
    window = wait_until(lambda: program.x_windows(caption)[0], 20, "%r is on screen" % caption)
    x, y, width, height = wait_until(lambda: desktop.frame_geometry(window), 20,
                                     "the window manager has framed %r" % caption)
    area_x, area_y, area_width, area_height = desktop.work_area()
    off = (2 * x + width - 2 * area_x - area_width, 2 * y + height - 2 * area_y - area_height)
    # Halves of a pixel: an odd leftover cannot be shared evenly.
    assert all(abs(v) <= 2 for v in off), \
        "%r is %g, %g px off the middle of the desktop: frame %r, desktop %r" % (
            caption, off[0] / 2, off[1] / 2, (x, y, width, height), desktop.work_area())


def _arm_warned_a_day_ahead(program):
    arm(program, _WARNED_A_DAY_AHEAD, unit="hodin", mode=KITCHEN_TIMER)
    return program.app.window(WARNING_CAPTION)


def tray_answers_over_modal_windows(session):
    """Over the About window, a message box and the warning dialog in turn;
    then the tray's "Zrušit alarm" cancels the alarm whose warning is open."""
    program = session.start()

    program.tray_command("O aplikaci...")
    about = program.app.window("O aplikaci")
    _check_centred(session, program, "O aplikaci")
    _check_tray_answers(session, program, "O aplikaci", "about")
    program.press("Zavřít", about)
    program.app.window_gone("O aplikaci")

    program.set_field("hodiny", "25")
    program.press("Aktivovat")
    refusal, _ = program.message_box("Špatný čas alarmu")
    _check_tray_answers(session, program, "Špatný čas alarmu", "message-box")
    program.answer(refusal, "OK")

    _arm_warned_a_day_ahead(program)
    _check_tray_answers(session, program, WARNING_CAPTION, "warning")
    _must("no \"Zrušit alarm\" from the tray menu while %r is open" % WARNING_CAPTION,
          lambda: program.tray_command("Zrušit alarm"))
    question, shown = program.message_box(CANCEL_CAPTION)
    assert shown == "Opravdu chcete zrušit alarm?", shown
    program.press("Ano", question)
    done = program.message_box_showing(CANCEL_CAPTION, "Alarm byl zrušen.")
    session.step("cancelled-over-warning")
    program.app.window_gone(WARNING_CAPTION)
    program.answer(done, "OK")
    program.tray_command("Konec")
    assert program.wait_exit() == 0


def tray_ends_program_over_warning(session):
    """"Konec" in the tray menu ends the program while the warning is open."""
    program = session.start()
    _arm_warned_a_day_ahead(program)
    session.step("warning")
    _must("no \"Konec\" from the tray menu while %r is open" % WARNING_CAPTION,
          lambda: program.tray_command("Konec"))
    assert program.wait_exit() == 0


def tray_after_missing_warning_sound(session):
    """The warning's sound file is missing, and its report is still open when
    the alarm falls due and closes the warning under it. Once the report is
    answered the message shows and the tray answers as ever."""
    missing = "/nonexistent/varovani.wav"
    message = "Čas na čaj!"
    program = session.start()
    program.tick("Zvuk upozornění", True)
    program.set_field("Soubor zvuku upozornění", missing)
    arm(program, {"hodiny": "0", "minuty": "00", "vteřiny": "12", LEAD: "8",
                  "Zpráva": message}, unit="sekund", mode=KITCHEN_TIMER)
    report, shown = program.message_box("Soubor neexistuje")
    assert shown == "Soubor %s neexistuje!" % missing, shown
    session.step("sound-report")

    # The alarm falls due under the open report.
    window = program.app.window("Zpráva")
    program.app.window_gone(WARNING_CAPTION)
    session.step("due-under-report")
    program.answer(report, "OK")
    assert a11y.texts(window, "text") == [message], a11y.texts(window, "text")
    program.press("OK", window)
    program.app.window_gone("Zpráva")

    _must("no tray menu on a right click once the report and the message are answered",
          lambda: program.right_click_tray_icon(program.tray_icon()))
    program.close_tray_menu()
    # Hidden under the report, the warning must not come back once it is answered.
    assert not program.x_windows(WARNING_CAPTION), "the warning dialog is on screen again"
    program.click_tray_icon()
    info = program.app.window("Alarm")
    assert a11y.texts(info, "text") == [IDLE_TEXT, IDLE_TEXT], a11y.texts(info, "text")
    program.press("Zavřít", info)
    program.app.window_gone("Alarm")
    program.tray_command("Konec")
    assert program.wait_exit() == 0
