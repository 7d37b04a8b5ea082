# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program on a test desktop, driven as a user drives it."""

import datetime
import os
import re

import accessibility as a11y
from waiting import wait_until

MAIN_CAPTION = "Vecernice 1.1 CZ"
IDLE_TEXT = "Alarm není nastaven."
CANCEL_CAPTION = "Zrušení alarmu"
TIMEOUT = a11y.TIMEOUT

# The editor's edits by their accessible names (the labels beside them); the
# numeric ones are spin buttons, the others text.
LEAD = "Upozornit před alarmem"
NUMERIC_FIELDS = ("hodiny", "minuty", "vteřiny", "den", "měsíc", "rok", LEAD)
FIELDS = NUMERIC_FIELDS + ("Zpráva",)
# The drop-down lists by their hints.
MODE_LIST = "určuje, zda má být alarm budík nebo minutka"
EVENT_LIST = "co má alarm udělat"
COLOUR_LIST = "barva pozadí všech dialogů"

# Sanitizer reports in the program's output fail the test that ran it.
_SANITIZER_REPORT = re.compile(r"ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer")


def clock_fields(moment):
    """The editor's time and date fields for a moment, as the program fills them."""
    return {"hodiny": str(moment.hour), "minuty": "%02d" % moment.minute,
            "vteřiny": "%02d" % moment.second, "den": str(moment.day),
            "měsíc": str(moment.month), "rok": str(moment.year)}


class ProgramLog:
    """What a run of the program wrote to its log (`self.log`)."""

    def output(self):
        with open(self.log, encoding="utf-8", errors="replace") as log:
            return log.read()

    def sanitizer_report(self):
        text = self.output()
        return text if _SANITIZER_REPORT.search(text) else None


class Vecernice(ProgramLog):
    """One run of the program: started on construction, ended by the test."""

    def __init__(self, desktop, program, run_name="vecernice"):
        self.desktop = desktop
        self.log = os.path.join(desktop.artefacts, run_name + ".log")
        self.process = desktop.spawn(
            [program],
            {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
             # Qt keeps some memory to the end on purpose; everything else is checked.
             "ASAN_OPTIONS": "detect_leaks=0:abort_on_error=1",
             "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1"},
            log_name=run_name)
        self.app = a11y.Application(self.process.pid)
        self.main = self.app.window(MAIN_CAPTION)
        self.window = wait_until(self._main_x_window, TIMEOUT, "the main window has an X window",
                                 a11y.pump)
        self.popup = set()
        self._controls = None

    # -- the main window -----------------------------------------------------

    def control(self, role, name=None, description=None):
        """A control of the main window; the window's tree is read once, as
        reading it over the bus is slow and its objects stay the same."""
        found = [c for c in self.controls() if a11y.role(c) == role
                 and (name is None or c.name == name)
                 and (description is None or c.description == description)]
        if len(found) != 1:
            raise LookupError("%d controls %s name=%r hint=%r" % (len(found), role, name,
                                                                 description))
        return found[0]

    def controls(self):
        if self._controls is None:
            self._controls = a11y.find_all(self.main, only_showing=False)
        return self._controls

    def field(self, name):
        return self.control("spin button" if name in NUMERIC_FIELDS else "text", name=name)

    def set_field(self, name, value):
        a11y.set_text(self.field(name), value)

    def fields(self):
        return {name: a11y.text(self.field(name)) for name in FIELDS}

    def choose(self, list_hint, item):
        """Chooses an item of a drop-down list found by its hint."""
        self.choose_in(self.control("combo box", description=list_hint), item)

    def choose_unit(self, unit):
        """Chooses the unit of the warning lead ("sekund", "minut", "hodin")."""
        self.choose_in(self.control("combo box", description=""), unit)

    def choose_in(self, combo, item):
        """Opens a drop-down list and picks an item with the keyboard, as a user does."""
        items = [child.name
                 for child in a11y.children(a11y.find(combo, "list", only_showing=False))]
        self._open_popup(lambda: a11y.press(combo), "the list showing %r" % combo.name)
        self.desktop.key("Home", *["Down"] * items.index(item), "Return")
        self.wait_popup_closed()
        wait_until(lambda: combo.name == item, TIMEOUT, "the list shows %r" % item, a11y.pump)

    def tick(self, caption, ticked):
        box = self.control("check box", name=caption)
        if a11y.checked(box) != ticked:
            a11y.press(box)
            wait_until(lambda: a11y.checked(box) == ticked, TIMEOUT,
                       "%r is %s" % (caption, "ticked" if ticked else "unticked"), a11y.pump)

    def press(self, caption, window=None):
        if window is None:
            a11y.press(self.control("push button", name=caption))
        else:
            a11y.press(a11y.find(window, "push button", name=caption))

    def message_box(self, caption, timeout=TIMEOUT):
        """Waits for a message box; returns it and the text it shows."""
        box = self.app.window(caption, timeout)
        labels = [a11y.text(label) for label in a11y.find_all(box, "label")]
        return box, "\n".join(label for label in labels if label)

    def message_box_showing(self, caption, text, timeout=TIMEOUT):
        """Waits for a message box with this caption that shows this text, as
        one box may follow another of the same caption."""
        return wait_until(lambda: next((box for box in self.app.windows() if box.name == caption
                                        and text in a11y.texts(box, "label")), None),
                          timeout, "a window %r shows %r" % (caption, text), a11y.pump)

    def answer(self, box, button):
        caption = box.name
        a11y.press(a11y.find(box, "push button", name=button))
        self.app.window_gone(caption)

    def x_windows(self, caption):
        """The program's X windows on screen whose title starts with caption, as
        the window manager sees them, whatever the accessibility tree says."""
        # The tray icon's window matches the caption's search too; its title differs.
        return [window for window in self.desktop.xdotool(
                    "search", "--onlyvisible", "--pid", self.process.pid, "--name",
                    "^" + caption).split()
                if self.desktop.window_title(window).startswith(caption)]

    def _main_x_window(self):
        found = self.x_windows(MAIN_CAPTION)
        assert len(found) <= 1, "more than one main window: %r" % found
        return found[0] if found else None

    def wait_hidden(self):
        """Waits until the main window is gone to the tray and the window manager
        has let it go (a popup opened before that would lose the focus to it)."""
        def hidden():
            return (not a11y.showing(self.main) and self.window not in self._visible_windows()
                    and "Normal" not in self.desktop.xprop(self.window, "WM_STATE"))
        wait_until(hidden, TIMEOUT, "the main window goes to the tray", a11y.pump)

    def wait_shown(self):
        wait_until(lambda: a11y.showing(self.main) and self.window in self._visible_windows(),
                   TIMEOUT, "the main window is shown", a11y.pump)

    # -- the tray ------------------------------------------------------------

    def tray_icon(self):
        """The docked icon once the panel has placed it: shown, and found at
        the same place by two polls in a row. The icon docks just after the
        main window appears, and a click while the panel still moves it
        would miss."""
        seen = []

        def settled():
            icon = self.desktop.docked_icon("vecernice")
            place = icon and self.desktop.viewable(icon) and (icon, self.desktop.geometry(icon))
            stable = bool(place) and seen[-1:] == [place]
            seen.append(place)
            return icon if stable else None

        return wait_until(settled, TIMEOUT, "the program's icon is docked in the tray", a11y.pump)

    def click_tray_icon(self):
        self.desktop.click_window(self.tray_icon(), 1)

    def open_tray_menu(self, opener=None):
        """Opens the icon's menu with the right button, or with opener; returns
        its accessible."""
        self.app.focus_events.clear()
        if opener is None:
            self.right_click_tray_icon(self.tray_icon())
        else:
            self._open_popup(opener, "the program's menu")
        # Popup menus are no windows of the application in the tree; the first
        # item taking the keyboard focus reveals the menu.
        self.desktop.xdotool("key", "Down")
        return self.app.focused_menu()

    def right_click_tray_icon(self, icon):
        """Right-clicks the docked icon and waits for nothing more than a popup
        window of the program to show."""
        self._open_popup(lambda: self.desktop.click_window(icon, 3),
                         "the tray menu (icon %s at %s, pointer at %s)" % (
                             icon, self.desktop.geometry(icon),
                             self.desktop.xdotool("getmouselocation")))

    def _visible_windows(self):
        return set(self.desktop.xdotool("search", "--onlyvisible", "--classname",
                                        "vecernice").split())

    def _open_popup(self, opener, what):
        before = self._visible_windows()
        opener()
        self.popup = wait_until(lambda: self._visible_windows() - before, TIMEOUT,
                                what + " opens", a11y.pump)

    def wait_popup_closed(self):
        wait_until(lambda: not self.popup & self._visible_windows(), TIMEOUT,
                   "the popup closes", a11y.pump)

    @staticmethod
    def menu_items(menu):
        return [item.name for item in a11y.children(menu)
                if a11y.role(item) == "menu item" and a11y.showing(item)]

    def tray_command(self, caption, opener=None):
        """Chooses an item of the tray menu (opened by opener, if given) with the mouse."""
        menu = self.open_tray_menu(opener)
        item = a11y.find(menu, "menu item", name=caption)
        x, y, width, height = item.queryComponent().getExtents(a11y.pyatspi.DESKTOP_COORDS)
        self.desktop.xdotool("mousemove", x + width // 2, y + height // 2)
        self.desktop.xdotool("click", 1)
        self.wait_popup_closed()

    def close_tray_menu(self):
        self.desktop.xdotool("key", "Escape")
        self.wait_popup_closed()

    def confirm_cancel(self, step=None):
        """Answers the question that cancelling asks with "Ano" and closes the
        confirmation; step, if given, keeps a picture of the confirmation."""
        question, shown = self.message_box(CANCEL_CAPTION)
        assert shown == "Opravdu chcete zrušit alarm?", shown
        self.press("Ano", question)
        done = self.message_box_showing(CANCEL_CAPTION, "Alarm byl zrušen.")
        if step:
            step("cancelled")
        self.answer(done, "OK")

    # -- the end -------------------------------------------------------------

    def wait_exit(self, timeout=TIMEOUT):
        """Waits for the program to end; returns its exit status."""
        wait_until(lambda: self.process.poll() is not None, timeout, "the program ends",
                   a11y.pump)
        self.app.close()
        return self.process.returncode


def arm(program, fields, unit=None, warn=True, mode=None, event=None, hidden=True, press=True):
    """Fills the editor and presses "Aktivovat" (unless press is false); waits
    for the window to go to the tray if hidden; returns the local times just
    before and after arming."""
    if mode:
        program.choose(MODE_LIST, mode)
    if event:
        program.choose(EVENT_LIST, event)
    program.tick("Upozornit ", warn)
    for name, value in fields.items():
        program.set_field(name, value)
    if unit:
        program.choose_unit(unit)
    if not press:
        return None
    before = datetime.datetime.now()
    program.press("Aktivovat")
    if hidden:
        program.wait_hidden()
    return before, datetime.datetime.now()
