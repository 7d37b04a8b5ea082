// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/vocabulary.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace vecernice {

/// How the power service answered a request.
enum class PowerAnswer {
    Accepted, ///< the service took the request
    Refused,  ///< the service answered with an error
    NoAnswer, ///< no bus, no service, or no reply within the time limit
};

/// The answer to one request, with why it was not carried out.
struct PowerOutcome {
    // Implicit: a plain answer is an outcome without a reason.
    PowerOutcome(PowerAnswer answer, PowerRefusal reason = PowerRefusal::None,
                 std::string text = {})
        : Answer(answer)
        , Reason(reason)
        , Text(std::move(text)) {}

    PowerAnswer Answer;
    PowerRefusal Reason; ///< None when accepted
    std::string Text;    ///< the service's own message, in its language, when it gave one
};

/// Receives the answer to one request.
using PowerReply = std::function<void(const PowerOutcome&)>;

/// A lock that the service honours while it exists; destroying it lets go.
class SleepLock {
public:
    virtual ~SleepLock() = default;
};

/// Receives a lock, or nothing when the service refused or is not there.
using LockReply = std::function<void(std::unique_ptr<SleepLock>)>;

/// The operating system's power and session service, one request per method.
/// Every method returns at once; its callback runs later, on the caller's
/// thread, exactly once, within a bounded time. A request that the service
/// would let a present user authorise is asked again, interactively.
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

    /// Keeps the service's own idle action (sleep after a time without input)
    /// away while the lock lives; a suspend that anyone asks for still goes
    /// through. `done` may never run. This default: a service without such locks.
    virtual void InhibitIdle(const std::string& who, const std::string& why, LockReply done) {
        (void)who;
        (void)why;
        (void)done;
    }
    /// Has a sleep wait, a few seconds at most, until the lock is let go, so
    /// that the program hears of it before it happens; never refuses it.
    /// `done` may never run. This default: a service without such locks.
    virtual void DelaySleep(const std::string& who, const std::string& why, LockReply done) {
        (void)who;
        (void)why;
        (void)done;
    }
    /// Calls `changed(true)` each time the computer is about to sleep and
    /// `changed(false)` each time it has come back, from now on. This
    /// default: a service that does not tell.
    virtual void WatchSleep(std::function<void(bool goingToSleep)> changed) { (void)changed; }
};

} // namespace vecernice
