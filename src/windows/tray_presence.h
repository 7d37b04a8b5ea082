// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <memory>

class QDBusServiceWatcher;

namespace vecernice {

class X11TraySelection;

/// Which notification areas the desktop offers right now: a StatusNotifierItem
/// watcher with a host (the panel that draws the items) on the session bus,
/// and an XEmbed tray on the X11 screen. Both are followed by the notices the
/// bus and the X server send, never by asking again.
class TrayPresence final : public QObject {
    Q_OBJECT

public:
    explicit TrayPresence(QObject* parent = nullptr);
    ~TrayPresence() override;

    /// Whether the session bus has answered if a watcher with a host is there
    /// (or there is no bus): until then StatusNotifierHost() may be wrong.
    [[nodiscard]] bool Known() const;
    /// A watcher is there and a host has registered with it. A panel may own
    /// the watcher's name a moment before its host registers.
    [[nodiscard]] bool StatusNotifierHost() const { return watcher_ && host_; }
    [[nodiscard]] bool XEmbedTray() const;

Q_SIGNALS:
    /// Either area appeared or went away.
    void changed();

private Q_SLOTS:
    void HostRegistered();
    void HostUnregistered();

private:
    void SetWatcher(bool present);
    void AskForHost();
    void SetHost(bool registered);

    QDBusServiceWatcher* const busWatcher_;
    std::unique_ptr<X11TraySelection> x11_;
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
