// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vecernice {

bool InstallQtTranslation(QCoreApplication& app) {
    // The user interface is Czech whatever the session's locale, so the
    // standard buttons must be too.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_cs"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace vecernice
