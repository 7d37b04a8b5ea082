// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/instance/single_program.h"
#include "common/clock.h"
#include "platform/linux/bus_names.h"

#include <QDBusContext>
#include <QDBusPendingReply>
#include <QObject>

#include <optional>

namespace vecernice {

/// The program on the session bus: org.freedesktop.Application and
/// cz.vecernice.Vecernice.CommandLine on one object, answered by the start
/// commands. The call being answered is the object's context, not its adaptors'.
class BusService final : public QObject, public QDBusContext, public ProgramService {
    Q_OBJECT

public:
    explicit BusService(const Clock& clock);

    /// Exports the object and asks for the well-known name, without queueing
    /// and without waiting: the bus answers while the program is built.
    void RequestName() override;
    void Serve(ProgramCommands& commands) override { commands_ = &commands; }
    /// No session bus is NoBus: the program runs alone.
    [[nodiscard]] Claim NameClaim() override;

    /// For the adaptors: what answers the calls, and the time of the arming.
    [[nodiscard]] ProgramCommands& Commands() const { return *commands_; }
    const Clock& clock;

private:
    ProgramCommands* commands_ = nullptr;
    // Empty without a session bus or when the object could not be exported.
    std::optional<QDBusPendingReply<uint>> request_;
};

} // namespace vecernice
