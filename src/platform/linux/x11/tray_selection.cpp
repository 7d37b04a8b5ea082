// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/x11/tray_selection.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <string>

namespace vecernice {
namespace {

// Keeps a flag that tells whether the tray selection of one X11 screen has an owner. Follow finds
// the screen and the selection's atom, asks XFixes for events, reads the present owner, and then
// installs the new object as a native event filter. From then on nativeEventFilter compares each
// report with the flag and queues ownedChanged when it differs. The destructor takes the filter
// out again.
xcb_screen_t* ScreenOf(xcb_connection_t* connection, int number) {
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // The number counts down as the iterator moves on: screen 2 is found after two steps. A number
    // past the last screen ends the loop and gives null.
    for (; screens.rem > 0; --number, xcb_screen_next(&screens)) {
        if (number == 0)
            return screens.data;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<X11TraySelection> X11TraySelection::Follow(QObject* parent) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform offers the interface without a connection.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || xcb_connection_has_error(connection))
        return nullptr;
    // The screen Qt opened, as the display name says.
    char* host = nullptr;
    int display = 0;
    int screenNumber = 0;
    // A null name means the DISPLAY variable; ":0.1" gives screen 1. The host string is allocated
    // by the call and is the caller's to free.
    if (xcb_parse_display(nullptr, &host, &display, &screenNumber))
        std::free(host);
    else
        screenNumber = 0;
    xcb_screen_t* screen = ScreenOf(connection, screenNumber);
    // This reply belongs to the connection's cache and must not be freed, unlike the replies
    // below.
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!screen || !xfixes || !xfixes->present)
        return nullptr;

    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber);
    // The three requests go out together: one wait for their answers.
    const auto version =
        xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION);
    // The 0 makes the server create the atom when it is not there yet, so a tray that starts later
    // can still be followed.
    const auto atomCookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str());
    // XFixes expects a client to announce its version before it makes other requests. The answer
    // is not used, only collected and freed.
    std::free(xcb_xfixes_query_version_reply(connection, version, nullptr));
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection, atomCookie, nullptr);
    if (!atom)
        return nullptr;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);

    // Selected before the owner is read, so that no change falls in between.
    xcb_xfixes_select_selection_input(connection, screen->root, selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // A failed request gives null and counts as not owned.
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = owner && owner->owner != XCB_NONE;
    std::free(owner);

    // The server assigns an extension's event numbers when it runs, so the number to look for is
    // its first event plus the offset of this one.
    std::unique_ptr<X11TraySelection> follower(new X11TraySelection(
        parent, selection,
        static_cast<std::uint8_t>(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY), owned));
    QCoreApplication::instance()->installNativeEventFilter(follower.get());
    return follower;
}

X11TraySelection::X11TraySelection(QObject* parent, std::uint32_t selection,
                                   std::uint8_t notifyEvent, bool owned)
    : QObject(parent)
    , selection_(selection)
    , notifyEvent_(notifyEvent)
    , owned_(owned) {}

X11TraySelection::~X11TraySelection() {
    // The application object may already be gone when the follower is destroyed.
    if (auto* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool X11TraySelection::nativeEventFilter(const QByteArray& eventType, void* message,
                                         qintptr* /*result*/) {
    // Only under this event type is the message an xcb event, so the check must come before the
    // cast.
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client; without it 0xD7 and 0x57 are the same
    // event.
    if ((event->response_type & ~0x80) != notifyEvent_)
        return false;
    const auto* notify = static_cast<const xcb_xfixes_selection_notify_event_t*>(message);
    if (notify->selection != selection_)
        return false;
    // A destroyed owner window or a closed client means no owner, whatever the owner field says.
    // Setting the owner to none gives the selection up.
    const bool owned = notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER &&
                       notify->owner != XCB_NONE;
    // One tray taking over from another leaves the flag true and sends no signal.
    if (owned != owned_) {
        // The flag changes at once and the signal follows later, so Owned() can be ahead of it.
        // The signal carries the value of its own change.
        owned_ = owned;
        // Not from inside Qt's event dispatch: the owner may make windows.
        QMetaObject::invokeMethod(
            this, [this, owned] { Q_EMIT ownedChanged(owned); }, Qt::QueuedConnection);
    }
    return true;
}

} // namespace vecernice
