// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/instance/single_program.h"

namespace vecernice {

/// The hand-over over the session bus, to the program that holds BusName.
/// Needs no Qt and no display, so that a second start ends quickly. No
/// session bus is no running program.
class BusHandOver final : public ProgramHandOver {
public:
    [[nodiscard]] std::optional<int> HandOver(const CommandLine& line) override;
};

} // namespace vecernice
