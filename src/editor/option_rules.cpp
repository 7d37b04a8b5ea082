// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/option_rules.h"

#include "alarm/vocabulary.h"
#include "common/numbers.h"
#include "editor/numeric_field.h"

namespace vecernice {

bool DateBlockEnabled(int modeIndex) {
    return IsAtClockTime(modeIndex);
}

bool MessageBlockEnabled(int eventIndex) {
    return TakesMessageText(eventIndex);
}

bool LeadBlockEnabled(bool warningTicked) {
    return warningTicked;
}

bool SoundControlsEnabled(bool soundTicked) {
    return soundTicked;
}

int LeadMaxForUnit(int unitIndex) {
    return LeadUnitOf(unitIndex).SpinnerMax;
}

void LeadUnitChosen(int unitIndex, NumericField& lead) {
    const LeadUnitRow& unit = LeadUnitOf(unitIndex);
    lead.SetMax(unit.SpinnerMax);
    if (!unit.LowersLeadWhenChosen)
        return;
    // An empty lead is allowed and stays; the Max itself stays for arming to refuse.
    const auto number = StrToInt(lead.Text());
    if (number && *number > unit.SpinnerMax)
        lead.SetText(IntToStr(unit.LargestCount));
}

} // namespace vecernice
