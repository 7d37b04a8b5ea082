// SPDX-License-Identifier: GPL-3.0-or-later
// Sequences of editor events on the seven numeric fields and their spinners:
// every change rule settles (no endless nesting), the six alarm fields never
// stay empty, and every spinner stays within its range.
//
// Each input line is one event: a field digit '0'..'6' (Edit1..Edit6, Edit8),
// an operation letter, then its argument:
//   t<text>  the field's text becomes <text> (a paste or a programmatic set)
//   k<char>  one key typed at the end      b  backspace
//   u / d    a click on the spinner's up or down arrow
//   x        the field loses the focus     p<n>  the spinner is set to n
//   h<n>     the lead unit n is chosen (acts on Edit8)
#include "../support/field_model.h"
#include "editor/field_rules.h"
#include "editor/option_rules.h"
#include "fuzz_check.h"
#include "fuzz_lines.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

using namespace vecernice;
using vecernice::fuzz::FuzzLines;

namespace {

constexpr std::array<FieldId, 7> Ids = {FieldId::Edit1, FieldId::Edit2, FieldId::Edit3,
                                        FieldId::Edit4, FieldId::Edit5, FieldId::Edit6,
                                        FieldId::Edit8};

void Apply(const std::string& event, std::array<FieldModel, 7>& fields, long long number) {
    if (event.size() < 2)
        return;
    const std::size_t which = static_cast<unsigned char>(event[0]) % fields.size();
    FieldModel& field = fields[which];
    const FieldId id = Ids[which];
    const std::string arg = event.substr(2);
    switch (event[1]) {
    case 't':
        field.SetText(arg);
        break;
    case 'k':
        field.SetText(field.Text() + arg.substr(0, 1));
        break;
    case 'b':
        if (!field.Text().empty())
            field.SetText(field.Text().substr(0, field.Text().size() - 1));
        break;
    case 'u':
        ClickSpinner(id, field, SpinStep::Up);
        break;
    case 'd':
        ClickSpinner(id, field, SpinStep::Down);
        break;
    case 'x':
        FieldExited(id, field);
        break;
    case 'p':
        field.SetPosition(static_cast<int>(number));
        break;
    case 'h':
        LeadUnitChosen(static_cast<int>(number % 4), fields[6]);
        break;
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzLines in(data, size);
    std::array<FieldModel, 7> fields = {FieldModel(Ids[0]), FieldModel(Ids[1]), FieldModel(Ids[2]),
                                        FieldModel(Ids[3]), FieldModel(Ids[4]), FieldModel(Ids[5]),
                                        FieldModel(Ids[6])};
    for (std::size_t i = 0; i < in.Count(); ++i) {
        const std::string event = in.Line(i);
        long long number = 0;
        if (event.size() > 2) {
            const std::uint8_t* argument = reinterpret_cast<const std::uint8_t*>(event.data() + 2);
            number = FuzzLines(argument, event.size() - 2).Number(0);
        }
        try {
            Apply(event, fields, number);
        } catch (const std::logic_error&) {
            FUZZ_CHECK(!"a change rule did not settle");
        }
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const FieldModel& field = fields[f];
            FUZZ_CHECK(field.Position() >= field.Min() && field.Position() <= field.Max());
            FUZZ_CHECK(f == 6 || !field.Text().empty());
            FUZZ_CHECK(field.MaxNesting() < FieldModel::NestingLimit);
        }
    }
    return 0;
}
