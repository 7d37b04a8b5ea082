# SPDX-License-Identifier: GPL-3.0-or-later
"""One program per session, reached from a second start and from the command
line, and the login start. The tray is the StatusNotifierItem panel, whose
tooltip and menu tell the program's state without a window."""

import datetime
import os
import subprocess
import time

import accessibility as a11y
from saved_files import day_number, read_registry, write_registry
from scenarios_saving import _autostart_entry, _login_command
from scenarios_sni import ARMED_MENU, COUNTDOWN, HIDDEN_MENU, _item, _tooltip, _wait_menu, \
    _wait_tooltip
from vecernice import _SANITIZER_REPORT, MAIN_CAPTION, TIMEOUT, ProgramLog, arm, clock_fields
from waiting import wait_until

# Scenario -> the desktop it runs on (the settings of session.Session).
SCENARIOS = {
    "second_start_hands_over": {"tray": False, "logind": False, "sni": "menu"},
    "command_line_kitchen_timer": {"tray": False, "logind": False, "sni": "menu"},
    "command_line_refusal_starts_nothing": {"tray": False, "logind": False, "sni": "menu"},
    "command_line_cancel_and_status": {"tray": False, "logind": False, "sni": "menu"},
    "login_start": {"tray": False, "logind": False, "sni": "menu"},
    "wayland_second_start": {"tray": False, "logind": False, "sni": "no-menu", "wayland": True},
}

_ENV = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "ASAN_OPTIONS": "detect_leaks=0:abort_on_error=1",
        "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1"}
NOT_SET = "Alarm není nastaven.\n"
CANCELLED = "Alarm byl zrušen.\n"


def _ahead(**delta):
    return (datetime.datetime.now() + datetime.timedelta(**delta)).replace(microsecond=0)


def _command(session, *arguments):
    """Runs the program with options until it ends; returns its status, its
    output and its error output, and how long it ran."""
    env = dict(session.desktop.env)
    env.update(_ENV)
    started = time.monotonic()
    result = subprocess.run([session.program, *arguments], env=env, capture_output=True,
                            text=True, timeout=TIMEOUT)
    took = time.monotonic() - started
    for text in (result.stdout, result.stderr):
        assert not _SANITIZER_REPORT.search(text), text
    with open(os.path.join(session.desktop.artefacts, "commands.log"), "a",
              encoding="utf-8") as log:
        log.write("%r -> %d in %.3f s\n%s%s\n" % (arguments, result.returncode, took,
                                                  result.stdout, result.stderr))
    return result.returncode, result.stdout, result.stderr


class Started(ProgramLog):
    """A run of the program that keeps running, started with options that may
    leave its main window hidden; its output goes to its log."""

    def __init__(self, session, *arguments, program=None):
        name = "vecernice-%d" % (len(session.runs) + 1)
        self.desktop = session.desktop
        self.log = os.path.join(session.desktop.artefacts, name + ".log")
        self.process = session.desktop.spawn([program or session.program, *arguments], _ENV,
                                             log_name=name)
        self.app = None
        session.runs.append(self)

    def accessible(self, timeout=TIMEOUT):
        """The program on the accessibility bus, once it has a window there."""
        if self._app is None:
            self.app = a11y.Application(self.process.pid, timeout)
        return self.app

    @property
    def app(self):
        # A failure report reads the tree of a program that may show no window.
        return self._app or _NoWindows()

    @app.setter
    def app(self, value):
        self._app = value

    def main_window_shown(self):
        return bool(self.desktop.xdotool("search", "--onlyvisible", "--pid", self.process.pid,
                                         "--name", "^" + MAIN_CAPTION))

    def wait_exit(self):
        wait_until(lambda: self.process.poll() is not None, TIMEOUT, "the program ends",
                   a11y.pump)
        if self._app:
            self._app.close()
        return self.process.returncode


class _NoWindows:
    root = None


def _end_from_panel(session, program):
    session.panel.command("click", "Konec")
    assert program.wait_exit() == 0
    wait_until(lambda: session.panel.item() is None, TIMEOUT, "the item leaves the panel",
               a11y.pump)


def _saved_alarm(session, moment, kind=0, message=""):
    write_registry(session.config_dir, {
        "Alarm": 1, "BUpozorneni": 0, "Vcas": 1, "Zprava": message, "Zvuk upozorneni": "",
        "Zvuk alarmu": "", "Kdy": day_number(moment),
        "Start": day_number(moment - datetime.timedelta(hours=2)), "Upozorneni": 0.0,
        "Typ": kind})


def second_start_hands_over(session):
    """A second start brings the first program's window forward and ends; it
    neither opens a second program nor touches the store, so the armed alarm
    is what the first program saved."""
    program = session.start()
    moment = _ahead(hours=1)
    arm(program, clock_fields(moment), warn=False)
    _wait_menu(session.panel, ARMED_MENU)
    registry = os.path.join(session.config_dir, "registry.reg")
    with open(registry, "rb") as file:
        saved = file.read()
    assert read_registry(session.config_dir)["Alarm"] == 1

    assert _command(session) == (0, "", "")
    program.wait_shown()
    wait_until(lambda: session.desktop.xdotool("getactivewindow") == program.window, TIMEOUT,
               "the main window has the focus", a11y.pump)
    _wait_menu(session.panel, ["Minimalizovat"] + ARMED_MENU[1:])
    session.step("brought-forward")
    with open(registry, "rb") as file:
        assert file.read() == saved, "the second start wrote the store"
    assert [w.name for w in program.app.windows()] == [MAIN_CAPTION]

    # Asked from a terminal meanwhile, the running program answers.
    status, out, err = _command(session, "--status")
    assert status == 0 and err == "", (status, err)
    assert out.startswith("Za: 0:5") and out.endswith("\nCo: Zpráva\n"), out

    _other_clients(session, program)

    program.press("Konec")
    assert program.wait_exit() == 0
    assert read_registry(session.config_dir)["Alarm"] == 1
    assert abs(read_registry(session.config_dir)["Kdy"] - day_number(moment)) < 1e-8


def _other_clients(session, program):
    """What other programs on the session bus get: Open comes forward as
    Activate does, an action the program does not offer and malformed arming
    options are errors, and the armed alarm stays."""
    import dbus
    bus = dbus.bus.BusConnection(session.desktop.env["DBUS_SESSION_BUS_ADDRESS"])
    target = bus.get_object("cz.vecernice.Vecernice", "/cz/vecernice/Vecernice")
    application = dbus.Interface(target, "org.freedesktop.Application")
    command_line = dbus.Interface(target, "cz.vecernice.Vecernice.CommandLine")
    for call, expected in (
            (lambda: application.ActivateAction("cancel", [], {}), "InvalidArgs"),
            (lambda: command_line.Arm({"in": "45"}), "InvalidArgs"),
            (lambda: command_line.Arm({"minutes": "45"}), "InvalidArgs")):
        try:
            call()
        except dbus.DBusException as error:
            assert error.get_dbus_name() == "org.freedesktop.DBus.Error." + expected, error
        else:
            raise AssertionError("no error")
    # Strings as well as bytes; a refusal is the reply, not an error.
    assert command_line.Arm({"in": "5m", "warn": "10m"}) == "Špatně zadaný čas upozornění na alarm!"
    assert command_line.Status().endswith("\nCo: Zpráva")
    session.panel.checked("click", "Minimalizovat")
    program.wait_hidden()
    application.Open(["file:///tmp/x"], {})
    program.wait_shown()


def command_line_kitchen_timer(session):
    """A kitchen timer armed from a terminal with no program running starts
    the program in the tray, counts down in the tooltip and fires with the
    message exactly as typed; meanwhile a refused arming changes nothing and a
    malformed command line is turned away before it reaches the program."""
    message = 'Čaj je hotový – „Earl Grey“ --cancel $HOME \\ 🙂'
    program = Started(session, "--in", "0:00:40", "--message", message)
    _item(session.panel, program)
    _wait_menu(session.panel, ARMED_MENU)
    first = _wait_tooltip(session.panel, COUNTDOWN.match, "counts down") and \
        _tooltip(session.panel)
    assert first <= "0:00:40", first
    assert not program.main_window_shown(), "the main window is shown"
    session.step("armed-in-tray")

    # Refused as "Aktivovat" refuses: its text, status 1, and the alarm stays.
    assert _command(session, "--in", "5m", "--warn", "10m") == (
        1, "", "Špatně zadaný čas upozornění na alarm!\n")
    assert _command(session, "--in", "24:00") == (1, "", "Špatně zadaný čas alarmu!\n")
    assert _command(session, "--in", "45", "--event", "poweroff") == (
        2, "", "vecernice: chybná hodnota volby --in: „45“\nNápovědu vypíše „vecernice --help“.\n")
    status, out, _ = _command(session, "--status")
    assert status == 0 and COUNTDOWN.match(out.split("\n")[0][len("Za: "):]), out
    assert out.endswith("\nCo: Zpráva\n"), out
    _wait_tooltip(session.panel, lambda tip: COUNTDOWN.match(tip) and tip < first,
                  "goes on counting down from " + first)

    window = program.accessible(timeout=40 + TIMEOUT).window("Zpráva", timeout=40 + TIMEOUT)
    session.step("fired")
    assert a11y.texts(window, "text") == [message], a11y.texts(window, "text")
    a11y.press(a11y.find(window, "push button", name="OK"))
    program.app.window_gone("Zpráva")
    _wait_tooltip(session.panel, lambda tip: tip == MAIN_CAPTION, "is idle again")
    assert _command(session, "--status") == (0, NOT_SET, "")
    _end_from_panel(session, program)
    # A kitchen timer is never saved.
    assert read_registry(session.config_dir)["Alarm"] == 0


def command_line_refusal_starts_nothing(session):
    """With no program running, a refused arming prints its text and starts
    nothing; neither does a malformed command line."""
    moment = _ahead(minutes=-1)
    status, out, err = _command(session, "--at", moment.strftime("%H:%M:%S"), "--date",
                                "%d.%d.%d" % (moment.day, moment.month, moment.year))
    assert (status, out, err) == (1, "", "Špatně zadaný čas alarmu!\n"), (status, out, err)
    assert _command(session, "--in", "0:05", "--warn", "60s") == (
        1, "", "Špatně zadaný čas upozornění na alarm!\n")
    assert _command(session, "--at", "7:00", "--date", "31.4.2030") == (
        1, "", "Špatně zadané datum alarmu!\n")
    assert _command(session, "--nonsense") == (
        2, "", "vecernice: neznámá volba --nonsense\nNápovědu vypíše „vecernice --help“.\n")
    status, out, err = _command(session, "--help")
    assert status == 0 and "--in 45m --event poweroff" in out and err == "", (status, out)
    assert _command(session, "--version") == (0, "Vecernice 1.1 CZ\n", "")
    assert session.panel.item() is None
    assert not os.path.exists(session.config_dir), os.listdir(session.config_dir)


def command_line_cancel_and_status(session):
    """--status and --cancel without a program, on the saved alarm, and with
    one, on its armed alarm; cancelling asks nothing."""
    entry = _autostart_entry(session)
    assert _command(session, "--status") == (0, NOT_SET, "")
    assert _command(session, "--cancel") == (0, NOT_SET, "")
    assert not os.path.exists(session.config_dir), "the store was written"

    # A saved power-off alarm, with the login entry a close leaves beside it.
    program = Started(session, "--at", _ahead(hours=1).strftime("%H:%M:%S"), "--event",
                      "poweroff")
    _wait_menu(session.panel, ARMED_MENU)
    _end_from_panel(session, program)
    assert read_registry(session.config_dir)["Alarm"] == 1
    assert os.path.exists(entry)
    status, out, err = _command(session, "--status")
    assert status == 0 and out.startswith("Za: 0:5") and out.endswith(
        "\nCo: Vypnutí počítače\n"), (status, out, err)
    assert _command(session, "--cancel") == (0, CANCELLED, "")
    assert read_registry(session.config_dir)["Alarm"] == 0
    assert not os.path.exists(entry), "the login entry outlives the alarm"
    assert _command(session, "--status") == (0, NOT_SET, "")

    # With a program running: its alarm, cancelled without a question. It
    # replaced a saved alarm, which the window's first show leaves replaced.
    _saved_alarm(session, _ahead(hours=1), kind=4)
    program = Started(session, "--in", "2h", "--event", "restart")
    _wait_menu(session.panel, ARMED_MENU)
    assert _command(session) == (0, "", "")
    wait_until(program.main_window_shown, TIMEOUT, "the main window is shown", a11y.pump)
    status, out, _ = _command(session, "--status")
    assert status == 0 and out.startswith("Za: 1:59:") and out.endswith(
        "\nCo: Restart počítače\n"), out
    assert _command(session, "--cancel") == (0, CANCELLED, "")
    _wait_menu(session.panel, ["Minimalizovat"] + HIDDEN_MENU[1:])
    _wait_tooltip(session.panel, lambda tip: tip == MAIN_CAPTION, "is idle again")
    assert [w.name for w in program.accessible().windows()] == [MAIN_CAPTION]
    assert _command(session, "--status") == (0, NOT_SET, "")
    assert _command(session, "--cancel") == (0, NOT_SET, "")
    _end_from_panel(session, program)


def login_start(session):
    """The login entry's start restores the saved alarm into the tray without
    the editor, and the user's start then brings the window; with nothing left
    to restore it ends quietly and takes the entry with it."""
    entry = _autostart_entry(session)
    moment = _ahead(hours=3)
    program = Started(session, "--at", moment.strftime("%H:%M:%S"), "--date",
                      "%d.%d.%d" % (moment.day, moment.month, moment.year))
    _wait_menu(session.panel, ARMED_MENU)
    _end_from_panel(session, program)
    command, _ = _login_command(entry)
    assert command[1:] == ["--login"], command

    at_login = Started(session, *command[1:], program=command[0])
    _item(session.panel, at_login)
    _wait_menu(session.panel, ARMED_MENU)
    _wait_tooltip(session.panel, lambda tip: tip.startswith("2:59:"), "counts down")
    assert not at_login.main_window_shown(), "the login start showed the editor"
    session.step("login-in-tray")
    # A second login start leaves the running program alone.
    assert _command(session, "--login") == (0, "", "")
    assert not at_login.main_window_shown()
    # The user's start.
    assert _command(session) == (0, "", "")
    wait_until(at_login.main_window_shown, TIMEOUT, "the main window is shown", a11y.pump)
    _wait_menu(session.panel, ["Minimalizovat"] + ARMED_MENU[1:])
    session.step("user-start")
    _end_from_panel(session, at_login)
    assert read_registry(session.config_dir)["Alarm"] == 1
    assert os.path.exists(entry)

    # The saved alarm's moment passed before the login.
    _saved_alarm(session, _ahead(minutes=-5), kind=4)
    quiet = Started(session, *command[1:], program=command[0])
    assert quiet.wait_exit() == 0
    assert session.panel.item() is None
    assert read_registry(session.config_dir)["Alarm"] == 0
    assert not os.path.exists(entry), "the login entry outlives the alarm"


def wayland_second_start(session):
    """In a Wayland session a second start, with the launcher's activation
    token, brings the window from the tray to the front with the focus."""
    from scenarios_wayland import KITCHEN_TIMER, _front, _gone
    desktop = session.desktop
    program = session.start()
    wait_until(lambda: desktop.window(program.process.pid, MAIN_CAPTION), TIMEOUT,
               "the main window is on the screen", a11y.pump)
    wait_until(session.panel.item, TIMEOUT, "the icon registers with the panel", a11y.pump)
    arm(program, {"hodiny": "1", "minuty": "00", "vteřiny": "00"}, warn=False,
        mode=KITCHEN_TIMER, hidden=False)
    _gone(desktop, program, MAIN_CAPTION)

    env = dict(desktop.env)
    env.update(_ENV)
    env["XDG_ACTIVATION_TOKEN"] = "token-of-the-launcher"
    result = subprocess.run([session.program], env=env, capture_output=True, text=True,
                            timeout=TIMEOUT)
    assert (result.returncode, result.stdout, result.stderr) == (0, "", ""), result
    _front(desktop, program, MAIN_CAPTION)
    session.step("second-start")
    status, out, _ = _command(session, "--status")
    assert status == 0 and out.startswith("Za: 0:5"), out
    program.press("Konec")
    assert program.wait_exit() == 0
