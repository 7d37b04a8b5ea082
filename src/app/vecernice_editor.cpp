// SPDX-License-Identifier: GPL-3.0-or-later
// The alarm editor's controls wired to the editor's rules.
#include "vecernice.h"

#include "ui_vecernice.h"

#include "alarm/vocabulary.h"
#include "app/qt_numeric_field.h"
#include "app/sound_file_dialog.h"
#include "app/text.h"
#include "editor/field_rules.h"
#include "editor/option_rules.h"
#include "storage/colour_scheme.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

using vecernice::FieldId;

namespace {

/// A drop-down list gets the captions of its table, in table order, and
/// shows its designed item.
template <typename Table>
void FillList(QComboBox* list, const Table& table, int designedItem) {
    for (const auto& row : table)
        list->addItem(FromView(row.Caption));
    list->setCurrentIndex(designedItem);
}

} // namespace

void TForm1::SetupEditor() {
    // The lists come from the core's tables, before their handlers are connected.
    FillList(ui->ComboBox1, vecernice::AlarmModeTable, vecernice::DesignMode);
    FillList(ui->ComboBox2, vecernice::EventKindTable, vecernice::DesignEvent);
    FillList(ui->ComboBox3, vecernice::LeadUnitTable, vecernice::DesignLeadUnit);
    FillList(ui->ComboBox4, vecernice::ColourSchemeTable, vecernice::DesignScheme);

    const std::array<std::pair<QLineEdit*, vecernice::UpDown*>, 7> pairs = {{
        {ui->Edit1, ui->UpDown1},
        {ui->Edit2, ui->UpDown2},
        {ui->Edit3, ui->UpDown3},
        {ui->Edit4, ui->UpDown4},
        {ui->Edit5, ui->UpDown5},
        {ui->Edit6, ui->UpDown6},
        {ui->Edit8, ui->UpDown7},
    }};
    for (std::size_t i = 0; i < pairs.size(); ++i)
        fields_[i] = new vecernice::QtNumericField(vecernice::FieldTable[i].Id, pairs[i].first,
                                                   pairs[i].second, this);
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
    installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6, ui->Edit7, ui->Edit8,
             ui->Edit9, ui->Edit10, ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4})
        w->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && vecernice::MovesFocusToNext('\r')) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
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
    vecernice::SoundFileDialog::Choose(this,
                                       [target](const QString& path) { target->setText(path); });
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
