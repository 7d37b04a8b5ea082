// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_info.h"
#include "storage/colour.h"
#include "windows/lazy_window.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace vecernice {

class ProgramModality;
class ShownWindows;
class TForm2;
class TForm3;
class TForm4;
class TForm5;

/// The warning dialog, the message window, About and the alarm-information
/// window: each made when first needed, in the colour of the scheme, and
/// shown with what it is given.
class SecondaryWindows final {
public:
    /// What the windows' buttons and showings ask for.
    struct Handlers {
        std::function<void()> cancelRequested; ///< "Zrušit" in the warning dialog
        std::function<void()> warningShowing;  ///< the warning dialog shows
        std::function<void()> messageClosing;  ///< the message window closes
    };

    /// `context` outlives the windows' connections; `colour` is read whenever
    /// a window is coloured. The windows open through `modality` and are
    /// followed by `shown` once made; both outlive this object.
    SecondaryWindows(QObject& context, ProgramModality& modality, ShownWindows& shown,
                     Handlers handlers, const Colour& colour);
    ~SecondaryWindows();

    /// The warning dialog, made now if it was not yet (boxes stand over it).
    [[nodiscard]] TForm2& WarningDialog();
    /// The countdown to the warning dialog and the alarm-info fields to their
    /// window, where these are made.
    void ShowCountdown(const QString& countdown, const AlarmInfoFields& info);
    /// Lays the warning dialog out for `line` (nothing: the line it has) and
    /// opens it, modal to the program's other windows.
    void OpenWarningDialog(const std::optional<QString>& line);
    /// Takes the warning dialog off the screen; runs no event loop.
    void CloseWarningDialog();
    [[nodiscard]] bool WarningDialogShown() const;
    /// The cancel question is answered: "Zrušit" keeps the dialog under it
    /// until now.
    void CancelAnswered();
    void ShowMessage(const QString& text);
    /// Fills the alarm-info window, then shows it in front.
    void ShowAlarmInfo(const AlarmInfoFields& info);
    void HideAlarmInfo();
    void OpenAbout();
    /// Colours `window` with the scheme.
    void ApplyColour(QWidget* window) const;
    /// Colours the windows made so far; the others take it when made.
    void ApplyColourToMade() const;

private:
    QObject& context_;
    ProgramModality& modality_;
    const Handlers handlers_;
    const Colour& colour_;
    QString countdown_;
    LazyWindow<TForm3> form3_;
    LazyWindow<TForm2> form2_;
    LazyWindow<TForm4> form4_;
    LazyWindow<TForm5> form5_;
};

} // namespace vecernice
