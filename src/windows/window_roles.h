// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace vecernice {

/// The accessible interface of a top-level window made from a plain QWidget:
/// the role of a window (a frame, or a dialog for a dialog frame) in place of
/// the filler role Qt gives every plain widget, so that a screen reader
/// announces the window by its title. Null for everything else, which Qt's
/// own interfaces serve (QDialog and QMessageBox already have a window's
/// role). Installed as an accessibility factory when the application starts,
/// before any window is made.
[[nodiscard]] QAccessibleInterface* WindowRoleFactory(const QString& className, QObject* object);

} // namespace vecernice
