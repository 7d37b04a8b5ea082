// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vecernice {

class NumericField;

/// ComboBox1Change: the date block (Label7..Label10, Edit4..Edit6,
/// UpDown4..UpDown6) is enabled only for "V určitou dobu (budík)".
[[nodiscard]] bool DateBlockEnabled(int modeIndex);

/// ComboBox2Click: the message block (Label16, Edit7) is enabled only for
/// "Zpráva"; its text stays either way.
[[nodiscard]] bool MessageBlockEnabled(int eventIndex);

/// CheckBox2Click: Edit8, UpDown7, ComboBox3 and Label13 follow the tick.
[[nodiscard]] bool LeadBlockEnabled(bool warningTicked);

/// CheckBox3Click, CheckBox4Click: the path field and its "Hledat" button
/// follow the tick; the path text stays.
[[nodiscard]] bool SoundControlsEnabled(bool soundTicked);

/// The lead spinner's Max for a unit, from the lead-unit table: 24 for
/// "hodin", 60 for "sekund" and "minut" and for an index outside the list.
[[nodiscard]] int LeadMaxForUnit(int unitIndex);

/// ComboBox3Click: sets the lead spinner's Max for the unit; with "hodin" a
/// lead number above 24 becomes "23" (24 itself stays). A lead field that is
/// empty or not a number is left as it is. Other units leave the text. The
/// numbers and which unit lowers the lead come from the lead-unit table.
void LeadUnitChosen(int unitIndex, NumericField& lead);

} // namespace vecernice
