// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vecernice {

/// What screen readers need of the program's controls beyond Qt's own
/// interfaces: edits that are spin buttons and, under Qt 6.4, the text of
/// one-line edits and the value of drop-down lists. Once, before the first
/// window's controls are made; later calls do nothing.
void InstallScreenReaderSupport();

} // namespace vecernice
