// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/late_power_action.h"
#include "alarm/vocabulary.h"

#include <cstdint>
#include <string>

namespace vecernice {

/// The box that tells that the power service refused the action of `kind` or
/// never answered: the action, then the reason in Czech; for a reason without
/// a Czech sentence, the service's own message `text`.
[[nodiscard]] PowerNotice RefusalNoticeFor(std::int32_t kind, PowerRefusal reason,
                                           const std::string& text);

} // namespace vecernice
