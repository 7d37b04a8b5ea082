# SPDX-License-Identifier: GPL-3.0-or-later
"""Reading and driving a running program through its accessibility tree (AT-SPI).

Import this module only once DISPLAY and DBUS_SESSION_BUS_ADDRESS name the
test's own desktop: pyatspi connects to the accessibility bus on import.
"""

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

from waiting import wait_until  # noqa: E402

TIMEOUT = 30


def pump():
    """Delivers the accessibility events that have arrived."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def role(accessible):
    return accessible.getRoleName()


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def enabled(accessible):
    return accessible.getState().contains(pyatspi.STATE_ENABLED)


def checked(accessible):
    return accessible.getState().contains(pyatspi.STATE_CHECKED)


def text(accessible):
    """The text of an edit, or the name of anything without a text."""
    try:
        return accessible.queryText().getText(0, -1)
    except NotImplementedError:
        return accessible.name


def texts(window, role_name):
    """The texts of a window's shown controls of one role, in tree order."""
    return [text(item) for item in find_all(window, role_name)]


def children(accessible):
    return [child for child in accessible if child is not None]


def find_all(root, role_name=None, name=None, description=None, only_showing=True):
    """Every descendant of root (root included) that matches all given properties."""
    found = []

    def visit(node):
        if only_showing and not showing(node):
            return
        if ((role_name is None or role(node) == role_name)
                and (name is None or node.name == name)
                and (description is None or node.description == description)):
            found.append(node)
        for child in children(node):
            visit(child)

    visit(root)
    return found


def find(root, role_name=None, name=None, description=None, only_showing=True):
    """The one descendant that matches; fails if there is none or more than one."""
    found = find_all(root, role_name, name, description, only_showing)
    if len(found) != 1:
        raise LookupError("%d matches for role=%r name=%r description=%r"
                          % (len(found), role_name, name, description))
    return found[0]


def focused(accessible):
    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


def wait_until_focused(accessible, timeout=TIMEOUT):
    wait_until(lambda: focused(accessible), timeout, "%r has the focus" % accessible.name, pump)


def set_text(accessible, value):
    if not accessible.queryEditableText().setTextContents(value):
        raise RuntimeError("the edit %r refused the text %r" % (accessible.name, value))


def press(accessible, action_name=None):
    """Runs an accessible's default action (or the named one): presses a button,
    toggles a check box, triggers a menu item."""
    actions = accessible.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    index = names.index(action_name) if action_name else 0
    if not actions.doAction(index):
        raise RuntimeError("action %s of %r failed" % (names[index], accessible.name))


def select_item(combo, item_name):
    """Chooses an item of a drop-down list by its text."""
    items = find(combo, "list", only_showing=False)
    names = [child.name for child in children(items)]
    combo.querySelection()  # fails early when the list is not selectable
    items.querySelection().selectChild(names.index(item_name))


def dump(root, depth=0):
    """The tree below root as indented text, for failure reports."""
    try:
        states = root.getState()
        marks = [mark for state, mark in ((pyatspi.STATE_SHOWING, "showing"),
                                          (pyatspi.STATE_ENABLED, "enabled"),
                                          (pyatspi.STATE_FOCUSED, "focused"),
                                          (pyatspi.STATE_CHECKED, "checked"),
                                          (pyatspi.STATE_MODAL, "modal"))
                 if states.contains(state)]
        line = "%s%s %r" % ("  " * depth, role(root), root.name)
        if root.description:
            line += " hint=%r" % root.description
        try:
            line += " text=%r" % root.queryText().getText(0, -1)
        except NotImplementedError:
            pass
        lines = [line + " [" + ",".join(marks) + "]"]
        for child in children(root):
            lines.append(dump(child, depth + 1))
        return "\n".join(lines)
    except Exception as error:  # the tree changes while it is being read
        return "%s<unreadable: %r>" % ("  " * depth, error)


class Application:
    """One running program as seen through the accessibility bus."""

    def __init__(self, pid, timeout=TIMEOUT):
        self.pid = pid
        self.focus_events = []
        pyatspi.Registry.registerEventListener(self._on_focus, "object:state-changed:focused")
        self.root = wait_until(self._find_application, timeout,
                               "program %d shows up on the accessibility bus" % pid, pump)
        # Labels and captions change under the test: read them afresh every time.
        self.root.set_cache_mask(Atspi.Cache.NONE)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._on_focus, "object:state-changed:focused")

    def _find_application(self):
        for application in children(pyatspi.Registry.getDesktop(0)):
            if application.get_process_id() == self.pid and application.childCount > 0:
                return application
        return None

    def _on_focus(self, event):
        if event.detail1:
            self.focus_events.append(event.source)

    def windows(self):
        return [window for window in children(self.root) if showing(window)]

    def window(self, name, timeout=TIMEOUT):
        """Waits for a shown top-level window with this caption."""
        return wait_until(lambda: next((w for w in self.windows() if w.name == name), None),
                          timeout, "a window %r is shown" % name, pump)

    def window_gone(self, name, timeout=TIMEOUT):
        wait_until(lambda: all(w.name != name for w in self.windows()), timeout,
                   "the window %r is gone" % name, pump)

    def wait_text(self, accessible, expected, timeout=TIMEOUT):
        wait_until(lambda: text(accessible) == expected, timeout,
                   "%r reads %r (it reads %r)" % (accessible.name, expected, text(accessible)),
                   pump)

    def focused_menu(self, timeout=TIMEOUT):
        """The popup menu whose item took the focus last (popups are no windows of
        the application in the tree; they are reached through their focus events)."""
        def menu():
            for source in reversed(self.focus_events):
                if role(source) == "menu item":
                    return source.parent
            return None
        return wait_until(menu, timeout, "a menu item takes the focus", pump)

    def dump(self):
        return dump(self.root)
