// SPDX-License-Identifier: GPL-3.0-or-later
// Color.dat on arbitrary bytes: the colour read is always one of the five
// schemes or the current colour, and what is saved reads back the same.
#include "fuzz_check.h"
#include "storage/colour_scheme.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

using namespace vecernice;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The current colour may be a scheme's or a colour no scheme has.
    for (const Colour current : {SkyBlue, InfoBackgroundColour, Colour::Fixed(1, 2, 3)}) {
        const Colour read = ColourOfSchemeFile(bytes, current);
        const bool isScheme =
            std::any_of(ColourSchemeTable.begin(), ColourSchemeTable.end(),
                        [read](const ColourSchemeRow& row) { return row.WindowColour == read; });
        FUZZ_CHECK(isScheme || read == current);
        const auto entry = SelectSchemeEntry(read);
        FUZZ_CHECK(entry.has_value() == isScheme);
        if (entry)
            FUZZ_CHECK(ComboBox4ClickColour(*entry) == read);
        const std::string saved = SchemeFileText(read);
        FUZZ_CHECK(saved.size() <= 9);
        if (isScheme)
            FUZZ_CHECK(ColourOfSchemeFile(saved, Colour::Fixed(9, 9, 9)) == read);
        else
            FUZZ_CHECK(saved.empty());
    }
    return 0;
}
