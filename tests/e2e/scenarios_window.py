# SPDX-License-Identifier: GPL-3.0-or-later
"""The main window as a user and a screen reader meet it."""

import datetime

import accessibility as a11y
from scenarios_alarm import KITCHEN_TIMER
from vecernice import (CANCEL_CAPTION, COLOUR_LIST, EVENT_LIST, LEAD, MAIN_CAPTION, MODE_LIST,
                        arm, clock_fields)
from waiting import wait_until

# Scenario -> the desktop it runs on (the settings of session.Session).
SCENARIOS = {
    "start_and_accessible_names": {"tray": True, "logind": False},
    "refusals": {"tray": True, "logind": False},
    "every_window_announced": {"tray": True, "logind": False},
}

# (role, accessible name, hint) of the controls a user reaches; None: not checked.
CONTROLS = [
    ("panel", "Aktuální čas", "aktuální čas"),
    ("panel", "Aktuální datum", "aktuální datum"),
    ("panel", None, "kdo má svátek"),
] + [("spin button", name, hint) for name, hint in {
    "hodiny": "hodiny času alarmu", "minuty": "minuty času alarmu",
    "vteřiny": "vteřiny času alarmu", "den": "den alarmu", "měsíc": "měsíc alarmu",
    "rok": "rok alarmu"}.items()] + [
    ("combo box", "V určitou dobu (budík)", MODE_LIST),
    ("combo box", "Zpráva", EVENT_LIST),
    ("text", "Zpráva", ""),
    ("check box", "Zvuk alarmu", ""),
    ("text", "Soubor zvuku alarmu", ""),
    ("check box", "Zvuk upozornění", ""),
    ("text", "Soubor zvuku upozornění", ""),
    ("check box", "Upozornit ", ""),
    ("spin button", LEAD, "jak dlouho před alarmem se má zobrazit upozornění"),
    ("combo box", "sekund", ""),
    ("combo box", "Modrá", COLOUR_LIST),
    ("push button", "Aktivovat", "aktivuje alarm"),
    ("push button", "ReadMe", "zobrazí informace o programu"),
    ("push button", "Konec", "ukončí aplikaci"),
]


def start_and_accessible_names(session):
    program = session.start()
    session.step("started")
    main = program.main
    # The frame shows the caption as it is, nothing appended.
    assert session.desktop.window_title(program.window) == MAIN_CAPTION, \
        session.desktop.window_title(program.window)
    missing = []
    controls = [c for c in program.controls() if a11y.showing(c)]
    for role, name, hint in CONTROLS:
        found = [c for c in controls if a11y.role(c) == role and c.description == hint
                 and (name is None or c.name == name)]
        if len(found) != 1:
            missing.append("%s %r with hint %r (%d found)" % (role, name, hint, len(found)))
    assert not missing, "controls not reachable by name and hint:\n  " + "\n  ".join(missing)
    hints = [b.description for b in controls
             if a11y.role(b) == "push button" and b.name.startswith("Hledat")]
    assert hints == ["zobrazí dialog pro výběr souboru"] * 2, hints

    # The clock runs, and the banner shows today's name day from names.dat.
    clock = a11y.find(a11y.find(main, "panel", name="Aktuální čas"), "label")
    first = clock.name
    wait_until(lambda: clock.name != first, a11y.TIMEOUT, "the clock line moves on", a11y.pump)
    banner = a11y.find(a11y.find(main, "panel", description="kdo má svátek"), "label").name
    assert banner and banner != "Soubor names.dat nebyl nalezen!", banner

    # The alarm-info window opens from the tray icon with nothing armed.
    program.click_tray_icon()
    info = program.app.window("Alarm")
    session.step("alarm-info")
    texts = [a11y.text(edit) for edit in a11y.find_all(info, "text")]
    assert texts == ["Alarm není nastaven."] * 2, texts
    program.press("Zavřít", info)
    program.app.window_gone("Alarm")

    menu = program.open_tray_menu()
    session.step("tray-menu")
    assert program.menu_items(menu) == [
        "Minimalizovat", "Vypnout počítač", "Restartovat počítač", "Odhlásit uživatele",
        "Aktivovat úsporný režim", "Hybernace", "O aplikaci...", "Konec"], \
        program.menu_items(menu)
    program.close_tray_menu()

    program.press("Konec")
    assert program.wait_exit() == 0


# What differs from a sound clock-time alarm an hour ahead, the refusal's text
# and its caption. The time and date fields cannot keep a text that is no whole
# number (the editor refills them at once), so that refusal has no row.
_REFUSALS = [
    ({"hodiny": "25"}, "Špatně zadaný čas alarmu!", "Špatný čas alarmu"),
    ({"den": "31", "měsíc": "4"}, "Špatně zadané datum alarmu!", "Špatné datum alarmu"),
    ({LEAD: ""}, "Špatně zadaný čas upozornění na alarm!", "Špatně zadaný čas"),
    ({"rok": "2004"}, "Špatně zadaný čas alarmu!", "Špatně zadaný čas"),
    # 24 stays in the field when the unit becomes hours.
    ({LEAD: "24", "unit": "hodin"}, "Špatně zadaný čas upozornění na alarm!",
     "Špatně zadaný čas"),
    ({"mode": "Za určitou dobu (minutka)", "hodiny": "0", "minuty": "05", "vteřiny": "00",
      LEAD: "10", "unit": "minut"},
     "Špatně zadaný čas upozornění na alarm!", "Špatně zadaný čas"),
]


def refusals(session):
    program = session.start()
    for number, (change, text, caption) in enumerate(_REFUSALS, 1):
        fields = dict(clock_fields(datetime.datetime.now() + datetime.timedelta(hours=1)),
                      **{LEAD: "0"})
        fields.update({k: v for k, v in change.items() if k not in ("mode", "unit")})
        if "mode" in change:
            program.choose(MODE_LIST, change["mode"])
        for name, value in fields.items():
            program.set_field(name, value)
        program.choose_unit(change.get("unit", "sekund"))
        program.press("Aktivovat")
        box, shown = program.message_box(caption)
        session.step("refusal-%d" % number)
        assert shown == text, "refusal %d shows %r" % (number, shown)
        program.answer(box, "OK")
        assert a11y.showing(program.main), "the main window stays after refusal %d" % number
        left = {name: program.fields()[name] for name in fields}
        assert left == fields, "refusal %d changed the fields to %r" % (number, left)

    # A letter never stays in a time field: the spinner's value comes back.
    hours = program.fields()["hodiny"]
    program.set_field("hodiny", "x")
    assert program.fields()["hodiny"] == hours

    assert "Zrušit alarm" not in program.menu_items(program.open_tray_menu())
    program.close_tray_menu()
    program.press("Konec")
    assert program.wait_exit() == 0


# The roles a screen reader announces a window by, with its caption.
FRAME = ("frame",)
DIALOG = ("dialog",)
# A message box may also be an alert: a dialog read out whole.
BOX = ("dialog", "alert")


def _announced(program, caption, roles):
    """The shown window with this caption, once it has a window's role."""
    window = program.app.window(caption)
    assert a11y.role(window) in roles, "%r reaches a screen reader as %r, not %s" % (
        caption, a11y.role(window), " or ".join(roles))
    return window


def every_window_announced(session):
    """Every window the program shows reaches a screen reader as a window named
    by its caption: the main window, the alarm-info window, About, a box, the
    warning with the cancel question over it, and the message. "Zrušit" keeps
    the warning under its question until "Ne" closes both."""
    program = session.start()
    _announced(program, MAIN_CAPTION, FRAME)

    program.click_tray_icon()
    program.press("Zavřít", _announced(program, "Alarm", FRAME))
    program.app.window_gone("Alarm")

    program.tray_command("O aplikaci...")
    program.press("Zavřít", _announced(program, "O aplikaci", DIALOG))
    program.app.window_gone("O aplikaci")

    program.set_field("hodiny", "25")
    program.press("Aktivovat")
    program.answer(_announced(program, "Špatný čas alarmu", BOX), "OK")

    arm(program, {"hodiny": "23", "minuty": "00", "vteřiny": "00", LEAD: "23"}, unit="hodin",
        mode=KITCHEN_TIMER)
    warning = _announced(program, "Upozornění", DIALOG)
    program.press("Zrušit", warning)
    question = _announced(program, CANCEL_CAPTION, BOX)
    session.step("question-over-warning")
    assert "Upozornění" in [w.name for w in program.app.windows()], \
        "the warning went as the question opened"
    program.answer(question, "Ne")
    program.app.window_gone("Upozornění")

    program.tray_command("Obnovit")
    program.wait_shown()
    arm(program, {"hodiny": "0", "minuty": "00", "vteřiny": "03", LEAD: "0", "Zpráva": "Čaj"},
        warn=False, mode=KITCHEN_TIMER)
    message = _announced(program, "Zpráva", DIALOG)
    session.step("message")
    program.press("OK", message)
    program.app.window_gone("Zpráva")
    program.tray_command("Konec")
    assert program.wait_exit() == 0
