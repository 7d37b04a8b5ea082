// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/power_refusal.h"

#include "alarm/vocabulary.h"

#include <array>
#include <string_view>
#include <utility>

namespace vecernice {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 17> Reasons = {{
    {"org.freedesktop.DBus.Error.AccessDenied", RefusedNotPermitted},
    {"org.freedesktop.DBus.Error.AuthFailed", RefusedNotPermitted},
    {"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired", RefusedNoPassword},
    {"org.freedesktop.login1.BlockedByInhibitorLock", RefusedBlocked},
    {"org.freedesktop.login1.OperationInProgress", RefusedBusy},
    {"org.freedesktop.login1.SleepVerbNotSupported", RefusedUnsupported},
    {"org.freedesktop.DBus.Error.NotSupported", RefusedUnsupported},
    {"org.freedesktop.login1.NoSuchSession", RefusedNoSession},
    {"org.freedesktop.login1.NoSessionForPID", RefusedNoSession},
    {"org.freedesktop.login1.NoSuchUser", RefusedNoSession},
    {"org.freedesktop.login1.NoUserForPID", RefusedNoSession},
    {"org.freedesktop.DBus.Error.NoReply", RefusedNoAnswer},
    {"org.freedesktop.DBus.Error.Timeout", RefusedNoAnswer},
    {"org.freedesktop.DBus.Error.TimedOut", RefusedNoAnswer},
    {"org.freedesktop.DBus.Error.ServiceUnknown", RefusedNoService},
    {"org.freedesktop.DBus.Error.NameHasNoOwner", RefusedNoService},
    {"org.freedesktop.DBus.Error.Disconnected", RefusedNoService},
}};

std::string ReasonOf(const std::string& errorName, const std::string& errorText) {
    for (const auto& [name, reason] : Reasons)
        if (name == errorName)
            return std::string(reason);
    const std::string& own = errorText.empty() ? errorName : errorText;
    std::string reason = std::string(RefusedOther) + own;
    if (!own.empty() && own.back() != '.')
        reason += '.';
    return reason;
}

} // namespace

PowerNotice RefusalNoticeFor(std::int32_t kind, const std::string& errorName,
                             const std::string& errorText) {
    const std::string subject = PowerActionSubject(kind);
    return {subject + std::string(RequestFailedTail) + ' ' + ReasonOf(errorName, errorText),
            subject};
}

} // namespace vecernice
