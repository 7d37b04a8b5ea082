// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QLabel>
#include <QString>

namespace vecernice::testing {

/// The text a label shows, as Qt reads it out to assistive technology: markup
/// taken as rich text is gone from it, a plain text is the text itself.
inline QString ShownText(QLabel* label) {
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(label);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<no label>");
}

/// Texts that Qt would take as markup if it were let to guess.
inline const QStringList MarkupLookingTexts{
    QStringLiteral("/home/u/<b>budik</b>.mp3"),
    QStringLiteral("a&lt;b.mp3"),
    QStringLiteral("<i>Vstávej</i> & pak <br>snídaně"),
};

} // namespace vecernice::testing
