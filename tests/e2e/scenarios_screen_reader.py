# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind user hears from Orca, driving the program with the keyboard."""

import re

import accessibility as a11y
from scenarios_alarm import KITCHEN_TIMER
from screen_reader import ScreenReader
from vecernice import LEAD, arm

# Scenario -> the desktop it runs on (the settings of session.Session).
SCENARIOS = {
    "screen_reader_editor": {"tray": True, "logind": False},
    "screen_reader_alarm": {"tray": True, "logind": False},
}

ARMED_NOTICE = "Alarm je nastaven, Vecernice je v oznamovací oblasti."

# The main window's tab stops after hodiny, in order: what Orca says as each
# one takes the focus, and what Up and Down say there (None: the keys are not
# tried). The sound fields and their "Hledat" are reached once their boxes are
# ticked. Numbers are set first where a step is heard, so each step is news.
_TAB_CYCLE = [
    (r"minuty 30 spin button", ("31", "30")),
    (r"vteřiny \d\d spin button", None),
    (r"den \d+ spin button", None),
    (r"měsíc \d+ spin button", None),
    (r"rok \d{4} spin button", None),
    (r"Kdy combo box\. \| V určitou dobu \(budík\)",
     ("Za určitou dobu (minutka)", "V určitou dobu (budík)")),
    (r"Událost alarmu combo box\. \| Zpráva\.", ("Odhlášení uživatele", "Zpráva")),
    (r"Zpráva text", None),
    (r"Zvuk alarmu check box not checked", None),
    (r"Soubor zvuku alarmu text", None),
    (r"Hledat zvuk alarmu push button", None),
    (r"Zvuk upozornění check box not checked", None),
    (r"Soubor zvuku upozornění text", None),
    (r"Hledat zvuk upozornění push button", None),
    (r"Upozornit  check box checked", None),
    (LEAD + r" 5 spin button", ("6", "5")),
    (r"před alarmem combo box\. \| sekund", ("minut", "sekund")),
    (r"Barva pozadí combo box\. \| Modrá", None),
    (r"Aktivovat push button", None),
    (r"ReadMe push button", None),
    (r"Konec push button", None),
    (r"hodiny 7 spin button", None),
]


def _heard_after(reader, keys, session, expected, what):
    """Presses keys and waits until Orca has said what matches expected (a
    regular expression over its utterances joined by " | "); returns them."""
    mark = reader.mark()
    session.desktop.key(*keys)
    return reader.wait_heard_match(expected, mark, what)


def screen_reader_editor(session):
    """Every control of the main window is reached by Tab and said with its
    value; Up and Down in the numeric fields and the lists are heard with the
    new value; the check boxes are ticked from the keyboard."""
    reader = ScreenReader(session.desktop)
    mark = reader.mark()
    program = session.start()
    # The window comes with the focus in hodiny: its value is read whole.
    hours = program.fields()["hodiny"]
    reader.wait_heard_match(r"hodiny %s spin button" % hours, mark, "hodiny on start")
    for name, value in (("hodiny", "7"), ("minuty", "30"), (LEAD, "5")):
        program.set_field(name, value)

    _heard_after(reader, ["Up"], session, r"(^|\| )8$", "hodiny stepped up")
    _heard_after(reader, ["Down"], session, r"(^|\| )7$", "hodiny stepped down")

    for expected, steps in _TAB_CYCLE:
        heard = _heard_after(reader, ["Tab"], session, expected, "Tab to %s" % expected)
        assert "selected" not in " ".join(heard), heard
        if expected.startswith("Zvuk"):
            # Space ticks the box: its block takes the next stops.
            _heard_after(reader, ["space"], session, r"(^|\| )checked$", "the box ticked")
        if steps:
            up, down = steps
            _heard_after(reader, ["Down" if "combo" in expected else "Up"], session,
                         r"(^|\| )%s\.?$" % re.escape(up), "%s after a step" % up)
            _heard_after(reader, ["Up" if "combo" in expected else "Down"], session,
                         r"(^|\| )%s\.?$" % re.escape(down), "%s after a step back" % down)
    session.step("tab-cycle")

    program.press("Konec")
    assert program.wait_exit() == 0


def screen_reader_alarm(session):
    """Arming says where the window went; the warning says its time left as
    it comes; a message alarm says its message, with the focus on OK."""
    reader = ScreenReader(session.desktop)
    program = session.start()

    mark = reader.mark()
    _press_by_keyboard(program, session, "Aktivovat", lambda: arm(
        program, {"hodiny": "1", "minuty": "00", "vteřiny": "00"}, warn=False,
        mode=KITCHEN_TIMER, press=False))
    program.wait_hidden()
    reader.wait_heard_match(re.escape(ARMED_NOTICE), mark, "the arming notice")
    session.step("armed")

    program.tray_command("Obnovit")
    program.wait_shown()
    mark = reader.mark()
    _press_by_keyboard(program, session, "Aktivovat", lambda: arm(
        program, {"hodiny": "23", "minuty": "00", "vteřiny": "00", LEAD: "23"}, unit="hodin",
        mode=KITCHEN_TIMER, press=False))
    warning = program.app.window("Upozornění")
    reader.wait_heard_match(r"Upozornění dialog Upozornění: za 22:59:\d\d vyprší čas alarmu "
                            r"Pokud chcete vypnout alarm", mark, "the warning with its time left")
    reader.wait_heard_match(r"OK push button", mark, "the focus on OK")
    session.step("warning")
    program.press("Zrušit", warning)
    program.confirm_cancel()
    program.app.window_gone("Upozornění")
    # The warning took the focus from the window at once: it was what Orca
    # read, with no notice over it.
    assert ARMED_NOTICE not in " ".join(reader.heard(mark)), reader.heard(mark)

    program.tray_command("Obnovit")
    program.wait_shown()
    message = "Čas na čaj, \"Earl Grey\"!"
    mark = reader.mark()
    arm(program, {"hodiny": "0", "minuty": "00", "vteřiny": "03", "Zpráva": message},
        warn=False, mode=KITCHEN_TIMER)
    window = program.app.window("Zpráva")
    heard = reader.wait_heard_match(r"Zpráva dialog %s" % re.escape(message), mark,
                                    "the message as its window comes")
    reader.wait_heard_match(r"OK push button", mark, "the focus on OK")
    session.step("message")
    # The message is read once, with the window, not again as the focus lands.
    assert sum(message in utterance for utterance in heard) == 1, heard
    program.press("OK", window)
    program.app.window_gone("Zpráva")
    program.tray_command("Konec")
    assert program.wait_exit() == 0


def _press_by_keyboard(program, session, caption, prepare):
    """Fills the editor through prepare, then takes the focus to the button
    and presses Enter, as a user of the keyboard does."""
    prepare()
    button = program.control("push button", name=caption)
    button.queryComponent().grabFocus()
    a11y.wait_until_focused(button)
    session.desktop.key("Return")
