// SPDX-License-Identifier: GPL-3.0-or-later
// A process killed at any moment of its close-time save (power loss, the
// session's SIGKILL) leaves each file whole: the old content or the new one,
// never a mix, and the next start reads it.
#include "../storage/temp_folder.h"
#include "store_samples.h"
#include "temp_config.h"

#include "storage/colour_scheme.h"
#include "storage/key_store_file.h"
#include "storage/saved_alarm.h"

#include <filesystem>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vecernice::testing {
namespace {

constexpr const char* User = "tester";

/// The bytes each save leaves, found by saving once in a folder of their own.
struct Expected {
    std::string registryA;
    std::string registryB;
};

Expected ReferenceBytes(const std::string& folder) {
    Expected e;
    EXPECT_EQ(ReplaceFile(folder + "/" + RegistryFileName, ForeignStore), WriteOutcome::Written);
    EXPECT_FALSE(SaveAlarm(SampleAlarmA(), folder, User).has_value());
    e.registryA = ReadBytes(folder + "/" + RegistryFileName);
    EXPECT_FALSE(SaveAlarm(SampleAlarmB(), folder, User).has_value());
    e.registryB = ReadBytes(folder + "/" + RegistryFileName);
    return e;
}

/// Saves both files over and over, alternating two contents, until killed;
/// writes one byte to `ready` once the first round is done.
[[noreturn]] void SaveForever(const std::string& folder, int ready) {
    const AlarmState a = SampleAlarmA();
    const AlarmState b = SampleAlarmB();
    for (unsigned round = 0;; ++round) {
        const bool second = round % 2 != 0;
        (void)SaveAlarm(second ? b : a, folder, User);
        (void)WriteColourScheme(second ? MoneyGreen : SkyBlue, folder);
        if (round == 0) {
            const char byte = 1;
            (void)!::write(ready, &byte, 1);
        }
    }
}

int LeftoverTemporaries(const std::string& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != RegistryFileName && name != ColourFileName)
            ++count;
    }
    return count;
}

TEST(CrashMidSave, EveryKillLeavesOldOrNewContentAndTheNextStartReadsIt) {
    TempConfig config;
    const std::string folder = config.Folder();
    const Expected expected = ReferenceBytes(config.Root() + "/reference");
    ASSERT_NE(expected.registryA, expected.registryB);
    ASSERT_EQ(ReplaceFile(folder + "/" + RegistryFileName, ForeignStore), WriteOutcome::Written);
    ASSERT_FALSE(SaveAlarm(SampleAlarmA(), folder, User).has_value());
    ASSERT_EQ(WriteColourScheme(SkyBlue, folder), WriteOutcome::Written);

    std::mt19937 random(20261025);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    constexpr int Rounds = 60;
    int sawA = 0, sawB = 0;
    for (int round = 0; round < Rounds; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SaveForever(folder, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        char byte = 0;
        ASSERT_EQ(::read(pipeEnds[0], &byte, 1), 1);
        ::close(pipeEnds[0]);
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string registry = ReadBytes(folder + "/" + RegistryFileName);
        ASSERT_TRUE(registry == expected.registryA || registry == expected.registryB)
            << "round " << round << ": registry.reg is torn:\n"
            << registry;
        (registry == expected.registryA ? sawA : sawB)++;
        const std::string colour = ReadBytes(folder + "/" + ColourFileName);
        ASSERT_TRUE(colour == "blue\r\n" || colour == "green\r\n")
            << "round " << round << ": Color.dat is torn: " << colour;

        // The next start restores the alarm of that content and the colour.
        AlarmState restored;
        const FakeClock clock(FakeClock::At(2026, 6, 1));
        ASSERT_EQ(RestoreAlarm(restored, folder, User, clock), CancelItem::Show);
        EXPECT_TRUE(
            SameAlarm(restored, registry == expected.registryA ? SampleAlarmA() : SampleAlarmB()));
        const Colour loaded = LoadColourScheme(folder, Colour::Fixed(0, 0, 0));
        EXPECT_EQ(loaded, colour == "blue\r\n" ? SkyBlue : MoneyGreen);
    }
    // Both contents turn up, so the kills did land during the saves.
    EXPECT_GT(sawA, 0);
    EXPECT_GT(sawB, 0);
    // A kill between creating and renaming the temporary file leaves it
    // behind; it never takes the place of a real file.
    RecordProperty("leftover_temporaries", LeftoverTemporaries(folder));
    const auto store = LoadKeyStore(folder + "/" + RegistryFileName);
    ASSERT_TRUE(store.has_value());
    EXPECT_EQ(*store->ReadInteger("HKEY_CURRENT_USER\\Software\\Jiný program", "Počet"), 42);
}

} // namespace
} // namespace vecernice::testing
