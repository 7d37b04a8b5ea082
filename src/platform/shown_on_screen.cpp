// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shown_on_screen.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if VECERNICE_X11_TRAY
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#endif

namespace vecernice {
namespace {

#if VECERNICE_X11_TRAY
// The ICCCM state the window manager gave the window (0 withdrawn, 1 normal,
// 3 iconic); none when the window has none or the program is not on X11.
std::optional<std::uint32_t> WmState(const QWidget* window) {
    // Null on platforms other than X11.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // Asking a widget without a native window for its winId would create one, so such a widget is
    // turned away first.
    if (!connection || !window->windowHandle())
        return std::nullopt;
    static const char name[] = "WM_STATE";
    // The 1 asks for the atom only if it exists. If no client has ever named it, the answer is
    // XCB_ATOM_NONE and no window can have the state.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    if (!atom)
        return std::nullopt;
    const xcb_atom_t wmState = atom->atom;
    std::free(atom);
    if (wmState == XCB_ATOM_NONE)
        return std::nullopt;
    // The length of 2 counts 32-bit units: the property holds the state and then an icon window,
    // and only the state is used.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()), wmState,
                         wmState, 0, 2),
        nullptr);
    std::optional<std::uint32_t> state;
    // A window without the property gives format 0, so the result stays empty.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
        std::uint32_t value = 0;
        std::memcpy(&value, xcb_get_property_value(reply), sizeof value);
        state = value;
    }
    std::free(reply);
    return state;
}
#endif

} // namespace

// The window manager's state, where there is one, decides over Qt's own: 1 is shown, while 0 and 3
// are not, even if Qt calls the widget visible.
bool ShownOnScreen(const QWidget* window) {
    if (!window->isVisible())
        return false;
#if VECERNICE_X11_TRAY
    constexpr std::uint32_t NormalState = 1;
    if (const auto state = WmState(window))
        return *state == NormalState;
#endif
    // Reached when no state could be read, as on native Wayland.
    return !window->isMinimized();
}

} // namespace vecernice
