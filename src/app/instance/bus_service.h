// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/instance/bus_names.h"
#include "common/clock.h"

#include <QDBusContext>
#include <QDBusPendingReply>
#include <QObject>

#include <optional>

namespace vecernice {

class StartCommands;

/// The program on the session bus: org.freedesktop.Application and
/// cz.vecernice.Vecernice.CommandLine on one object, answered by the start
/// commands. The call being answered is the object's context, not its adaptors'.
class BusService final : public QObject, public QDBusContext {
    Q_OBJECT

public:
    explicit BusService(const Clock& clock);

    enum class Claim {
        Owned, ///< the name is ours: this is the session's program
        Taken, ///< another program holds it: hand the request over
        NoBus, ///< no session bus: the program runs alone
    };
    /// Exports the object and asks for the well-known name, without queueing
    /// and without waiting: the bus answers while the program is built.
    void RequestName();
    /// The commands that answer the calls. Calls are answered from the event
    /// loop, so they are given before it runs; until then calls wait.
    void Serve(StartCommands& commands) { commands_ = &commands; }
    /// The answer to RequestName(), waited for when it has not come yet.
    [[nodiscard]] Claim NameClaim();

    /// For the adaptors: what answers the calls, and the time of the arming.
    [[nodiscard]] StartCommands& Commands() const { return *commands_; }
    const Clock& clock;

private:
    StartCommands* commands_ = nullptr;
    // Empty without a session bus or when the object could not be exported.
    std::optional<QDBusPendingReply<uint>> request_;
};

} // namespace vecernice
