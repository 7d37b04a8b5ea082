// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>

class QWidget;

namespace vecernice {

/// Short texts of the program's own for screen readers, which speak them as
/// a notification: nothing is shown on the screen and nothing takes the focus.
class ScreenReaderNotice final : public QObject {
    Q_OBJECT

public:
    explicit ScreenReaderNotice(QObject* parent = nullptr);
    ~ScreenReaderNotice() override;

    /// Says `text` once `window` no longer has the focus, at once if it has
    /// none: a reader stops speaking as the window it reads loses the focus.
    /// Nothing is said when another window of the program's takes the focus.
    void SayWhenLeft(const QWidget& window, const QString& text);

    /// The text said last, which a reader reads as the notification's name.
    [[nodiscard]] QString Text() const { return text_; }

private:
    void Say(const QString& text);

    QString text_;
    QMetaObject::Connection waiting_;
};

} // namespace vecernice
