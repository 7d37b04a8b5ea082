// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace vecernice {

/// Short texts of the program's own for screen readers: a notification that
/// a reader reads as its focus, where it stays until something else takes the
/// focus. Nothing is shown on the screen, and the keyboard focus stays where
/// it is.
class ScreenReaderNotice final : public QObject {
    Q_OBJECT

public:
    explicit ScreenReaderNotice(QObject* parent = nullptr);
    ~ScreenReaderNotice() override;

    /// Says `text` once `window` no longer has the focus, at once if it has
    /// none: a reader stops speaking as the window it reads loses the focus.
    /// Nothing is said when another window of the program's takes the focus.
    void SayWhenLeft(const QWidget& window, const QString& text);

private:
    void Say(const QString& text);

    /// A window of the program's that is never shown, made at the first
    /// text: a reader finds it among the program's windows.
    std::unique_ptr<QWidget> notice_;
    QMetaObject::Connection waiting_;
};

} // namespace vecernice
