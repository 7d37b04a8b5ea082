// The saved alarm and the colour scheme: first-show restore and the close handling.
#include "vecernice.h"

#include "ui_vecernice.h"

#include "app/text.h"
#include "common/paths.h"
#include "storage/colour_scheme.h"
#include "storage/saved_alarm.h"
#include "windows/infooalarmu.h"
#include "windows/oaplikaci.h"
#include "windows/upozorneni.h"
#include "windows/window_look.h"
#include "windows/zprava.h"

namespace {

QColor Shade(vecernice::Colour colour) {
    if (!colour.IsSystem())
        return QColor(colour.Red(), colour.Green(), colour.Blue());
    return vecernice::SystemColourShade(colour.SystemId());
}

} // namespace

void TForm1::RestoreSavedAlarm() {
    const auto item =
        vecernice::RestoreAlarm(alarm_, vecernice::ConfigFolder(), vecernice::UserName(), clock_);
    if (item != vecernice::CancelItem::Leave)
        SetCancelItemVisible(item == vecernice::CancelItem::Show);
}

void TForm1::FormClose() {
    // The alarm first, then the colour scheme; a failed alarm save is reported
    // and does not keep the scheme from being saved.
    const std::string folder = vecernice::ConfigFolder();
    // The failures are reported once the close is over (ReportCloseFailures).
    if (const auto failure = vecernice::SaveAlarm(alarm_, folder, vecernice::UserName()))
        closeFailures_.append(Q(*failure));
    if (vecernice::SaveColourScheme(colour_, folder) == vecernice::WriteOutcome::WriteFailed)
        closeFailures_.append(QStringLiteral("Cannot create file \"%1\".")
                                  .arg(Q(folder + "/" + vecernice::ColourFileName)));
}

void TForm1::LoadScheme() {
    SetColour(vecernice::LoadColourScheme(vecernice::ConfigFolder(), colour_));
}

void TForm1::SelectScheme() {
    if (const auto item = vecernice::SelectSchemeEntry(colour_)) {
        const QSignalBlocker quiet(ui->ComboBox4);
        ui->ComboBox4->setCurrentIndex(*item);
    }
}

void TForm1::ComboBox4Click() {
    if (const auto colour = vecernice::ComboBox4ClickColour(ui->ComboBox4->currentIndex()))
        SetColour(*colour);
}

void TForm1::SetColour(vecernice::Colour colour) {
    colour_ = colour;
    vecernice::ApplyWindowColour(this, Shade(colour_));
    ApplySchemeColour();
}

void TForm1::ApplySchemeColour() {
    // Windows not made yet take the colour when they are.
    for (QWidget* window : std::initializer_list<QWidget*>{form2_.IfMade(), form3_.IfMade(),
                                                           form4_.IfMade(), form5_.IfMade()})
        if (window)
            ApplySchemeColour(window);
}

void TForm1::ApplySchemeColour(QWidget* window) const {
    vecernice::ApplyWindowColour(window, Shade(colour_));
}
