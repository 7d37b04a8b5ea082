// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/late_power_action.h"

#include <cstdint>
#include <string>

namespace vecernice {

/// The box that tells that the power service refused the action of `kind` or
/// never answered: the action, then the service's reason in Czech, found by
/// its D-Bus error name; for an error without a Czech sentence, the
/// service's own message.
[[nodiscard]] PowerNotice RefusalNoticeFor(std::int32_t kind, const std::string& errorName,
                                           const std::string& errorText);

} // namespace vecernice
