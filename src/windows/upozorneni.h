// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QTimer;
namespace Ui {
class TForm2;
}

namespace vecernice {

/// The warning dialog `Form2`: shown by the alarm tick before the alarm fires,
/// modal to the program's other windows, with a live countdown and a button
/// that cancels the alarm.
class TForm2 final : public QDialog {
    Q_OBJECT

public:
    /// The result of "Zrušit" (the standard Abort result); "OK" and the close box give Accepted.
    static constexpr int AbortResult = 3;

    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    /// Where the countdown comes from: read into `Label2` (the tray hint) when
    /// the dialog shows and every 500 ms while it is shown.
    void SetHintSource(std::function<QString()> source);

    /// Sets the warning sentence in `Label1`, sizes the label to it and returns its width in
    /// pixels.
    [[nodiscard]] int SetWarningLine(const QString& line);
    /// Applies the layout computed from that width: `Label5` width, dialog
    /// width, left edges of "OK" and "Zrušit". Re-centres the dialog.
    void ApplyLayout(int label5Width, int dialogWidth, int okLeft, int cancelLeft);

    /// One tick of `Timer1`: copies the hint into `Label2`.
    void Timer1Timer();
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
    std::unique_ptr<Ui::TForm2> ui;
    QTimer* const Timer1;
    std::function<QString()> m_hintSource;
    /// "Zrušit" was pressed during this showing and its question is open.
    bool m_cancelAsked = false;
};

} // namespace vecernice
