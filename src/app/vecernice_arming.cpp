// SPDX-License-Identifier: GPL-3.0-or-later
// "Aktivovat": the editor's fields, as the arming check takes them.
#include "vecernice.h"

#include "ui_vecernice.h"

#include "alarm/arming.h"

namespace {

std::string S(const QLineEdit* edit) {
    return edit->text().toStdString();
}

} // namespace

void TForm1::BitBtn1Click() {
    vecernice::ArmingFields fields;
    fields.Edit1 = S(ui->Edit1);
    fields.Edit2 = S(ui->Edit2);
    fields.Edit3 = S(ui->Edit3);
    fields.Edit4 = S(ui->Edit4);
    fields.Edit5 = S(ui->Edit5);
    fields.Edit6 = S(ui->Edit6);
    fields.ComboBox1 = ui->ComboBox1->currentIndex();
    fields.ComboBox2 = ui->ComboBox2->currentIndex();
    fields.Edit7 = S(ui->Edit7);
    fields.Edit7Enabled = ui->Edit7->isEnabled();
    fields.CheckBox2 = ui->CheckBox2->isChecked();
    fields.Edit8 = S(ui->Edit8);
    fields.ComboBox3 = ui->ComboBox3->currentIndex();
    fields.CheckBox3 = ui->CheckBox3->isChecked();
    fields.Edit9 = S(ui->Edit9);
    fields.CheckBox4 = ui->CheckBox4->isChecked();
    fields.Edit10 = S(ui->Edit10);

    Q_EMIT armRequested(fields);
}
