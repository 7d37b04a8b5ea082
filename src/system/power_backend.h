// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace vecernice {

/// How the power service answered a request.
enum class PowerAnswer {
    Accepted, ///< the service took the request
    Refused,  ///< the service answered with an error
    NoAnswer, ///< no bus, no service, or no reply within the time limit
};

/// Receives the answer to one request.
using PowerReply = std::function<void(PowerAnswer)>;

/// The operating system's power and session service, one request per method.
/// Every method returns at once; its callback runs later, on the caller's
/// thread, exactly once, within a bounded time. Requests are non-interactive.
class PowerBackend {
public:
    virtual ~PowerBackend() = default;

    /// Whether the service is running or can be started on demand.
    virtual void ServiceReachable(std::function<void(bool)> done) = 0;
    /// Suspends to memory.
    virtual void Suspend(PowerReply done) = 0;
    /// Suspends to disk.
    virtual void Hibernate(PowerReply done) = 0;
    /// Restarts the computer.
    virtual void Reboot(PowerReply done) = 0;
    /// Switches the computer off.
    virtual void PowerOff(PowerReply done) = 0;
    /// Ends the login session this process runs in, or all of the user's
    /// sessions when the process belongs to none.
    virtual void TerminateOwnSession(PowerReply done) = 0;
};

} // namespace vecernice
