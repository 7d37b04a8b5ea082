// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <memory>

class QDBusServiceWatcher;

namespace vecernice {

class X11TraySelection;

/// Which notification areas the desktop offers right now: a StatusNotifierItem
/// watcher on the session bus and an XEmbed tray on the X11 screen. Both are
/// followed by the notices the bus and the X server send, never by asking again.
class TrayPresence final : public QObject {
    Q_OBJECT

public:
    explicit TrayPresence(QObject* parent = nullptr);
    ~TrayPresence() override;

    /// Whether the session bus has answered if a watcher is there (or there is no bus):
    /// until then StatusNotifierWatcher() may be wrong.
    [[nodiscard]] bool Known() const { return watcherKnown_ || !busConnected_; }
    [[nodiscard]] bool StatusNotifierWatcher() const { return watcher_; }
    [[nodiscard]] bool XEmbedTray() const;

Q_SIGNALS:
    /// Either area appeared or went away.
    void changed();

private:
    void SetWatcher(bool present, bool firstAnswer);

    QDBusServiceWatcher* const busWatcher_;
    std::unique_ptr<X11TraySelection> x11_;
    bool busConnected_ = false;
    bool watcher_ = false;
    // A change of owner seen before the answer to the first question wins over it.
    bool watcherKnown_ = false;
};

} // namespace vecernice
