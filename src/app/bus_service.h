// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/bus_names.h"
#include "common/clock.h"

#include <QDBusContext>
#include <QObject>

namespace vecernice {

class StartCommands;

/// The program on the session bus: org.freedesktop.Application and
/// cz.vecernice.Vecernice.CommandLine on one object, answered by the start
/// commands. The call being answered is the object's context, not its adaptors'.
class BusService final : public QObject, public QDBusContext {
    Q_OBJECT

public:
    BusService(StartCommands& commands, const Clock& clock);

    enum class Claim {
        Owned, ///< the name is ours: this is the session's program
        Taken, ///< another program holds it: hand the request over
        NoBus, ///< no session bus: the program runs alone
    };
    /// Exports the object and asks for the well-known name, without queueing.
    [[nodiscard]] Claim ClaimName();

    StartCommands& commands;
    const Clock& clock;
};

} // namespace vecernice
