// SPDX-License-Identifier: GPL-3.0-or-later
// A registry.reg of arbitrary bytes at start-up: restoring never arms an
// alarm that is not ahead or whose kind the program cannot carry out, an
// armed one saves and restores to the same fields, the tick copes with
// whatever moments the file held, and it fires at most once.
#include "../robust/recording_host.h"
#include "../support/fake_clock.h"
#include "alarm/alarm_tick.h"
#include "alarm/vocabulary.h"
#include "fuzz_check.h"
#include "storage/atomic_file.h"
#include "storage/saved_alarm.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

using namespace vecernice;
using vecernice::testing::FakeClock;
using vecernice::testing::RecordingHost;

namespace {

/// A folder in memory: every run replaces the file, and a disk's flushes
/// would make the run a hundred times slower.
/// Removed again when the fuzzer exits.
const std::string& Folder() {
    struct TempFolder {
        std::string path = "/dev/shm/vecernice-fuzz-XXXXXX";
        TempFolder() { FUZZ_CHECK(::mkdtemp(path.data()) != nullptr); }
        ~TempFolder() { std::filesystem::remove_all(path); }
    };
    static const TempFolder folder;
    return folder.path;
}

bool Same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Folder() + "/" + RegistryFileName;
    FUZZ_CHECK(ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(data), size)) ==
               WriteOutcome::Written);
    FakeClock clock(FakeClock::At(2026, 6, 1, 12, 0, 0));

    AlarmState state;
    const CancelItem item = RestoreAlarm(state, Folder(), "fuzz", clock);
    FUZZ_CHECK((item == CancelItem::Show) == state.AlarmActive);
    if (!state.AlarmActive)
        return 0;
    FUZZ_CHECK(state.AlarmTime > clock.Now());
    FUZZ_CHECK(IsKnownEvent(state.EventKind));

    // Saved again at once, a clock-time alarm comes back field for field; a
    // delay alarm (only a hand-edited file holds one) is not kept.
    FUZZ_CHECK(!SaveAlarm(state, Folder(), "fuzz").has_value());
    AlarmState again;
    const CancelItem second = RestoreAlarm(again, Folder(), "fuzz", clock);
    if (!state.AtTimeMode) {
        FUZZ_CHECK(second == CancelItem::Leave && !again.AlarmActive);
    } else {
        FUZZ_CHECK(second == CancelItem::Show);
        FUZZ_CHECK(Same(again.AlarmTime, state.AlarmTime) && Same(again.LeadTime, state.LeadTime) &&
                   Same(again.ArmedAt, state.ArmedAt) && again.EventKind == state.EventKind &&
                   again.WarningPending == state.WarningPending &&
                   again.MessageText == state.MessageText && again.AlarmSound == state.AlarmSound &&
                   again.WarningSound == state.WarningSound);
    }

    // Ticks now, a day later and at the alarm's own moment: nothing crashes,
    // the alarm fires at most once and the hint names it while it is armed.
    RecordingHost host(clock);
    for (const TDateTime when :
         {clock.Now(), clock.Now() + 1, state.AlarmTime, state.AlarmTime + 1}) {
        clock.Set(when);
        host.Apply(Timer1Timer(state, clock));
        FUZZ_CHECK(!host.Hint.empty());
    }
    FUZZ_CHECK(host.Fired() <= 1 && host.Warnings <= 1);
    if (host.Fired() == 1)
        FUZZ_CHECK(!state.AlarmActive && host.Hint == IdleHint);
    return 0;
}
