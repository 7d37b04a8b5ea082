// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

namespace vecernice::testing {

/// The text a label shows, as Qt reads it out to assistive technology: markup
/// taken as rich text is gone from it, a plain text is the text itself.
inline QString ShownText(QLabel* label) {
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(label);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<no label>");
}

/// The text of the control `name` in `window`, a field or a memo, as it
/// stands in the control.
inline QString FieldText(const QWidget& window, const char* name) {
    if (const auto* edit = window.findChild<QLineEdit*>(QLatin1String(name)))
        return edit->text();
    if (const auto* memo = window.findChild<QPlainTextEdit*>(QLatin1String(name)))
        return memo->toPlainText();
    return QStringLiteral("<no field %1>").arg(QLatin1String(name));
}

/// Texts that Qt would take as markup if it were let to guess.
inline const QStringList MarkupLookingTexts{
    QStringLiteral("/home/u/<b>budik</b>.mp3"),
    QStringLiteral("a&lt;b.mp3"),
    QStringLiteral("<i>Vstávej</i> & pak <br>snídaně"),
};

} // namespace vecernice::testing
