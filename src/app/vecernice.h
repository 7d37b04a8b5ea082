// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/name_list.h"
#include "common/clock.h"
#include "editor/field_table.h"
#include "storage/colour.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace Ui {
class TForm1;
}
namespace vecernice {
class ClockDisplay;
class NumericField;
class QtNumericField;
struct ArmingFields;
} // namespace vecernice

/// The main window "Vecernice": the alarm editor and the clock and name-day
/// display. What it cannot do itself (arming, ending the program, saving,
/// the colour of every window) it asks for through its signals; the program's
/// controller answers them.
class TForm1 final : public QWidget {
    Q_OBJECT

public:
    /// FormCreate: builds the window from its form and draws the clock line.
    /// `programFolder` holds names.dat and ReadMe.txt.
    TForm1(const vecernice::Clock& clock, std::string programFolder, QWidget* parent = nullptr);
    ~TForm1() override;

    /// Whether the first-show work is still to be done (the tag of "Konec").
    [[nodiscard]] bool FirstShowPending() const;

    // Handlers of the window and its buttons.
    void FormShow();
    void FormClose();
    [[nodiscard]] bool FormCloseQuery();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    /// Rewrites the clock and date line and the name-day banner; every second
    /// while the window is shown, as the second begins.
    void UpdateClockLine();
    /// Shows the scheme of `colour` in the colour list, if it has one.
    void SelectScheme(vecernice::Colour colour);

    /// Takes the path of the sound file chosen.
    using SoundFileChosen = std::function<void(const QString& path)>;

Q_SIGNALS:
    /// The first show begins: the saved alarm and the colour scheme are wanted.
    void firstShowing();
    /// The window has been drawn for the first time.
    void firstPainted();
    /// "Aktivovat" with the editor's fields.
    void armRequested(const vecernice::ArmingFields& fields);
    /// "Konec": save and end the program.
    void exitRequested();
    /// FormClose: the alarm and the colour scheme are to be saved.
    void saveRequested();
    /// The window accepted its close event and is gone from the screen.
    void closed();
    /// A colour was chosen in the colour list.
    void colourChosen(vecernice::Colour colour);
    /// The user minimised the window, or restored it from minimised.
    void minimised();
    void restored();
    /// "Hledat": a sound file is to be chosen; `chosen` takes its path.
    void soundFileRequested(const SoundFileChosen& chosen);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SetupEditor();
    void FillEditorWithNow();
    [[nodiscard]] vecernice::NumericField& Field(vecernice::FieldId id);

    void ComboBox1Change();
    void ComboBox2Click();
    void CheckBox2Click();
    void ComboBox3Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void ComboBox4Click();
    void BrowseSound(class QLineEdit* target);

    const std::unique_ptr<Ui::TForm1> ui;
    const vecernice::Clock& clock_;
    const std::string programFolder_;
    vecernice::NameList ListBox1; // lines of names.dat
    std::array<vecernice::QtNumericField*, 7> fields_{};
    vecernice::ClockDisplay* clockDisplay_ = nullptr; // made with the labels
    bool firstPaintReported_ = false;
};
