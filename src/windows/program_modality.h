// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace vecernice {

/// The program's own modality. A window opened with Open takes the input of
/// the program's other windows until it is hidden, as an application-modal
/// dialog would, except that the tray icon and its menu keep answering: the
/// tray is where the user cancels the alarm or ends the program, also while a
/// box is open. Nothing waits in a nested event loop: the caller goes on at
/// once and learns the outcome from the window's signals.
///
/// Modal windows stack: the one opened last takes the input, including from
/// the modal windows under it, until it is hidden. The gate is an event
/// filter on the application for as long as this object lives.
class ProgramModality final : public QObject {
    Q_OBJECT

public:
    explicit ProgramModality(QObject* parent = nullptr);
    ~ProgramModality() override;
    ProgramModality(const ProgramModality&) = delete;
    ProgramModality& operator=(const ProgramModality&) = delete;

    /// Shows `window` in front, taking the input of the program's other
    /// windows until it is hidden.
    void Open(QWidget* window);

Q_SIGNALS:
    /// A window was opened modally: it reports its own showing and hiding
    /// from here on to whoever follows the program's windows.
    void opened(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The modal window that takes the input now; null when none is open.
    [[nodiscard]] QWidget* Active();
    /// Whether the input of `window` is held back.
    [[nodiscard]] bool Blocks(const QWidget* window);
    bool Forget(const QWidget* window);

    std::vector<QPointer<QWidget>> open_; // oldest first
};

} // namespace vecernice
