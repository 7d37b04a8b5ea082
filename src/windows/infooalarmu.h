// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TForm5;
}

namespace vecernice {

/// The alarm-info window `Form5`: remaining time and event kind; modeless, resizable.
class TForm5 final : public QWidget {
    Q_OBJECT

public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

    /// Sets the "Za" field `Edit1`.
    void SetRemaining(const QString& text);
    /// Sets the "Co" field `Edit2`.
    void SetEvent(const QString& text);

    /// Shows the window without making it modal and brings it to the front.
    void ShowInFront();

    /// "Zavřít": hides the window.
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TForm5> ui;
    QString remaining_;
    QString event_;
};

} // namespace vecernice
