// SPDX-License-Identifier: GPL-3.0-or-later
// names.dat on arbitrary bytes: the list and the banner for every day of the
// year (and for dates that do not exist) never crash or read past the list.
#include "calendar/name_day.h"
#include "calendar/name_list.h"
#include "fuzz_check.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace vecernice;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const NameList names = ParseNameList(bytes);
    // Each line end gives at most one line.
    FUZZ_CHECK(names.size() <= size);
    for (int month = -1; month <= 14; ++month) {
        for (int day = -1; day <= 33; ++day) {
            const auto wording =
                (month + day) % 2 ? TBannerWording::bwTick : TBannerWording::bwFirstShow;
            {
                const std::string banner = NameDayBannerText(names, month, day, wording);
                const int index = NameDayIndex(month, day);
                FUZZ_CHECK(index >= -1 && index < 366);
                // An ordinary day shows the prefix and its own line, or the prefix alone.
                if (!HolidayText(month, day, wording)) {
                    FUZZ_CHECK(std::string_view(banner).starts_with(NameDayPrefix));
                    const std::string line =
                        index >= 0 && static_cast<std::size_t>(index) < names.size()
                            ? names[static_cast<std::size_t>(index)]
                            : std::string();
                    FUZZ_CHECK(banner == std::string(NameDayPrefix) + line);
                }
            }
        }
    }
    // Every day of a leap year through the moment form.
    for (int day = 0; day < 366; ++day)
        (void)NameDayBannerText(names, 46753.0 + day + 0.5, TBannerWording::bwTick);
    return 0;
}
