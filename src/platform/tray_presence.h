// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/notification_areas.h"

class QDBusServiceWatcher;

namespace vecernice {

class X11TraySelection;

/// The desktop's notification areas as the session bus and the X server tell
/// them. Both are followed by the notices they send, never by asking again.
/// Without XFixes (on the server or in the build) no XEmbed tray is seen: the
/// program then minimises where it would go to such a tray.
class TrayPresence final : public NotificationAreas {
    Q_OBJECT

public:
    explicit TrayPresence(QObject* parent = nullptr);
    ~TrayPresence() override;

    /// Known once the session bus has answered (or when there is no bus).
    [[nodiscard]] bool Known() const override;
    /// A panel may own the watcher's name a moment before its host registers.
    [[nodiscard]] bool StatusNotifierHost() const override { return watcher_ && host_; }
    [[nodiscard]] bool XEmbedTray() const override;

private Q_SLOTS:
    void HostRegistered();
    void HostUnregistered();

private:
    void SetWatcher(bool present);
    void AskForHost();
    void SetHost(bool registered);

    QDBusServiceWatcher* const busWatcher_;
    // A child; null without an X11 tray selection to follow.
    X11TraySelection* x11_ = nullptr;
    bool busConnected_ = false;
    bool watcher_ = false;
    // A change of owner seen before the answer to the first question wins over it.
    bool watcherKnown_ = false;
    bool host_ = false;
    bool hostKnown_ = false;
    // Counts the questions about the host: only the answer to the last one
    // counts, and a signal seen after a question wins over its answer.
    unsigned hostQuestion_ = 0;
};

} // namespace vecernice
