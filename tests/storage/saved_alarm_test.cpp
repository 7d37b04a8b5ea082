// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/saved_alarm.h"

#include "alarm/vocabulary.h"
#include "common/utf16.h"
#include "failing_file_ops.h"
#include "storage/key_store.h"
#include "storage/key_store_file.h"
#include "support/fake_clock.h"
#include "temp_folder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <string>

namespace vecernice {
namespace {

using testing::FailingFileOps;
using testing::FakeClock;
using testing::GoldenPath;
using testing::ModeOf;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

const TDateTime AlarmMoment = FakeClock::At(2030, 1, 2, 6, 30);

/// The armed clock-time alarm of the golden file.
AlarmState ArmedAlarm() {
    AlarmState state;
    state.MessageText = "Vstávej, \"šéfe\"!";
    state.AlarmSound = "/home/alice/Hudba/budík.mp3";
    state.WarningSound = "";
    state.AlarmTime = AlarmMoment;
    state.LeadTime = 10.0 / (24 * 60);
    state.ArmedAt = FakeClock::At(2030, 1, 1, 22, 0);
    state.EventKind = aePowerOff;
    state.AtTimeMode = true;
    state.AlarmActive = true;
    state.WarningPending = true;
    return state;
}

void ExpectSameAlarm(const AlarmState& a, const AlarmState& b) {
    EXPECT_EQ(a.MessageText, b.MessageText);
    EXPECT_EQ(a.AlarmSound, b.AlarmSound);
    EXPECT_EQ(a.WarningSound, b.WarningSound);
    EXPECT_EQ(a.AlarmTime, b.AlarmTime);
    EXPECT_EQ(a.LeadTime, b.LeadTime);
    EXPECT_EQ(a.ArmedAt, b.ArmedAt);
    EXPECT_EQ(a.EventKind, b.EventKind);
    EXPECT_EQ(a.AtTimeMode, b.AtTimeMode);
    EXPECT_EQ(a.AlarmActive, b.AlarmActive);
    EXPECT_EQ(a.WarningPending, b.WarningPending);
}

/// The file with one value's data replaced, or its line removed for empty data.
std::string ReplaceData(std::string file, const std::string& quotedName, const std::string& data) {
    const auto start = file.find("\r\n" + quotedName + "=") + 2;
    const auto end = file.find("\r\n", start) + 2;
    file.replace(start, end - start, data.empty() ? "" : quotedName + "=" + data + "\r\n");
    return file;
}

class SavedAlarm : public ::testing::Test {
protected:
    [[nodiscard]] std::string StoreFile() const { return folder_ / "registry.reg"; }
    [[nodiscard]] std::string Key(const std::string& user = "alice") const {
        return AlarmKey(user);
    }
    void Save(const AlarmState& state, const std::string& user = "alice") {
        ASSERT_EQ(SaveAlarm(state, folder_.Path(), user), std::nullopt);
    }
    CancelItem Restore(AlarmState& state, const std::string& user = "alice") {
        return RestoreAlarm(state, folder_.Path(), user, clock_);
    }
    /// Changes the stored file through the key store, as a hand edit would.
    void Edit(const std::function<void(KeyStore&)>& change) {
        KeyStore store = KeyStore::Parse(ReadBytes(StoreFile()));
        change(store);
        WriteBytes(StoreFile(), store.Serialize());
    }

    TempFolder folder_;
    FakeClock clock_{FakeClock::At(2030, 1, 1, 23, 0)};
};

TEST_F(SavedAlarm, AnArmedClockAlarmIsWrittenAsTheGoldenFile) {
    Save(ArmedAlarm());
    EXPECT_EQ(ReadBytes(StoreFile()), ReadBytes(GoldenPath("saved_alarm.reg")));
}

TEST_F(SavedAlarm, TheGoldenFileRestoresTheAlarmAndShowsTheCancelItem) {
    WriteBytes(StoreFile(), ReadBytes(GoldenPath("saved_alarm.reg")));
    AlarmState state;
    EXPECT_EQ(Restore(state), CancelItem::Show);
    ExpectSameAlarm(state, ArmedAlarm());
}

TEST_F(SavedAlarm, RoundTripsEveryEventKindAndAMultiLineMessage) {
    for (std::int32_t kind = aeMessage; kind <= aeHibernate; ++kind) {
        AlarmState saved = ArmedAlarm();
        saved.EventKind = kind;
        saved.WarningPending = kind % 2 == 0;
        saved.MessageText = "řádek 1\r\nřádek 2 \\ \"";
        Save(saved);
        AlarmState restored;
        EXPECT_EQ(Restore(restored), CancelItem::Show);
        ExpectSameAlarm(restored, saved);
    }
}

/// The golden alarm with texts that Windows-1250 cannot hold.
AlarmState UnicodeAlarm() {
    AlarmState state = ArmedAlarm();
    state.MessageText = "Vstávej 🙂";
    state.AlarmSound = "/home/alice/Музыка/звонок.mp3";
    return state;
}

TEST_F(SavedAlarm, TextsTheCodePageCannotHoldAreWrittenAsTheUnicodeGoldenFile) {
    Save(UnicodeAlarm());
    EXPECT_EQ(ReadBytes(StoreFile()), ReadBytes(GoldenPath("saved_alarm_unicode.reg")));
    AlarmState restored;
    EXPECT_EQ(Restore(restored), CancelItem::Show);
    ExpectSameAlarm(restored, UnicodeAlarm());

    // With texts the code page holds, the next save writes the older form again.
    Save(ArmedAlarm());
    EXPECT_EQ(ReadBytes(StoreFile()), ReadBytes(GoldenPath("saved_alarm.reg")));
}

TEST_F(SavedAlarm, EveryTextOfTheAlarmComesBackExactly) {
    struct Case {
        const char* message;
        const char* alarmSound;
        const char* warningSound;
        const char* user;
    };
    const Case cases[] = {
        {"Vstávej 🙂", "", "", "alice"},
        {"", "/home/u/Музыка/звонок.mp3", "/home/u/Музыка/тихо.wav", "alice"},
        {"日本語\r\nřádek 2 \\ \"", "C:\\Hudba\\budík.mp3", "", "alice"},
        {"Čaj", "/home/иван/звонок.mp3", "", "иван"},
        {"ἀλήθεια ✓", "/tmp/a\tb.ogg", "/tmp/ñ.mid", "alice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        AlarmState saved = ArmedAlarm();
        saved.MessageText = c.message;
        saved.AlarmSound = c.alarmSound;
        saved.WarningSound = c.warningSound;
        Save(saved, c.user);
        AlarmState restored;
        EXPECT_EQ(Restore(restored, c.user), CancelItem::Show);
        ExpectSameAlarm(restored, saved);
    }
}

TEST_F(SavedAlarm, WithoutAnArmedClockAlarmOnlyAlarmIsClearedAndTheRestStays) {
    Save(ArmedAlarm());
    for (const bool delayAlarm : {true, false}) {
        AlarmState closing = ArmedAlarm();
        closing.AtTimeMode = !delayAlarm;
        closing.AlarmActive = delayAlarm;
        closing.MessageText = "must not be written";
        Save(closing);

        const KeyStore store = KeyStore::Parse(ReadBytes(StoreFile()));
        EXPECT_EQ(store.ReadBool(Key(), "Alarm").value(), false);
        EXPECT_EQ(store.ReadString(Key(), "Zprava").value(), ArmedAlarm().MessageText);
        EXPECT_EQ(store.ReadDateTime(Key(), "Kdy").value(), AlarmMoment);
        EXPECT_EQ(store.ReadInteger(Key(), "Typ").value(), aePowerOff);
        AlarmState restored;
        EXPECT_EQ(Restore(restored), CancelItem::Leave);
        EXPECT_FALSE(restored.AlarmActive);
    }
    // Only "Alarm" changed: the file differs from the golden one in that line alone.
    std::string expected = ReadBytes(GoldenPath("saved_alarm.reg"));
    const std::string on = "\"Alarm\"=dword:00000001";
    expected.replace(expected.find(on), on.size(), "\"Alarm\"=dword:00000000");
    EXPECT_EQ(ReadBytes(StoreFile()), expected);
}

TEST_F(SavedAlarm, ClosingWithNothingSavedBeforeWritesOnlyAlarm) {
    Save(AlarmState{});
    EXPECT_EQ(ReadBytes(StoreFile()),
              "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brezlan\\Vecernice\\alice]\r\n"
              "\"Alarm\"=dword:00000000\r\n\r\n");
}

struct RestoreFailure {
    const char* label;
    std::function<void(KeyStore&, const std::string& key)> edit;
    CancelItem item;
    bool messageRead; ///< "Zprava" was read before the failure
    bool kindRead;    ///< "Typ" was read before the alarm was refused
};

TEST_F(SavedAlarm, EveryRestoreFailureLeavesTheAlarmOff) {
    const TDateTime now = clock_.Now();
    const RestoreFailure cases[] = {
        {"Alarm = 0", [](KeyStore& s, const std::string& k) { s.WriteBool(k, "Alarm", false); },
         CancelItem::Leave, false, false},
        {"Alarm missing", [](KeyStore& s, const std::string&) { s = KeyStore(); },
         CancelItem::Leave, false, false},
        {"Alarm a text", [](KeyStore& s, const std::string& k) { s.WriteString(k, "Alarm", "1"); },
         CancelItem::Leave, false, false},
        {"Kdy past",
         [now](KeyStore& s, const std::string& k) { s.WriteDateTime(k, "Kdy", now - 1e-6); },
         CancelItem::Hide, false, false},
        {"Kdy equal to now",
         [now](KeyStore& s, const std::string& k) { s.WriteDateTime(k, "Kdy", now); },
         CancelItem::Hide, false, false},
        {"Kdy a dword", [](KeyStore& s, const std::string& k) { s.WriteInteger(k, "Kdy", 1); },
         CancelItem::Leave, false, false},
        {"Vcas a text", [](KeyStore& s, const std::string& k) { s.WriteString(k, "Vcas", "1"); },
         CancelItem::Leave, true, false},
        {"Upozorneni 7 bytes",
         [](KeyStore& s, const std::string&) {
             s = KeyStore::Parse(
                 ReplaceData(s.Serialize(), "\"Upozorneni\"", "hex:00,00,00,00,00,00,00"));
         },
         CancelItem::Leave, true, false},
        {"Typ missing",
         [](KeyStore& s, const std::string&) {
             s = KeyStore::Parse(ReplaceData(s.Serialize(), "\"Typ\"", ""));
         },
         CancelItem::Leave, true, false},
        {"Typ a text", [](KeyStore& s, const std::string& k) { s.WriteString(k, "Typ", "4"); },
         CancelItem::Leave, true, false},
        {"Typ 7", [](KeyStore& s, const std::string& k) { s.WriteInteger(k, "Typ", 7); },
         CancelItem::Leave, true, true},
        {"Typ -1", [](KeyStore& s, const std::string& k) { s.WriteInteger(k, "Typ", -1); },
         CancelItem::Leave, true, true},
        {"Kdy infinite",
         [](KeyStore& s, const std::string& k) {
             s.WriteDateTime(k, "Kdy", std::numeric_limits<double>::infinity());
         },
         CancelItem::Leave, true, true},
        {"Kdy after the year 9999",
         [](KeyStore& s, const std::string& k) { s.WriteDateTime(k, "Kdy", 1e300); },
         CancelItem::Leave, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Save(ArmedAlarm());
        Edit([&](KeyStore& store) { c.edit(store, Key()); });

        AlarmState state;
        state.MessageText = "before";
        state.EventKind = aeMessage;
        EXPECT_EQ(Restore(state), c.item);
        EXPECT_FALSE(state.AlarmActive);
        EXPECT_EQ(state.MessageText, c.messageRead ? ArmedAlarm().MessageText : "before");
        EXPECT_EQ(state.EventKind != aeMessage, c.kindRead);
    }
}

TEST_F(SavedAlarm, AMissingUnreadableOrCorruptStoreRestoresNothing) {
    AlarmState state;
    state.MessageText = "as constructed";
    EXPECT_EQ(Restore(state), CancelItem::Leave);
    EXPECT_FALSE(state.AlarmActive);

    WriteBytes(StoreFile(), "\x7f"
                            "ELF garbage \0\xff\xfe"); // not a store at all
    EXPECT_EQ(Restore(state), CancelItem::Leave);
    EXPECT_FALSE(state.AlarmActive);

    std::filesystem::remove(StoreFile());
    std::filesystem::create_directory(StoreFile()); // there, but not a file
    EXPECT_EQ(Restore(state), CancelItem::Leave);
    EXPECT_EQ(state.MessageText, "as constructed");
    EXPECT_FALSE(state.AlarmActive);
}

TEST_F(SavedAlarm, TwoUsersKeepTheirOwnAlarms) {
    Save(ArmedAlarm(), "alice");
    AlarmState bobs = ArmedAlarm();
    bobs.MessageText = "Bob";
    bobs.EventKind = aeMessage;
    Save(bobs, "bob");
    Save(AlarmState{}, "carol");

    AlarmState alice, bob, carol;
    EXPECT_EQ(Restore(alice, "alice"), CancelItem::Show);
    EXPECT_EQ(Restore(bob, "bob"), CancelItem::Show);
    EXPECT_EQ(Restore(carol, "carol"), CancelItem::Leave);
    ExpectSameAlarm(alice, ArmedAlarm());
    ExpectSameAlarm(bob, bobs);
    EXPECT_FALSE(carol.AlarmActive);
}

TEST_F(SavedAlarm, ASaveThatFailsHalfWayKeepsThePreviousFileAndSaysSo) {
    Save(ArmedAlarm());
    const std::string before = ReadBytes(StoreFile());
    for (const auto step :
         {FailingFileOps::FailWrite, FailingFileOps::FailSync, FailingFileOps::FailRename}) {
        FailingFileOps failing(step);
        AlarmState other = ArmedAlarm();
        other.MessageText = std::string(5000, 'x');
        EXPECT_EQ(SaveAlarm(other, folder_.Path(), "alice", failing),
                  "Failed to set data for 'Alarm'");
        EXPECT_EQ(ReadBytes(StoreFile()), before);
        // No temporary file is left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

TEST_F(SavedAlarm, AFolderOrFileThatCannotBeOpenedSavesNothingSilently) {
    WriteBytes(folder_ / "file", "x");
    EXPECT_EQ(SaveAlarm(ArmedAlarm(), folder_ / "file/vecernice", "alice"), std::nullopt);
    EXPECT_EQ(ReadBytes(folder_ / "file"), "x");

    std::filesystem::create_directory(StoreFile()); // the store is not a readable file
    EXPECT_EQ(SaveAlarm(ArmedAlarm(), folder_.Path(), "alice"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(StoreFile()));
}

TEST_F(SavedAlarm, CreatesItsFolderPrivateAndTheFileForTheOwnerOnly) {
    const std::string nested = folder_ / "config/vecernice";
    const mode_t old = umask(0);
    const auto result = SaveAlarm(ArmedAlarm(), nested, "alice");
    umask(old);
    EXPECT_EQ(result, std::nullopt);
    EXPECT_EQ(ModeOf(folder_ / "config"), 0700u);
    EXPECT_EQ(ModeOf(nested), 0700u);
    EXPECT_EQ(ModeOf(nested + "/registry.reg"), 0600u);
}

TEST_F(SavedAlarm, AlarmIsSavedTellsWhatTheFileHoldsForTheUser) {
    EXPECT_FALSE(AlarmIsSaved(folder_.Path(), "alice")); // no file yet
    Save(ArmedAlarm());
    EXPECT_TRUE(AlarmIsSaved(folder_.Path(), "alice"));
    EXPECT_FALSE(AlarmIsSaved(folder_.Path(), "bob"));

    // A save that fails leaves the alarm saved as before.
    FailingFileOps failing(FailingFileOps::FailRename);
    EXPECT_TRUE(SaveAlarm(AlarmState{}, folder_.Path(), "alice", failing).has_value());
    EXPECT_TRUE(AlarmIsSaved(folder_.Path(), "alice"));

    Save(AlarmState{});
    EXPECT_FALSE(AlarmIsSaved(folder_.Path(), "alice"));

    std::filesystem::remove(StoreFile());
    std::filesystem::create_directory(StoreFile()); // there, but not a file
    EXPECT_FALSE(AlarmIsSaved(folder_.Path(), "alice"));
}

/// A REGEDIT4 store that another program wrote: one key after another, each
/// with a text that Windows-1250 holds, quoted or in hex form, and a comment
/// line that makes the file exactly `bytes` long.
std::string OtherProgramsStore(std::size_t bytes, bool hexTexts) {
    std::string file = "REGEDIT4\r\n\r\n";
    const std::string text(60, 'a');
    std::string hex;
    for (std::size_t i = 0; i < text.size(); ++i)
        hex += "61,";
    hex += "00";
    constexpr std::size_t Room = 200; // more than one key and the comment take
    for (int i = 0; file.size() + Room < bytes; ++i) {
        file += "[HKEY_CURRENT_USER\\Software\\Jiny\\Klic" + std::to_string(i) + "]\r\n";
        file +=
            hexTexts ? "\"Text\"=hex(1):" + hex + "\r\n\r\n" : "\"Text\"=\"" + text + "\"\r\n\r\n";
    }
    file += ";" + std::string(bytes - file.size() - 3, 'x') + "\r\n";
    return file;
}

/// How many keys of the other program the file at path holds, all of them
/// read by the next start; 0 when it would not read the file.
std::size_t OtherProgramsKeys(const std::string& path) {
    const auto store = LoadKeyStore(path);
    std::string bytes = ReadBytes(path);
    const std::string text =
        bytes.starts_with("\xFF\xFE") ? Utf16LeToUtf8(std::string_view(bytes).substr(2)) : bytes;
    const std::string prefix = "\r\n[HKEY_CURRENT_USER\\Software\\Jiny\\Klic";
    std::size_t count = 0;
    for (auto at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1))
        ++count;
    const std::string last = "HKEY_CURRENT_USER\\Software\\Jiny\\Klic" + std::to_string(count - 1);
    if (!store || count == 0)
        return 0;
    const auto value = store->ReadString(last, "Text");
    if (!value || *value != std::string(60, 'a'))
        return 0;
    return count;
}

// A store near the limit that another program wrote in REGEDIT4 takes the
// Unicode form at the first save of a text the code page cannot hold, about
// twice its bytes: the next start still reads all of it, and so the save after
// that keeps every other key.
TEST_F(SavedAlarm, AStoreJustUnderTheLimitStillReadsAfterItsFirstUnicodeSave) {
    WriteBytes(StoreFile(), OtherProgramsStore(MaxKeyStoreTextUnits - 4096, false));
    const std::size_t keys = OtherProgramsKeys(StoreFile());
    ASSERT_GT(keys, 10000u);

    Save(UnicodeAlarm());
    const std::string wide = ReadBytes(StoreFile());
    ASSERT_TRUE(wide.starts_with("\xFF\xFE"));
    EXPECT_GT(wide.size(), MaxKeyStoreTextUnits);
    AlarmState restored;
    EXPECT_EQ(Restore(restored), CancelItem::Show);
    ExpectSameAlarm(restored, UnicodeAlarm());
    EXPECT_EQ(OtherProgramsKeys(StoreFile()), keys);

    Save(AlarmState{});
    EXPECT_EQ(OtherProgramsKeys(StoreFile()), keys);
    EXPECT_EQ(Restore(restored), CancelItem::Leave);
}

// Hex texts take twice the units in the Unicode form. A save whose file the
// next start could not read is refused as a failed write, and the old file,
// with the alarm saved before, stays.
TEST_F(SavedAlarm, ASaveTheNextStartCouldNotReadIsRefusedAndTheOldFileKept) {
    WriteBytes(StoreFile(), OtherProgramsStore(MaxKeyStoreTextUnits - 4096, true));
    Save(ArmedAlarm());
    const std::string before = ReadBytes(StoreFile());
    ASSERT_TRUE(before.starts_with("REGEDIT4"));

    EXPECT_EQ(SaveAlarm(UnicodeAlarm(), folder_.Path(), "alice"), "Failed to set data for 'Alarm'");
    EXPECT_EQ(ReadBytes(StoreFile()), before);
    AlarmState restored;
    EXPECT_EQ(Restore(restored), CancelItem::Show);
    ExpectSameAlarm(restored, ArmedAlarm());
}

/// The saved alarm's file in the given form, made exactly `units` code units
/// long by a comment line.
std::string PaddedStore(const std::string& file, bool unicode, std::size_t units) {
    const std::size_t have = unicode ? (file.size() - 2) / 2 : file.size();
    std::string comment = ";" + std::string(units - have - 3, 'x') + "\r\n";
    if (!unicode)
        return file + comment;
    std::string wide = file;
    for (const char c : comment) {
        wide.push_back(c);
        wide.push_back('\0');
    }
    return wide;
}

// The limit counts the code units of the file's own form: a Unicode file may
// take twice the bytes of a REGEDIT4 one. A longer file is neither read nor
// replaced: the save that would have dropped what it could not see writes
// nothing.
TEST_F(SavedAlarm, TheLimitCountsCodeUnitsAndALongerStoreIsNeitherReadNorReplaced) {
    struct Case {
        const char* what;
        bool unicode;
        std::size_t units;
        bool readable;
    };
    const Case cases[] = {
        {"REGEDIT4 at the limit", false, MaxKeyStoreTextUnits, true},
        {"REGEDIT4 one byte over", false, MaxKeyStoreTextUnits + 1, false},
        {"Unicode at the limit", true, MaxKeyStoreTextUnits, true},
        {"Unicode one unit over", true, MaxKeyStoreTextUnits + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(StoreFile());
        Save(c.unicode ? UnicodeAlarm() : ArmedAlarm());
        const std::string file = PaddedStore(ReadBytes(StoreFile()), c.unicode, c.units);
        WriteBytes(StoreFile(), file);

        AlarmState restored;
        EXPECT_EQ(Restore(restored), c.readable ? CancelItem::Show : CancelItem::Leave);
        EXPECT_EQ(restored.AlarmActive, c.readable);
        EXPECT_EQ(SaveAlarm(AlarmState{}, folder_.Path(), "alice"), std::nullopt);
        EXPECT_EQ(ReadBytes(StoreFile()) == file, !c.readable);
    }
}

TEST(AlarmKey, IsTheProgramKeyFollowedByTheUserName) {
    EXPECT_EQ(AlarmKey("alice"), "HKEY_LOCAL_MACHINE\\SOFTWARE\\Brezlan\\Vecernice\\alice");
    EXPECT_EQ(AlarmKey(""), "HKEY_LOCAL_MACHINE\\SOFTWARE\\Brezlan\\Vecernice");
}

} // namespace
} // namespace vecernice
