// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/instance/session_end.h"

class QSocketNotifier;

namespace vecernice {

/// Turns the ways a desktop session ends the program into one Qt signal on
/// the user-interface thread: SIGTERM (what logind sends when the session
/// ends or the machine shuts down), SIGHUP, SIGINT, and the X session
/// manager's request to save before logging out. The signal handler only
/// writes one byte into a socket pair; everything else runs in the event loop.
class SessionEndWatcher final : public SessionEnd {
    Q_OBJECT

public:
    /// Installs the signal handlers; only one watcher may exist at a time.
    explicit SessionEndWatcher(QObject* parent = nullptr);
    /// Restores the default signal dispositions.
    ~SessionEndWatcher() override;

private:
    void readSignal();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace vecernice
