#include "editor/option_rules.h"

#include "alarm/vocabulary.h"
#include "common/numbers.h"
#include "editor/numeric_field.h"

namespace vecernice {

namespace {

constexpr int HoursLeadMax = 24;
constexpr int SecondsMinutesLeadMax = 60;

} // namespace

bool DateBlockEnabled(int modeIndex) {
    return modeIndex == amAtTime;
}

bool MessageBlockEnabled(int eventIndex) {
    return eventIndex == aeMessage;
}

bool LeadBlockEnabled(bool warningTicked) {
    return warningTicked;
}

bool SoundControlsEnabled(bool soundTicked) {
    return soundTicked;
}

int LeadMaxForUnit(int unitIndex) {
    return unitIndex == luHours ? HoursLeadMax : SecondsMinutesLeadMax;
}

void LeadUnitChosen(int unitIndex, NumericField& lead) {
    lead.SetMax(LeadMaxForUnit(unitIndex));
    if (unitIndex != luHours)
        return;
    // An empty lead is allowed and stays; 24 stays for arming to refuse.
    const auto number = StrToInt(lead.Text());
    if (number && *number > HoursLeadMax)
        lead.SetText(IntToStr(HoursLeadMax - 1));
}

} // namespace vecernice
