// SPDX-License-Identifier: GPL-3.0-or-later
// A registry.reg that a newer version wrote or a user edited by hand: the
// known values are read, and a save keeps every value and key it does not
// write, byte for byte.
#include "../storage/temp_folder.h"
#include "store_samples.h"
#include "temp_config.h"

#include "common/cp1250.h"
#include "storage/key_store_file.h"
#include "storage/saved_alarm.h"

#include <gtest/gtest.h>

namespace vecernice::testing {
namespace {

constexpr const char* User = "tester";
constexpr const char* Key = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brezlan\\Vecernice\\tester]";

/// "hex:" and the 8 bytes of a moment.
std::string Moment(TDateTime value) {
    KeyStore store;
    store.WriteDateTime("k", "v", value);
    const std::string text = store.Serialize();
    const auto start = text.find("hex:");
    return text.substr(start, text.find('\r', start) - start);
}

struct ForeignFile {
    const char* name;
    std::string utf8;    ///< the file's text before it is made Windows-1250 and given its line ends
    const char* lineEnd; ///< joins the lines
    bool bom;            ///< starts with a UTF-8 byte order mark
    std::vector<std::string> keptLines; ///< lines a save must keep as they are (UTF-8)
};

void PrintTo(const ForeignFile& value, std::ostream* out) {
    *out << value.name;
}

std::string Build(const ForeignFile& f) {
    std::string text;
    std::size_t start = 0;
    while (start <= f.utf8.size()) {
        const auto end = f.utf8.find('\n', start);
        text += f.utf8.substr(start, end - start);
        if (end == std::string::npos)
            break;
        text += f.lineEnd;
        start = end + 1;
    }
    return (f.bom ? "\xEF\xBB\xBF" : "") + Utf8ToCp1250(text);
}

const std::string When = Moment(FakeClock::At(2030, 3, 1, 7, 15));
const std::string Lead = Moment(5.0 / (24 * 60));
const std::string Start = Moment(FakeClock::At(2030, 2, 28, 20, 0));

std::string Values() {
    return std::string(Key) + "\n\"Alarm\"=dword:00000001\n\"BUpozorneni\"=dword:00000001\n" +
           "\"Vcas\"=dword:00000001\n\"Zprava\"=\"Čaj je hotový \\\"teď\\\"\"\n" +
           "\"Zvuk upozorneni\"=\"\"\n\"Zvuk alarmu\"=\"C:\\\\zvuky\\\\gong.wav\"\n\"Kdy\"=" +
           When + "\n\"Start\"=" + Start + "\n\"Upozorneni\"=" + Lead +
           "\n\"Typ\"=dword:00000000\n";
}

class ForeignStoreFile : public ::testing::TestWithParam<ForeignFile> {};

TEST_P(ForeignStoreFile, KnownValuesAreReadAndUnknownOnesKeptOnSave) {
    TempConfig config;
    const std::string folder = config.Folder();
    const std::string path = folder + "/" + RegistryFileName;
    ASSERT_EQ(ReplaceFile(path, Build(GetParam())), WriteOutcome::Written);

    AlarmState state;
    ASSERT_EQ(RestoreAlarm(state, folder, User, FakeClock(FakeClock::At(2030, 1, 1))),
              CancelItem::Show);
    EXPECT_EQ(state.MessageText, "Čaj je hotový \"teď\"");
    EXPECT_EQ(state.AlarmSound, "C:\\zvuky\\gong.wav");
    EXPECT_EQ(state.AlarmTime, FakeClock::At(2030, 3, 1, 7, 15));
    EXPECT_EQ(state.LeadTime, 5.0 / (24 * 60));
    EXPECT_TRUE(state.WarningPending);

    // The alarm fired meanwhile: the save writes "Alarm" = 0 and keeps the rest.
    state.AlarmActive = false;
    ASSERT_FALSE(SaveAlarm(state, folder, User).has_value());
    const std::string saved = Cp1250ToUtf8(ReadBytes(path));
    for (const auto& line : GetParam().keptLines)
        EXPECT_NE(saved.find(line + "\r\n"), std::string::npos) << "lost: " << line << "\n"
                                                                << saved;
    EXPECT_NE(saved.find("\"Alarm\"=dword:00000000\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"Zprava\"=\"Čaj je hotový \\\"teď\\\"\"\r\n"), std::string::npos);

    // Saved again, the file stays as it is.
    ASSERT_FALSE(SaveAlarm(state, folder, User).has_value());
    EXPECT_EQ(Cp1250ToUtf8(ReadBytes(path)), saved);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, ForeignStoreFile, ::testing::Values(
    ForeignFile{"AsWrittenCrLf", "REGEDIT4\n\n" + Values(), "\r\n", false, {}},
    ForeignFile{"LfOnly", "REGEDIT4\n\n" + Values(), "\n", false, {}},
    ForeignFile{"Utf8BomAndCrOnly", "REGEDIT4\n\n" + Values(), "\r", true, {}},
    ForeignFile{"NewerVersionsValuesAndKeys",
        "REGEDIT4\n\n" + Values() + "\"Opakovat\"=dword:00000007\n\"Dny\"=hex(7):50,00,6f,00,00,00\n"
        "\"Hlasitost\"=hex(b):01,00,00,00,00,00,00,00\n\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brezlan\\Vecernice\\tester\\Alarmy\\2]\n\"Kdy\"=" + When + "\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brezlan\\Vecernice\\jana]\n\"Alarm\"=dword:00000001\n\"Zprava\"=\"Jana\"\n",
        "\r\n", false,
        {"\"Opakovat\"=dword:00000007", "\"Dny\"=hex(7):50,00,6f,00,00,00",
         "\"Hlasitost\"=hex(b):01,00,00,00,00,00,00,00",
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brezlan\\Vecernice\\tester\\Alarmy\\2]",
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brezlan\\Vecernice\\jana]", "\"Zprava\"=\"Jana\""}},
    ForeignFile{"EditedByHand",
        "REGEDIT4\n; upraveno ručně\n\n   " + std::string(Key) + "   \n"
        "  \"Alarm\"  =   dword:1\n\"BUpozorneni\"=DWORD:00000001\n\t\"Vcas\"\t=\tdword:00000001\n"
        "\"Zprava\"=\"Čaj je hotový \\\"teď\\\"\"\n\"Zvuk alarmu\"=\"C:\\\\zvuky\\\\gong.wav\"\n"
        "\"Kdy\"=" + When.substr(0, 16) + "\\\n    " + When.substr(16) + "\n"
        "\"Start\"=" + Start + "\n\"Upozorneni\"=" + Lead + "\n\"Typ\"=dword:0\n"
        "\"Poznámka\"=\"budík v kuchyni\"\n@=\"výchozí\"\n", "\n", false,
        {"\"Poznámka\"=\"budík v kuchyni\"", "@=\"výchozí\""}}),
    [](const ::testing::TestParamInfo<ForeignFile>& info) { return info.param.name; });
// clang-format on

} // namespace
} // namespace vecernice::testing
