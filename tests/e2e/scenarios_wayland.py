# SPDX-License-Identifier: GPL-3.0-or-later
"""The program in a Wayland session: headless sway with a panel that shows no
menu of its own, as sway's bar does."""

import accessibility as a11y
from vecernice import MAIN_CAPTION, TIMEOUT, arm
from waiting import wait_until

# Scenario -> the desktop it runs on (the settings of session.Session).
SCENARIOS = {
    "wayland_smoke": {"tray": False, "logind": False, "sni": "no-menu", "wayland": True},
    "wayland_no_tray": {"tray": False, "logind": False, "wayland": True},
}

KITCHEN_TIMER = "Za určitou dobu (minutka)"
# The alarm-info window's designed client area.
ALARM_INFO_SIZE = (200, 107)


def _front(desktop, program, caption):
    """The program's window with this caption once it floats with the focus."""
    return wait_until(lambda: next((w for w in [desktop.window(program.process.pid, caption)]
                                    if w and w["floating"] and w["focused"]), None),
                      TIMEOUT, "%r floats in front with the focus" % caption, a11y.pump)


def _gone(desktop, program, caption):
    wait_until(lambda: desktop.window(program.process.pid, caption) is None, TIMEOUT,
               "%r is off the screen" % caption, a11y.pump)


def _context_menu(program, host, point=(640, 1000)):
    """What a right click on the icon does in a panel without menus: the item is
    asked for its menu at the click's point. Returns the menu the program
    opens, which must open beside that point and off it, on the side away from
    the screen's nearest edge, where the panel is."""
    opened = []

    def on_showing(event):
        if event.detail1 and a11y.role(event.source) == "popup menu":
            opened.append(event.source)

    a11y.pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    try:
        # The menu is an X window of its own: XWayland's X tools see it open.
        program._open_popup(lambda: host.checked("context", *point), "the program's menu")
        menu = wait_until(lambda: opened and opened[-1], TIMEOUT, "the menu shows", a11y.pump)
    finally:
        a11y.pyatspi.Registry.deregisterEventListener(on_showing,
                                                      "object:state-changed:showing")
    from wayland import HEIGHT, WIDTH
    # Less the clear window as large as the screen that lies under the menu.
    places = [place for place in map(program.desktop.geometry, program.popup)
              if place and place[2] < WIDTH]
    x, y = point
    beside = {"top": lambda left, top, width, height: top > y,
              "bottom": lambda left, top, width, height: top + height <= y,
              "left": lambda left, top, width, height: left > x,
              "right": lambda left, top, width, height: left + width <= x}
    edge = min({"top": y, "bottom": HEIGHT - 1 - y, "left": x, "right": WIDTH - 1 - x}.items(),
               key=lambda item: item[1])[0]
    assert any(beside[edge](*place) for place in places), \
        "the menu opens at %r, not beside %r away from the %s edge" % (places, point, edge)
    return menu


def _menu_command(program, host, caption, point=(640, 1000)):
    """Chooses an item of the menu the program opens for the panel through its
    accessible action (the headless session has no pointer); returns the
    captions the menu offered."""
    menu = _context_menu(program, host, point)
    offered = program.menu_items(menu)
    assert caption in offered, offered
    a11y.press(a11y.find(menu, "menu item", name=caption))
    program.wait_popup_closed()
    return offered


def wayland_smoke(session):
    """Start, a short kitchen timer's message in front, "Alarm" floating at its
    size, and the way back through the panel's context request: "Obnovit",
    "Zrušit alarm" and "Konec"."""
    desktop = session.desktop
    host = session.panel
    program = session.start()
    main = wait_until(lambda: desktop.window(program.process.pid, MAIN_CAPTION), TIMEOUT,
                      "the main window is on the screen", a11y.pump)
    # Through XWayland unless the user chose otherwise.
    assert main["shell"] == "xwayland", main
    wait_until(host.item, TIMEOUT, "the icon registers with the panel", a11y.pump)

    arm(program, {"hodiny": "0", "minuty": "00", "vteřiny": "03", "Zpráva": "Čaj"},
        warn=False, mode=KITCHEN_TIMER, hidden=False)
    _gone(desktop, program, MAIN_CAPTION)
    _front(desktop, program, "Zpráva")
    session.step("message")
    message = program.app.window("Zpráva")
    assert a11y.texts(message, "text") == ["Čaj"], a11y.texts(message, "text")
    program.press("OK", message)
    _gone(desktop, program, "Zpráva")

    host.checked("activate", 640, 1000)
    info = _front(desktop, program, "Alarm")
    session.step("alarm-info")
    assert info["size"] == ALARM_INFO_SIZE, info

    # Wherever the panel is, the menu opens at the click it reports.
    _menu_command(program, host, "Obnovit", (200, 300))
    _front(desktop, program, MAIN_CAPTION)
    wait_until(lambda: a11y.showing(program.main), TIMEOUT, "the main window is shown",
               a11y.pump)

    arm(program, {"hodiny": "1", "minuty": "00", "vteřiny": "00"}, warn=False,
        hidden=False)
    _gone(desktop, program, MAIN_CAPTION)
    _menu_command(program, host, "Zrušit alarm")
    program.confirm_cancel(session.step)

    offered = _menu_command(program, host, "Konec")
    assert "Zrušit alarm" not in offered, offered
    assert program.wait_exit() == 0


def wayland_no_tray(session):
    """With no panel, hiding minimises the window as on X11, which sway, having
    no minimising, leaves on the screen; a panel that comes later takes it to
    the tray, and its context request brings it back."""
    desktop = session.desktop
    program = session.start()
    arm(program, {"hodiny": "1", "minuty": "00", "vteřiny": "00"}, warn=False,
        mode=KITCHEN_TIMER, hidden=False)
    main = desktop.window(program.process.pid, MAIN_CAPTION)
    assert main and main["visible"], desktop.windows(program.process.pid)
    assert a11y.showing(program.main) and program.main.name == MAIN_CAPTION, program.main.name
    session.step("armed-without-tray")

    host = desktop.start_sni_host(no_menu=True)
    wait_until(host.item, TIMEOUT, "the icon registers with the late panel", a11y.pump)
    _gone(desktop, program, MAIN_CAPTION)
    offered = _menu_command(program, host, "Obnovit")
    assert "Zrušit alarm" in offered, offered
    _front(desktop, program, MAIN_CAPTION)
    session.step("back-from-tray")
    program.press("Konec")
    assert program.wait_exit() == 0
