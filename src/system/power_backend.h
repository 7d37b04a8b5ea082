#pragma once

namespace vecernice {

/// How the power service answered a request.
enum class PowerAnswer {
    Accepted, ///< the service took the request
    Refused,  ///< the service answered with an error
    NoAnswer, ///< no bus, no service, or no reply within the time limit
};

/// The operating system's power and session service, one request per method.
/// Every request is non-interactive and returns within a bounded time.
class PowerBackend {
public:
    virtual ~PowerBackend() = default;

    /// True when the service is running or can be started on demand.
    [[nodiscard]] virtual bool ServiceReachable() = 0;
    /// Suspends to memory; returns once the service has answered.
    virtual PowerAnswer Suspend() = 0;
    /// Suspends to disk; returns once the service has answered.
    virtual PowerAnswer Hibernate() = 0;
    /// Restarts the computer.
    virtual PowerAnswer Reboot() = 0;
    /// Switches the computer off.
    virtual PowerAnswer PowerOff() = 0;
    /// Ends the login session this process runs in, or all of the user's
    /// sessions when the process belongs to none.
    virtual PowerAnswer TerminateOwnSession() = 0;
};

} // namespace vecernice
