# SPDX-License-Identifier: GPL-3.0-or-later
"""What the program keeps between runs: the armed clock-time alarm and the colour."""

import datetime
import math
import os
import re
import signal
import struct
import subprocess
import time
import wave

import accessibility as a11y
from saved_files import (OLDER_FORM, UNICODE_FORM, day_number, read_colour, read_registry,
                         registry_form, write_registry)
from vecernice import CANCEL_CAPTION, COLOUR_LIST, IDLE_TEXT, LEAD, MAIN_CAPTION, arm, clock_fields
from waiting import wait_until

# Scenario -> the desktop it runs on (the settings of session.Session).
SCENARIOS = {
    "clock_alarm_restored": {"tray": True, "logind": False},
    "clock_alarm_saved_on_sigterm": {"tray": True, "logind": False},
    "unicode_texts_restored": {"tray": True, "logind": False},
    "past_alarm_not_restored": {"tray": True, "logind": True},
    "colour_kept": {"tray": True, "logind": False},
    "saved_alarm_starts_at_login": {"tray": True, "logind": False},
}

# A day number is exact to well under a millisecond.
_EXACT = 1e-8


def _ahead(**delta):
    return (datetime.datetime.now() + datetime.timedelta(**delta)).replace(microsecond=0)


def _check_saved(values, moment, armed, expected):
    assert {k: values.get(k) for k in expected} == expected, values
    assert abs(values["Kdy"] - day_number(moment)) < _EXACT, (values["Kdy"], day_number(moment))
    before, after = (day_number(t) for t in armed)
    assert before - _EXACT <= values["Start"] <= after + _EXACT, (values["Start"], before, after)


def clock_alarm_restored(session):
    program = session.start()
    moment = _ahead(hours=1)
    armed = arm(program, dict(clock_fields(moment), **{"Zpráva": "Budíček, \"vstávej\"!",
                                                         LEAD: "10"}), unit="minut")
    session.step("armed")
    items = program.menu_items(program.open_tray_menu())
    session.step("armed-menu")
    program.close_tray_menu()
    assert items[:2] == ["Obnovit", "Zrušit alarm"], items
    program.tray_command("Konec")
    assert program.wait_exit() == 0

    values = read_registry(session.config_dir)
    _check_saved(values, moment, armed, {
        "Alarm": 1, "BUpozorneni": 1, "Vcas": 1, "Zprava": "Budíček, \"vstávej\"!",
        "Zvuk upozorneni": "", "Zvuk alarmu": "", "Typ": 0})
    assert abs(values["Upozorneni"] - 10 / 1440) < _EXACT, values["Upozorneni"]
    assert registry_form(session.config_dir) == OLDER_FORM
    assert read_colour(session.config_dir) == b"blue\r\n"

    again = session.start()
    session.step("started-again")
    assert a11y.showing(again.main), "a restored alarm leaves the main window shown"
    again.click_tray_icon()
    info = again.app.window("Alarm")
    remaining, kind = (a11y.find(info, "text", name=name) for name in ("Za", "Co"))
    first = a11y.text(remaining)
    assert re.match(r"^0:5\d:\d\d$", first), first
    assert a11y.text(kind) == "Zpráva", a11y.text(kind)
    wait_until(lambda: a11y.text(remaining) < first, a11y.TIMEOUT, "the alarm-info window counts down",
               a11y.pump)
    session.step("restored-alarm-info")
    assert "Zrušit alarm" in again.menu_items(again.open_tray_menu())
    again.close_tray_menu()
    again.press("Konec")
    assert again.wait_exit() == 0
    assert read_registry(session.config_dir)["Alarm"] == 1


_SOUND_REPORT = "Nelze přehrát soubor"


def _write_tone(path):
    """Half a second of a quiet 440 Hz tone as a WAV file."""
    rate = 8000
    with wave.open(path, "wb") as sound:
        sound.setnchannels(1)
        sound.setsampwidth(2)
        sound.setframerate(rate)
        frames = (int(3000 * math.sin(2 * math.pi * 440 * i / rate)) for i in range(rate // 2))
        sound.writeframes(b"".join(struct.pack("<h", frame) for frame in frames))


def unicode_texts_restored(session):
    """A message and a sound path that Windows-1250 cannot hold are saved at
    "Konec" as they were typed, restored at the next start, and the alarm fires
    with exactly that message."""
    message = "Vstávej 🙂"
    folder = os.path.join(session.desktop.home, "Музыка")
    os.makedirs(folder)
    sound = os.path.join(folder, "звонок.wav")
    _write_tone(sound)

    started = time.monotonic()
    program = session.start()
    # The alarm must still be ahead once the program has ended and started
    # again, however slow the machine is today.
    margin = max(30, 8 * (time.monotonic() - started))
    program.tick("Zvuk alarmu", True)
    program.set_field("Soubor zvuku alarmu", sound)
    moment = _ahead(seconds=math.ceil(margin))
    armed = arm(program, dict(clock_fields(moment), **{"Zpráva": message}), warn=False)
    session.step("armed")
    program.tray_command("Konec")
    assert program.wait_exit() == 0

    assert registry_form(session.config_dir) == UNICODE_FORM
    _check_saved(read_registry(session.config_dir), moment, armed, {
        "Alarm": 1, "BUpozorneni": 0, "Vcas": 1, "Zprava": message, "Zvuk upozorneni": "",
        "Zvuk alarmu": sound, "Typ": 0})

    again = session.start()
    assert datetime.datetime.now() < moment, "the program started again after the alarm's moment"
    items = again.menu_items(again.open_tray_menu())
    again.close_tray_menu()
    assert "Zrušit alarm" in items, items
    session.step("restored")

    # The sound plays, or, on a desktop whose sound output does not load it in
    # time, its report names the restored path; the message follows either way.
    wait = (moment - datetime.datetime.now()).total_seconds() + a11y.TIMEOUT
    first = wait_until(lambda: next((w for w in again.app.windows()
                                     if w.name in ("Zpráva", _SOUND_REPORT)), None),
                       wait, "the alarm fires", a11y.pump)
    if first.name == _SOUND_REPORT:
        report, shown = again.message_box(_SOUND_REPORT)
        assert shown == "Nelze přehrát soubor %s!" % sound, shown
        session.step("sound-report")
        again.answer(report, "OK")
    window = again.app.window("Zpráva")
    session.step("fired")
    assert a11y.texts(window, "text") == [message], a11y.texts(window, "text")
    again.press("OK", window)
    again.app.window_gone("Zpráva")
    again.tray_command("Konec")
    assert again.wait_exit() == 0
    # Nothing is armed now, and the texts the file held stay as they were.
    values = read_registry(session.config_dir)
    assert (values["Alarm"], values["Zprava"], values["Zvuk alarmu"]) == (0, message, sound), values


def clock_alarm_saved_on_sigterm(session):
    program = session.start()
    moment = _ahead(hours=2, minutes=30)
    armed = arm(program, clock_fields(moment), warn=False, event="Vypnutí počítače")
    session.step("armed")
    # As at the end of a session: the session manager's TERM signal.
    assert session.desktop.stop(program.process, signal.SIGTERM) == 0
    program.wait_exit()
    _check_saved(read_registry(session.config_dir), moment, armed, {
        "Alarm": 1, "BUpozorneni": 0, "Vcas": 1, "Zprava": "", "Typ": 4, "Upozorneni": 0.0})


def past_alarm_not_restored(session):
    """A saved alarm whose moment passed while the program was not running is
    dropped: nothing fires, nothing warns, nothing offers to cancel it, and the
    next save forgets it. A message and a power-off alarm, each with a warning
    still due, as an earlier run left them."""
    moment = _ahead(minutes=-5)
    for kind, message in ((0, "Stará zpráva"), (4, "")):
        write_registry(session.config_dir, {
            "Alarm": 1, "BUpozorneni": 1, "Vcas": 1, "Zprava": message,
            "Zvuk upozorneni": "", "Zvuk alarmu": "", "Kdy": day_number(moment),
            "Start": day_number(moment - datetime.timedelta(hours=1)),
            "Upozorneni": 10 / 1440, "Typ": kind})
        program = session.start()
        # Two changes of the clock are two ticks after the restore.
        clock = a11y.find(program.control("panel", name="Aktuální čas"), "label")
        for _ in range(2):
            shown = a11y.text(clock)
            wait_until(lambda shown=shown: a11y.text(clock) != shown, a11y.TIMEOUT,
                       "the clock goes on from %s" % shown, a11y.pump)
        session.step("started-after-%d" % kind)
        windows = [window.name for window in program.app.windows()]
        assert windows == [MAIN_CAPTION], windows
        assert session.logind_calls() == [], session.logind_calls()

        items = program.menu_items(program.open_tray_menu())
        program.close_tray_menu()
        assert "Konec" in items and "Zrušit alarm" not in items, items
        program.click_tray_icon()
        info = program.app.window("Alarm")
        assert a11y.texts(info, "text") == [IDLE_TEXT, IDLE_TEXT], a11y.texts(info, "text")
        program.press("Konec")
        assert program.wait_exit() == 0
        assert read_registry(session.config_dir)["Alarm"] == 0


AUTOSTART_ENTRY = "cz.vecernice.Vecernice.desktop"


def _autostart_entry(session):
    return os.path.join(session.desktop.env["XDG_CONFIG_HOME"], "autostart", AUTOSTART_ENTRY)


def _login_command(path):
    """The command a session starts for an autostart entry and the file it
    tries first, read as GLib reads desktop entries: the Exec value unescaped,
    field codes expanded, then split as a shell would."""
    from gi.repository import GLib
    entry = GLib.KeyFile()
    entry.load_from_file(path, GLib.KeyFileFlags.NONE)
    group = "Desktop Entry"
    assert entry.get_string(group, "X-Vecernice-SavedAlarm") == "true"
    assert "Hidden" not in entry.get_keys(group)[0], "the entry is switched off"
    command = GLib.shell_parse_argv(entry.get_string(group, "Exec").replace("%%", "%"))[1]
    return command, entry.get_string(group, "TryExec")


def _cancel_from_tray(program):
    program.tray_command("Zrušit alarm")
    question, shown = program.message_box(CANCEL_CAPTION)
    assert shown == "Opravdu chcete zrušit alarm?", shown
    program.press("Ano", question)
    program.answer(program.message_box_showing(CANCEL_CAPTION, "Alarm byl zrušen."), "OK")


def saved_alarm_starts_at_login(session):
    """While a clock-time alarm is saved, from its arming on, an autostart
    entry starts the program at the next login; it goes when the alarm does.
    A user's own entry of that name stays as the user wrote it."""
    entry = _autostart_entry(session)
    # Started through a link, as from /usr/bin: the entry names the real file.
    link = os.path.join(session.desktop.home, "Moje programy", "vecernice")
    os.makedirs(os.path.dirname(link))
    os.symlink(os.path.abspath(session.program), link)
    program = session.start(link)
    arm(program, clock_fields(_ahead(hours=1)), warn=False)
    assert os.path.exists(entry), "no entry once the alarm is armed"
    program.tray_command("Konec")
    assert program.wait_exit() == 0

    command, try_exec = _login_command(entry)
    assert command == [os.path.realpath(session.program), "--login"], command
    assert try_exec == command[0], try_exec
    result = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
    assert result.returncode == 0 and not result.stdout.strip(), result.stdout + result.stderr
    assert os.stat(entry).st_mode & 0o777 == 0o600, oct(os.stat(entry).st_mode)

    # The next login: the session starts what the entry says, and the alarm is back.
    again = session.start(command[0])
    session.step("started-at-login")
    items = again.menu_items(again.open_tray_menu())
    again.close_tray_menu()
    assert "Zrušit alarm" in items, items
    _cancel_from_tray(again)
    assert not os.path.exists(entry), "the entry outlives the alarm"
    again.press("Konec")
    assert again.wait_exit() == 0
    assert read_registry(session.config_dir)["Alarm"] == 0
    assert os.listdir(os.path.dirname(entry)) == [], os.listdir(os.path.dirname(entry))

    # A user's own entry of that name: neither replaced by a saved alarm nor
    # removed when the alarm goes.
    users = "[Desktop Entry]\nType=Application\nName=Vecernice\nExec=vecernice\n"
    with open(entry, "w", encoding="utf-8") as file:
        file.write(users)
    third = session.start()
    arm(third, clock_fields(_ahead(hours=1)), warn=False)
    third.tray_command("Konec")
    assert third.wait_exit() == 0
    assert read_registry(session.config_dir)["Alarm"] == 1
    with open(entry, encoding="utf-8") as file:
        assert file.read() == users
    fourth = session.start()
    _cancel_from_tray(fourth)
    fourth.press("Konec")
    assert fourth.wait_exit() == 0
    assert read_registry(session.config_dir)["Alarm"] == 0
    with open(entry, encoding="utf-8") as file:
        assert file.read() == users


# The window's background shows between the clock's frame and the alarm frame.
def _background(session, program):
    clock = program.control("panel", name="Aktuální čas")
    x, y, width, height = clock.queryComponent().getExtents(a11y.pyatspi.DESKTOP_COORDS)
    shot = session.step("colour")
    return session.desktop.pixel(shot, x + 2, y + height + 7)


def _wait_background(session, program, colour):
    wait_until(lambda: _background(session, program) == colour, 20,
               "the main window is painted %r" % (colour,), a11y.pump)


def colour_kept(session):
    money_green = (192, 220, 192)
    program = session.start()
    _wait_background(session, program, (166, 202, 240))
    program.choose(COLOUR_LIST, "Zelená")
    _wait_background(session, program, money_green)
    program.press("Konec")
    assert program.wait_exit() == 0
    assert read_colour(session.config_dir) == b"green\r\n"

    again = session.start()
    _wait_background(session, again, money_green)
    assert again.control("combo box", description=COLOUR_LIST).name == "Zelená"
    again.press("Konec")
    assert again.wait_exit() == 0
