// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/power_refusal.h"

#include "alarm/vocabulary.h"

#include <cstddef>
#include <cstdint>

namespace vecernice {

namespace {

std::string ReasonOf(PowerRefusal reason, const std::string& text) {
    const PowerRefusalRow* row = RowOf(PowerRefusalTable, static_cast<std::int64_t>(reason));
    if (row && !row->Sentence.empty() && reason != PowerRefusal::Other)
        return std::string(row->Sentence);
    // The service's own words, after "Systém žádost odmítl: ".
    std::string told(PowerRefusalTable[static_cast<std::size_t>(PowerRefusal::Other)].Sentence);
    if (text.empty())
        return told.substr(0, told.size() - 2) + '.';
    told += text;
    if (told.back() != '.')
        told += '.';
    return told;
}

} // namespace

PowerNotice RefusalNoticeFor(std::int32_t kind, PowerRefusal reason, const std::string& text) {
    const std::string subject = PowerActionSubject(kind);
    return {subject + std::string(RequestFailedTail) + ' ' + ReasonOf(reason, text), subject};
}

} // namespace vecernice
