// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace vecernice {

/// Installs Qt's own Czech translation (qtbase_cs.qm from Qt's translations
/// folder) on the application, so standard buttons read "Ano", "Ne", "OK".
/// Returns false when the file cannot be loaded; the program then shows Qt's
/// built-in English texts.
[[nodiscard]] bool InstallQtTranslation(QCoreApplication& app);

} // namespace vecernice
