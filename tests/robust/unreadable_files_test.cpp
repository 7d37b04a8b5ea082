// SPDX-License-Identifier: GPL-3.0-or-later
// Files in the per-user folder that the user may not read, such as a store
// another user (or root) left there: a start reads them as unreadable, not
// as missing, and the close never writes over what it could not read. Root
// reads every file, so the program runs as an ordinary user in a child.
#include "../support/ordinary_user.h"
#include "store_samples.h"
#include "temp_config.h"

#include "storage/colour_scheme.h"
#include "storage/saved_alarm.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace vecernice::testing {
namespace {

constexpr const char* Owner = "alice";
constexpr const char* User = "bob";

/// A per-user folder that the ordinary user owns and may write.
class UnreadableFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = config.Folder();
        ASSERT_TRUE(EnsureFolder(folder));
        for (const auto& path : {config.Root(), config.Root() + "/config", folder})
            ASSERT_TRUE(GiveToOrdinaryUser(path));
    }

    [[nodiscard]] std::string RegistryPath() const { return config.RegistryPath(); }
    [[nodiscard]] std::string ColourPath() const { return config.ColourPath(); }

    [[nodiscard]] std::size_t FilesInFolder() const { return config.FilesInFolder(); }

    TempConfig config;
    std::string folder;
};

struct StateAtClose {
    const char* name;
    AlarmState state;
};

void PrintTo(const StateAtClose& value, std::ostream* out) {
    *out << value.name;
}

class UnreadableStore : public UnreadableFiles,
                        public ::testing::WithParamInterface<StateAtClose> {};

TEST_P(UnreadableStore, AStartAndACloseKeepEveryValueInIt) {
    ASSERT_EQ(ReplaceFile(RegistryPath(), ForeignStore), WriteOutcome::Written);
    ASSERT_FALSE(SaveAlarm(SampleAlarmA(), folder, Owner).has_value());
    const std::string before = ReadBytes(RegistryPath());
    ASSERT_TRUE(MakeUnreadableToOrdinaryUser(RegistryPath()));

    const int code = AsOrdinaryUser([&] {
        AlarmState restored;
        if (RestoreAlarm(restored, folder, User, FakeClock(FakeClock::At(2026, 6, 1))) !=
                CancelItem::Leave ||
            restored.AlarmActive)
            return 1;
        // A store that cannot be opened is not reported, as the registry does.
        if (SaveAlarm(GetParam().state, folder, User).has_value())
            return 2;
        return 0;
    });
    EXPECT_EQ(code, 0);

    ASSERT_TRUE(MakeReadableAgain(RegistryPath()));
    EXPECT_EQ(ReadBytes(RegistryPath()), before);
    EXPECT_EQ(FilesInFolder(), 1u); // no temporary file left
    AlarmState owners;
    EXPECT_EQ(RestoreAlarm(owners, folder, Owner, FakeClock(FakeClock::At(2026, 6, 1))),
              CancelItem::Show);
    EXPECT_TRUE(SameAlarm(owners, SampleAlarmA()));
}

INSTANTIATE_TEST_SUITE_P(Close, UnreadableStore,
                         ::testing::Values(StateAtClose{"WithAnArmedAlarm", SampleAlarmB()},
                                           StateAtClose{"WithoutAnAlarm", AlarmState{}}),
                         [](const ::testing::TestParamInfo<StateAtClose>& info) {
                             return info.param.name;
                         });

TEST_F(UnreadableFiles, AnUnreadableColourFileKeepsTheColourAndTheCloseWritesItsOwn) {
    // The start keeps the window's colour (a missing file would give sky
    // blue); the close writes the colour the user sees, which makes the
    // file the user's own and readable again.
    const Colour current = Colour::Fixed(1, 2, 3);
    ASSERT_EQ(WriteColourScheme(MoneyGreen, folder), WriteOutcome::Written);
    ASSERT_TRUE(MakeUnreadableToOrdinaryUser(ColourPath()));

    const int code = AsOrdinaryUser([&] {
        if (LoadColourScheme(folder, current) != current)
            return 1;
        if (SaveColourScheme(InfoBackgroundColour, folder).has_value())
            return 2;
        if (LoadColourScheme(folder, current) != InfoBackgroundColour)
            return 3;
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(ColourPath()), "yellow\r\n");
    EXPECT_EQ(FilesInFolder(), 1u);
}

} // namespace
} // namespace vecernice::testing
