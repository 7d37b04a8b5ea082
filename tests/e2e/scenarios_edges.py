# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktop's edges, in panels and window managers that users run: a tray
that goes away from a program that never showed its window; a
StatusNotifierItem panel (xfce4-panel) followed by a panel with an XEmbed tray
alone (tint2); window managers that leave a hidden window where its frame
began (gnome-shell with the AppIndicator extension, metacity); sway, which
never minimises, with waybar coming later; and swaybar, which asks the program
for its menu."""

import datetime
import re
import subprocess

import accessibility as a11y
from panel_items import click_offered, item_bus_name, offered_menu
from saved_files import day_number, write_registry
from scenarios_command_line import Started, _command
from scenarios_tray import _minimised
from scenarios_xfce import XfcePanel, _in_tray, in_tray_then_panel_gone
from vecernice import MAIN_CAPTION, TIMEOUT, arm
from waiting import wait_until

# Scenario -> the desktop it runs on (the settings of session.Session).
SCENARIOS = {
    "xfce_panel_leaves_login_start": {"tray": False, "logind": False, "window_manager": "xfwm4"},
    "xfce_panel_leaves_command_line_start": {"tray": False, "logind": False,
                                             "window_manager": "xfwm4"},
    "xfce_panel_then_tint2": {"tray": False, "logind": False, "window_manager": "xfwm4"},
    "gnome_shell_keeps_the_window_in_place": {"tray": False, "logind": False,
                                              "window_manager": "gnome-shell"},
    "metacity_keeps_the_window_in_place": {"tray": True, "logind": False,
                                           "window_manager": "metacity"},
    "sway_first_item_tells_the_truth": {"tray": False, "logind": False, "wayland": True},
    "swaybar_menu_beside_the_icon": {"tray": False, "logind": False, "wayland": True,
                                     "bar": True},
}

TINT2 = '("tint2" "Tint2")'


class _Window:
    """The main window of a run that may not have shown it, as the window
    manager lists it."""

    def __init__(self, desktop, run):
        self.desktop = desktop
        self.process = run.process

    @property
    def window(self):
        found = [window for window in self.desktop.xdotool(
                     "search", "--pid", self.process.pid, "--name", "^" + MAIN_CAPTION).split()
                 if self.desktop.window_title(window) == MAIN_CAPTION]
        return found[0] if len(found) == 1 else None


def _leaves_a_program_in_the_tray(session, arguments, before=None):
    """Started straight into the tray of xfce4-panel; the panel ends; the main
    window, never shown, comes minimised into the task bar, and from there
    to the screen."""
    if before:
        before()
    panel = XfcePanel(session)
    program = Started(session, *arguments)
    panel.icon(program)
    main = _Window(session.desktop, program)
    assert main.window is None or not session.desktop.viewable(main.window), \
        "the start into the tray showed the editor"

    panel.stop()
    wait_until(lambda: main.window and _minimised(session, main), TIMEOUT,
               "the main window comes minimised into the task bar", a11y.pump)
    session.step("panel-gone")

    # What a task bar does when its entry is clicked.
    session.desktop.xdotool("windowactivate", main.window)
    app = program.accessible()
    wait_until(lambda: a11y.showing(app.window(MAIN_CAPTION))
               and session.desktop.viewable(main.window), TIMEOUT,
               "the main window is on the screen", a11y.pump)
    session.step("from-task-bar")
    a11y.press(a11y.find(app.window(MAIN_CAPTION), "push button", name="Konec"))
    assert program.wait_exit() == 0


def xfce_panel_leaves_login_start(session):
    """The login entry's start, with a saved alarm clock."""
    moment = (datetime.datetime.now() + datetime.timedelta(hours=3)).replace(microsecond=0)

    def saved_alarm():
        write_registry(session.config_dir, {
            "Alarm": 1, "BUpozorneni": 0, "Vcas": 1, "Zprava": "", "Zvuk upozorneni": "",
            "Zvuk alarmu": "", "Kdy": day_number(moment),
            "Start": day_number(moment - datetime.timedelta(hours=2)), "Upozorneni": 0.0,
            "Typ": 0})

    _leaves_a_program_in_the_tray(session, ["--login"], saved_alarm)


def xfce_panel_leaves_command_line_start(session):
    """A kitchen timer armed from the command line."""
    _leaves_a_program_in_the_tray(session, ["--in", "30m"])


def _tint2_icon(session):
    """The program's icon docked in tint2 once it is shown and stays put."""
    desktop = session.desktop
    seen = []

    def settled():
        icon = desktop.docked_icon("vecernice", TINT2)
        place = icon and desktop.viewable(icon) and (icon, desktop.geometry(icon))
        stable = bool(place) and seen[-1:] == [place]
        seen.append(place)
        return icon if stable else None

    try:
        return wait_until(settled, TIMEOUT, "the program's icon is docked in tint2", a11y.pump)
    except AssertionError:
        print("--- the X window tree ---\n" + desktop.window_tree())
        raise


def xfce_panel_then_tint2(session):
    """The icon was in xfce4-panel's notification area as a StatusNotifierItem;
    the panel ends and tint2, which has an XEmbed tray alone, starts: the icon
    docks there, the window minimised meanwhile goes back to the tray, and the
    icon's clicks and menu work."""
    desktop = session.desktop
    program = in_tray_then_panel_gone(session)
    desktop.start_tint2()
    icon = _tint2_icon(session)
    wait_until(lambda: _in_tray(session, program), TIMEOUT,
               "the window goes back to the tray", a11y.pump)
    session.step("in-tint2")

    desktop.click_window(icon, 1)
    info = program.app.window("Alarm")
    program.press("Zavřít", info)
    program.app.window_gone("Alarm")

    opener = lambda: desktop.click_window(icon, 3)  # noqa: E731
    items = program.menu_items(program.open_tray_menu(opener))
    session.step("menu-in-tint2")
    program.close_tray_menu()
    assert items[:2] == ["Obnovit", "Zrušit alarm"] and items[-1] == "Konec", items
    program.tray_command("Obnovit", opener)
    program.wait_shown()
    program.press("Konec")
    assert program.wait_exit() == 0


def _client_place(desktop, window):
    """Where the window's own top-left corner is on the screen, its frame aside."""
    out = subprocess.run(["xwininfo", "-id", window], env=desktop.env, capture_output=True,
                         text=True, timeout=20).stdout
    return tuple(int(re.search(r"Absolute upper-left %s:\s+(-?\d+)" % axis, out).group(1))
                 for axis in "XY")


def _keeps_its_place(session, in_tray):
    """The minimise button takes the window to the tray, a second start brings
    it back: three times, and it comes back where it was each time. The window
    manager has a frame with a title bar, whose height the window would climb
    by at each round where the manager leaves a hidden window at its frame."""
    desktop = session.desktop
    program = session.start()
    in_tray(program)
    wait_until(lambda: "_NET_FRAME_EXTENTS" in desktop.xprop(program.window, "_NET_FRAME_EXTENTS")
               and desktop.frame_geometry(program.window), TIMEOUT,
               "the window manager has framed the window", a11y.pump)
    top = int(re.findall(r"\d+", desktop.xprop(program.window, "_NET_FRAME_EXTENTS"))[2])
    assert top > 0, "a frame without a title bar tells nothing"
    place = _client_place(desktop, program.window)
    for round_ in range(3):
        desktop.xdotool("windowminimize", program.window)
        program.wait_hidden()
        assert _command(session) == (0, "", "")
        program.wait_shown()
        session.step("round-%d" % (round_ + 1))
        assert _client_place(desktop, program.window) == place, (
            round_, _client_place(desktop, program.window), place, top)
    program.press("Konec")
    assert program.wait_exit() == 0


def gnome_shell_keeps_the_window_in_place(session):
    """gnome-shell with the AppIndicator extension as the tray."""
    desktop = session.desktop

    def registered(program):
        wait_until(lambda: item_bus_name(desktop, program), TIMEOUT,
                   "the extension has the program's item", a11y.pump)
        # The shell starts in its overview, where it minimises nothing.
        desktop.key("Escape")
        wait_until(lambda: _active(desktop) == int(program.window), TIMEOUT,
                   "the overview closes and the window has the focus", a11y.pump)
    _keeps_its_place(session, registered)


def _active(desktop):
    found = re.findall(r"0x[0-9a-f]+", desktop.xprop("-root", "_NET_ACTIVE_WINDOW"))
    return int(found[0], 16) if found else None


def metacity_keeps_the_window_in_place(session):
    """metacity, whose frames have a title bar, with trayer as the tray."""
    _keeps_its_place(session, lambda program: program.tray_icon())



def _on_screen(desktop, program):
    window = desktop.window(program.process.pid, MAIN_CAPTION)
    return bool(window and window["visible"])


def sway_first_item_tells_the_truth(session):
    """sway has no minimising: a window the program minimises for want of a
    tray stays on the screen. waybar starting later takes the window to its
    tray, and the first item of the menu the program offers it says what the
    item will do to the window as it is, also after each of its own clicks."""
    from scenarios_wayland import KITCHEN_TIMER
    from wayland import HEIGHT
    desktop = session.desktop
    program = session.start()
    arm(program, {"hodiny": "1", "minuty": "00", "vteřiny": "00"}, warn=False,
        mode=KITCHEN_TIMER, hidden=False)
    assert _on_screen(desktop, program), desktop.windows(program.process.pid)
    session.step("armed-without-bar")
    # The user goes on elsewhere: a click on the desktop takes the focus away.
    desktop.pointer().click(1, 20, HEIGHT - 20)
    wait_until(lambda: not desktop.window(program.process.pid, MAIN_CAPTION)["focused"],
               TIMEOUT, "the window loses the focus", a11y.pump)

    desktop.start_waybar()
    wait_until(lambda: item_bus_name(desktop, program), TIMEOUT,
               "waybar has the program's item", a11y.pump)

    def first_item(expected, on_screen):
        wait_until(lambda: _on_screen(desktop, program) == on_screen, TIMEOUT,
                   "the window is %s" % ("on the screen" if on_screen else "in the tray"),
                   a11y.pump)
        wait_until(lambda: offered_menu(desktop, program)[0] == expected, TIMEOUT,
                   "the first item reads %r (it reads %r)" % (
                       expected, offered_menu(desktop, program)[0]), a11y.pump)

    first_item("Obnovit", False)
    session.step("in-waybar")
    click_offered(desktop, program, "Obnovit")
    first_item("Minimalizovat", True)
    click_offered(desktop, program, "Minimalizovat")
    first_item("Obnovit", False)
    click_offered(desktop, program, "Obnovit")
    first_item("Minimalizovat", True)
    program.press("Konec")
    assert program.wait_exit() == 0


def _swaybar_icon(session):
    """The middle of the program's icon in swaybar, found in a screenshot: the
    one drawn thing at the right of the bar, which draws nothing else there."""
    from wayland import WIDTH
    desktop = session.desktop

    def found():
        # The bar is black; below it, the desktop's colour.
        shot = desktop.screenshot("swaybar")
        desk = "srgb(%d,%d,%d)" % desktop.pixel(shot, WIDTH // 2, 39)
        out = subprocess.run(["convert", shot, "-crop", "%dx40+%d+0" % (WIDTH // 2, WIDTH // 2),
                              "+repage", "-fuzz", "10%", "-fill", "black", "-opaque", desk,
                              "-trim", "info:"], capture_output=True, text=True,
                             timeout=30).stdout
        match = re.search(r" (\d+)x(\d+) \d+x\d+\+(\d+)\+(\d+)", out)
        if not match:
            return None
        width, height, x, y = (int(v) for v in match.groups())
        if not 8 <= width <= 40 or not 8 <= height <= 40:
            return None
        return WIDTH // 2 + x + width // 2, y + height // 2, y + height
    return wait_until(found, TIMEOUT, "swaybar draws the program's icon", a11y.pump)


def swaybar_menu_beside_the_icon(session):
    """swaybar shows no menu of its own and asks the program for one at the
    click: the menu opens below the icon, away from the bar's top edge; a
    second click on the icon, a click on the desktop and Escape each close it
    and choose nothing; an item chosen with the pointer does its work."""
    from scenarios_wayland import KITCHEN_TIMER
    from wayland import HEIGHT, WIDTH
    desktop = session.desktop
    # A keyboard plugged in throughout, as on a real seat: the compositor
    # gives a window the keyboard only while the seat has one.
    desktop.plug_keyboard()
    desktop.start_swaybar()
    program = session.start()
    wait_until(lambda: item_bus_name(desktop, program), TIMEOUT,
               "swaybar has the program's item", a11y.pump)
    arm(program, {"hodiny": "1", "minuty": "00", "vteřiny": "00"}, warn=False,
        mode=KITCHEN_TIMER, hidden=False)
    wait_until(lambda: not _on_screen(desktop, program), TIMEOUT, "the window goes to the tray",
               a11y.pump)
    x, y, icon_bottom = _swaybar_icon(session)
    desktop_colour = desktop.pixel(desktop.screenshot("desktop"), WIDTH // 2, HEIGHT // 2)
    pointer = desktop.pointer()

    def open_menu():
        """Opens the menu; returns its place. The clear window under it,
        as wide as the screen, may come first."""
        before = program._visible_windows()
        pointer.click(3, x, y)

        def menu():
            program.popup = program._visible_windows() - before
            menus = [place for place in map(desktop.geometry, program.popup)
                     if place and place[2] < WIDTH]
            return menus[0] if len(menus) == 1 else None
        place = wait_until(menu, TIMEOUT, "the program's menu opens", a11y.pump)
        # As the user sees it: drawn by the compositor, which then routes
        # the pointer to it and to the clear window under it.
        left, top, width, height = place
        wait_until(lambda: desktop.pixel(desktop.screenshot("menu"), left + width // 2,
                                         top + height // 2) != desktop_colour, TIMEOUT,
                   "the compositor shows the menu", a11y.pump)
        return place

    def closes(how, step):
        open_menu()
        how()
        program.wait_popup_closed()
        session.step(step)
        assert program.process.poll() is None and not _on_screen(desktop, program)

    left, top, width, height = open_menu()
    session.step("menu-beside-icon")
    assert top >= icon_bottom, ((left, top, width, height), (x, y, icon_bottom))
    pointer.click(3, x, y)
    program.wait_popup_closed()
    assert program.process.poll() is None and not _on_screen(desktop, program)
    closes(lambda: pointer.click(1, WIDTH // 2, HEIGHT - 100), "closed-by-desktop")
    closes(lambda: desktop.key("Escape"), "closed-by-escape")

    # "Obnovit" is the first item, at the menu's top.
    left, top, width, height = open_menu()
    pointer.click(1, left + width // 2, top + 10)
    program.wait_popup_closed()
    wait_until(lambda: _on_screen(desktop, program), TIMEOUT, "the window is back",
               a11y.pump)
    program.press("Konec")
    assert program.wait_exit() == 0
