// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TForm3;
}

namespace vecernice {

/// The message window `Form3`: shows a message alarm's text; modeless. Closing
/// it (OK or the close box) silences the alarm sound and hides it.
class TForm3 final : public QWidget {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    /// Replaces the text and shows the window, or brings it to the front when already open.
    void ShowMessage(const QString& text);

    /// "OK": closes the window.
    void BitBtn1Click();

Q_SIGNALS:
    /// On every closing, by "OK" or the close box (the alarm sound stops).
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::TForm3> ui;
};

} // namespace vecernice
