// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

namespace Ui {
class TForm2;
}

namespace vecernice {

/// The warning dialog `Form2`: shown when the alarm tick finds the warning
/// due, modal to the program's other windows, with the countdown it is given
/// and a button that cancels the alarm.
class TForm2 final : public QDialog {
    Q_OBJECT

public:
    /// The result of "Zrušit" (the standard Abort result); "OK" and the close box give Accepted.
    static constexpr int AbortResult = 3;

    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    /// The countdown in `Label2`, as the tray shows it; sized to its text.
    void SetCountdown(const QString& text);

    /// Sets the warning sentence in `Label1` (nothing: keeps the one it has),
    /// sizes the label to it and lays the dialog out from its width: `Label5`,
    /// the dialog's width and the buttons centred under it. Re-centres the
    /// dialog.
    void SetWarningLine(const std::optional<QString>& line);
    /// "OK": closes the dialog; the alarm stays armed.
    void BitBtn1Click();
    /// "Zrušit": asks for the cancel command and stays shown under its
    /// question until CancelAnswered.
    void BitBtn2Click();
    /// The cancel question has been answered. When "Zrušit" asked it during
    /// this showing, closes with AbortResult whatever the answer (a yes has
    /// hidden the dialog already).
    void CancelAnswered();

Q_SIGNALS:
    /// On every showing by the program (the warning sound starts).
    void showing();
    /// "Zrušit" was pressed: the cancel command is wanted.
    void cancelRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    /// The warning line with the countdown in it, as a screen reader reads it.
    void TellSpokenLine();

    std::unique_ptr<Ui::TForm2> ui;
    /// "Zrušit" was pressed during this showing and its question is open.
    bool cancelAsked_ = false;
};

} // namespace vecernice
