// SPDX-License-Identifier: GPL-3.0-or-later
// The alarm editor's controls wired to the editor's rules.
#include "vecernice.h"

#include "ui_vecernice.h"

#include "app/editor_setup.h"
#include "app/qt_numeric_field.h"
#include "editor/option_rules.h"
#include "storage/colour_scheme.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

using vecernice::FieldId;

void TForm1::SetupEditor() {
    // The lists come from the core's tables, before their handlers are connected.
    vecernice::FillEditorLists(ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4);
    fields_ = vecernice::MakeNumericFields({{{ui->Edit1, ui->UpDown1},
                                             {ui->Edit2, ui->UpDown2},
                                             {ui->Edit3, ui->UpDown3},
                                             {ui->Edit4, ui->UpDown4},
                                             {ui->Edit5, ui->UpDown5},
                                             {ui->Edit6, ui->UpDown6},
                                             {ui->Edit8, ui->UpDown7}}},
                                           this);
    // The lead spinner's range for the unit the list shows.
    Field(FieldId::Edit8).SetMax(vecernice::LeadMaxForUnit(ui->ComboBox3->currentIndex()));

    connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox1Change);
    connect(ui->ComboBox2, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox2Click);
    connect(ui->CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    connect(ui->ComboBox3, &QComboBox::activated, this, &TForm1::ComboBox3Click);
    connect(ui->CheckBox3, &QCheckBox::toggled, this, &TForm1::CheckBox3Click);
    connect(ui->CheckBox4, &QCheckBox::toggled, this, &TForm1::CheckBox4Click);
    connect(ui->ComboBox4, &QComboBox::activated, this, &TForm1::ComboBox4Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, [this] { BrowseSound(ui->Edit9); });
    connect(ui->BitBtn5, &QPushButton::clicked, this, [this] { BrowseSound(ui->Edit10); });

    // FormKeyPress serves the window, its edits and its drop-down lists.
    new vecernice::EnterMovesFocus([this] { focusNextChild(); },
                                   {this, ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5,
                                    ui->Edit6, ui->Edit7, ui->Edit8, ui->Edit9, ui->Edit10,
                                    ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4},
                                   this);
}

vecernice::NumericField& TForm1::Field(FieldId id) {
    return *fields_[static_cast<std::size_t>(id)];
}

void TForm1::ComboBox1Change() {
    const bool enabled = vecernice::DateBlockEnabled(ui->ComboBox1->currentIndex());
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Label7, ui->Label8, ui->Label9,
                                                      ui->Label10, ui->Edit4, ui->Edit5, ui->Edit6,
                                                      ui->UpDown4, ui->UpDown5, ui->UpDown6})
        w->setEnabled(enabled);
}

void TForm1::ComboBox2Click() {
    const bool enabled = vecernice::MessageBlockEnabled(ui->ComboBox2->currentIndex());
    ui->Label16->setEnabled(enabled);
    ui->Edit7->setEnabled(enabled);
}

void TForm1::CheckBox2Click() {
    const bool enabled = vecernice::LeadBlockEnabled(ui->CheckBox2->isChecked());
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->Edit8, ui->UpDown7, ui->ComboBox3, ui->Label13})
        w->setEnabled(enabled);
}

void TForm1::ComboBox3Click() {
    vecernice::LeadUnitChosen(ui->ComboBox3->currentIndex(), Field(FieldId::Edit8));
}

void TForm1::CheckBox3Click() {
    const bool enabled = vecernice::SoundControlsEnabled(ui->CheckBox3->isChecked());
    ui->Edit9->setEnabled(enabled);
    ui->BitBtn4->setEnabled(enabled);
}

void TForm1::CheckBox4Click() {
    const bool enabled = vecernice::SoundControlsEnabled(ui->CheckBox4->isChecked());
    ui->Edit10->setEnabled(enabled);
    ui->BitBtn5->setEnabled(enabled);
}

void TForm1::BrowseSound(QLineEdit* target) {
    Q_EMIT soundFileRequested([target = QPointer<QLineEdit>(target)](const QString& path) {
        if (target)
            target->setText(path);
    });
}

void TForm1::SelectScheme(vecernice::Colour colour) {
    if (const auto item = vecernice::SelectSchemeEntry(colour)) {
        const QSignalBlocker quiet(ui->ComboBox4);
        ui->ComboBox4->setCurrentIndex(*item);
    }
}

void TForm1::ComboBox4Click() {
    if (const auto colour = vecernice::ComboBox4ClickColour(ui->ComboBox4->currentIndex()))
        Q_EMIT colourChosen(*colour);
}
