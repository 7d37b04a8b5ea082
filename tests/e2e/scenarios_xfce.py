# SPDX-License-Identifier: GPL-3.0-or-later
"""The tray in a panel that users run: xfce4-panel's notification area with
xfwm4, the desktop as XFCE sets it up. The panel draws the icon and the menu
itself (from the program's StatusNotifierItem and its dbusmenu); the test
reads them through the panel's accessibility tree and clicks them with the
pointer, as a user does."""

import datetime

import accessibility as a11y
from panel_items import item_bus_name, offered_menu
from scenarios_tray import _minimised
from vecernice import TIMEOUT, arm, clock_fields
from waiting import wait_until

# Scenario -> the desktop it runs on (the settings of session.Session).
SCENARIOS = {
    "xfce_panel_tray": {"tray": False, "logind": False, "window_manager": "xfwm4"},
    "xfce_panel_starts_late": {"tray": False, "logind": False, "window_manager": "xfwm4"},
    "xfce_panel_goes_away": {"tray": False, "logind": False, "window_manager": "xfwm4"},
}

IDLE_MENU = ["Minimalizovat", "Vypnout počítač", "Restartovat počítač", "Odhlásit uživatele",
             "Aktivovat úsporný režim", "Hybernace", "O aplikaci...", "Konec"]
ARMED_MENU = ["Obnovit", "Zrušit alarm"] + IDLE_MENU[1:]
PANEL_HEIGHT = 32
SHOWN_ARMED_MENU = ["Minimalizovat", "Zrušit alarm"] + IDLE_MENU[1:]


class XfcePanel:
    """xfce4-panel on the session's desktop, and the program's icon in it."""

    def __init__(self, session):
        self.session = session
        self.desktop = session.desktop
        self.process = self.desktop.start_xfce_panel()

    def stop(self):
        self.desktop.stop_xfce_panel(self.process)

    def icon(self, program):
        """The program's icon as the panel shows it: registered with the
        panel's watcher as a StatusNotifierItem, and in the panel's
        notification area, placed and drawn. Returns the icon's middle."""
        wait_until(lambda: self._item_name(program), TIMEOUT,
                   "the program's item is registered with the panel", a11y.pump)
        seen = []

        def settled():
            places = [self.desktop.geometry(window) for window in self._tray_windows()
                      if self.desktop.viewable(window)]
            place = places[0] if len(places) == 1 and places[0] else None
            stable = place is not None and seen[-1:] == [place]
            seen.append(place)
            if not stable:
                return None
            x, y, width, height = place
            return x + width // 2, y + height // 2
        return wait_until(settled, TIMEOUT, "the panel shows the program's icon", a11y.pump)

    def _item_name(self, program):
        return item_bus_name(self.desktop, program)

    def _tray_windows(self):
        """The X windows of the panel's plug-ins (processes of their own that
        the panel embeds): here only the notification area, which holds the
        program's icon alone."""
        inside_panel, found = None, []
        for line in self.desktop.window_tree().splitlines():
            indent = len(line) - len(line.lstrip())
            if '("xfce4-panel" "Xfce4-panel")' in line:
                inside_panel = indent
                continue
            if inside_panel is not None and indent <= inside_panel:
                inside_panel = None
            if inside_panel is not None and '("wrapper-2.0" "Wrapper-2.0")' in line:
                found.append(line.split()[0])
        return found

    def open_menu(self, program):
        """Right-clicks the icon; returns the menu the panel opens once an item
        of it takes the keyboard's selection (a menu of the panel's, not of the
        program's: the panel keeps its menu and shows it again, which tells
        nothing of its items)."""
        items = []
        events = ("object:state-changed:focused", "object:state-changed:showing")

        def on_event(event):
            source = event.source
            if (event.detail1 and source.get_process_id() != program.process.pid
                    and a11y.role(source) == "menu item"):
                items.append(source)

        x, y = self.icon(program)
        for kind in events:
            a11y.pyatspi.Registry.registerEventListener(on_event, kind)
        try:
            self.desktop.xdotool("mousemove", x, y)
            self.desktop.xdotool("click", 3)
            wait_until(lambda: self._menu_windows(), TIMEOUT, "the panel's menu opens",
                       a11y.pump)
            self.desktop.key("Down")
            item = wait_until(lambda: items and items[-1], TIMEOUT,
                              "an item of the panel's menu is selected", a11y.pump)
        finally:
            for kind in events:
                a11y.pyatspi.Registry.deregisterEventListener(on_event, kind)
        # The panel keeps its menu and relabels its items: read them afresh.
        application = item.get_application()
        application.set_cache_mask(a11y.Atspi.Cache.NONE)
        application.clear_cache()
        return item.parent

    def _menu_windows(self):
        """The panel's menus on the screen: its plug-ins' own windows outside
        the panel, less the tooltips (one line of text; a menu has several)."""
        tray = self._tray_windows()
        windows = [window for window in self.desktop.xdotool(
            "search", "--onlyvisible", "--classname", "wrapper-2.0").split()
            if window not in tray]
        return [window for window in windows
                if (self.desktop.geometry(window) or (0, 0, 0, 0))[3] > 3 * PANEL_HEIGHT]

    @staticmethod
    def captions(menu):
        return [item.name for item in a11y.children(menu)
                if a11y.role(item) == "menu item" and a11y.showing(item)]

    def close_menu(self, menu):
        self.desktop.key("Escape")
        wait_until(lambda: not self._menu_windows(), TIMEOUT, "the panel's menu closes",
                   a11y.pump)

    def offered_menu(self, program):
        """The visible captions of the menu the program offers the panel
        (com.canonical.dbusmenu), which the panel draws."""
        return offered_menu(self.desktop, program)

    def wait_menu(self, program, expected):
        """Waits until the program offers the menu as expected and checks that
        the panel's menu has those items. The panel draws a relabelled item
        with its new caption but tells the accessibility bus the caption it
        was made with: the first item's caption is read from the program."""
        wait_until(lambda: self.offered_menu(program) == expected, TIMEOUT,
                   "the program offers the menu %r" % expected, a11y.pump)
        menu = self.open_menu(program)
        captions = self.captions(menu)
        self.close_menu(menu)
        assert captions[1:] == expected[1:], (captions, expected)

    def command(self, program, caption):
        """Chooses an item of the panel's menu with the pointer: the item at
        the caption's place in the menu the program offers (see wait_menu)."""
        place = self.offered_menu(program).index(caption)
        menu = self.open_menu(program)
        item = [child for child in a11y.children(menu)
                if a11y.role(child) == "menu item" and a11y.showing(child)][place]
        x, y, width, height = item.queryComponent().getExtents(a11y.pyatspi.DESKTOP_COORDS)
        self.desktop.xdotool("mousemove", x + width // 2, y + height // 2)
        self.desktop.xdotool("click", 1)
        wait_until(lambda: not self._menu_windows(), TIMEOUT, "the panel's menu closes",
                   a11y.pump)


def _arm_an_hour_ahead(program, hidden=True):
    moment = (datetime.datetime.now() + datetime.timedelta(hours=1)).replace(microsecond=0)
    arm(program, clock_fields(moment), warn=False, hidden=hidden)


def _in_tray(session, program):
    """Withdrawn by the window manager and out of the task bar."""
    window = program.window
    state = session.desktop.xprop(window, "WM_STATE")
    return ("Iconic" not in state and "Normal" not in state
            and window not in session.desktop.task_bar_windows())


def xfce_panel_tray(session):
    """The icon and the menu as the panel draws them, following the window and
    the alarm: "Obnovit" after arming, "Minimalizovat" once it brings the
    window back, "Obnovit" again after xfwm4's minimise button, and "Konec"."""
    panel = XfcePanel(session)
    program = session.start()
    panel.icon(program)
    panel.wait_menu(program, IDLE_MENU)
    menu = panel.open_menu(program)
    session.step("panel-menu")
    panel.close_menu(menu)

    _arm_an_hour_ahead(program)
    panel.wait_menu(program, ARMED_MENU)
    panel.command(program, "Obnovit")
    program.wait_shown()
    panel.wait_menu(program, SHOWN_ARMED_MENU)

    # What xfwm4's minimise button does: iconify the window.
    session.desktop.xdotool("windowminimize", program.window)
    program.wait_hidden()
    wait_until(lambda: _in_tray(session, program), TIMEOUT, "the window goes to the tray",
               a11y.pump)
    panel.wait_menu(program, ARMED_MENU)
    session.step("minimised-to-panel")
    panel.command(program, "Obnovit")
    program.wait_shown()
    panel.command(program, "Konec")
    assert program.wait_exit() == 0


def xfce_panel_starts_late(session):
    """A panel that starts after the program, as at a login with the program
    started first, gets the icon; the window minimised for want of a tray goes
    into it."""
    program = session.start()
    _arm_an_hour_ahead(program, hidden=False)
    wait_until(lambda: _minimised(session, program), TIMEOUT,
               "the main window is minimised while there is no tray", a11y.pump)

    panel = XfcePanel(session)
    panel.icon(program)
    wait_until(lambda: _in_tray(session, program), TIMEOUT, "the window goes to the tray",
               a11y.pump)
    panel.wait_menu(program, ARMED_MENU)
    session.step("in-late-panel")
    panel.command(program, "Obnovit")
    program.wait_shown()
    program.press("Konec")
    assert program.wait_exit() == 0


def in_tray_then_panel_gone(session):
    """The program armed into the panel's tray; the panel ends and the window
    comes back, minimised in the task bar. Returns the program."""
    panel = XfcePanel(session)
    program = session.start()
    panel.icon(program)
    _arm_an_hour_ahead(program)
    wait_until(lambda: _in_tray(session, program), TIMEOUT, "the window goes to the tray",
               a11y.pump)

    panel.stop()
    wait_until(lambda: _minimised(session, program), TIMEOUT,
               "the window comes back minimised, in the task bar", a11y.pump)
    session.step("panel-gone")
    return program


def xfce_panel_goes_away(session):
    """A panel that ends while the window is in its tray gives the window back,
    minimised in the task bar; the panel started again takes it back."""
    program = in_tray_then_panel_gone(session)

    panel = XfcePanel(session)
    panel.icon(program)
    wait_until(lambda: _in_tray(session, program), TIMEOUT, "the window goes to the tray again",
               a11y.pump)
    panel.wait_menu(program, ARMED_MENU)
    panel.command(program, "Konec")
    assert program.wait_exit() == 0
