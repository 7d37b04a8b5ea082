// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/key_store.h"

#include "common/utf16.h"
#include "temp_folder.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace vecernice {
namespace {

using namespace std::string_literals;
using testing::GoldenPath;
using testing::ReadBytes;

constexpr const char* Alice = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Brezlan\\Vecernice\\alice";
constexpr const char* Other = "HKEY_CURRENT_USER\\Software\\Other";

/// A file in the Unicode form: UTF-16LE after its byte order mark.
std::string UnicodeFile(std::string_view text) {
    return "\xFF\xFE" + Utf8ToUtf16Le(text);
}

TEST(KeyStoreGolden, ReadsTypedValuesAndWritesTheFileBackByteForByte) {
    const std::string golden = ReadBytes(GoldenPath("key_store.reg"));
    ASSERT_FALSE(golden.empty());
    const KeyStore store = KeyStore::Parse(golden);

    EXPECT_EQ(store.ReadBool(Alice, "Alarm").value(), true);
    EXPECT_EQ(store.ReadDateTime(Alice, "Kdy").value(), 45000.75);
    EXPECT_EQ(store.ReadString(Alice, "Zprava").value(), "Dobré ráno, \"šéf\" C:\\x");
    EXPECT_EQ(store.ReadInteger(Alice, "Typ").value(), -1);
    EXPECT_EQ(store.ReadString(Alice, "").value(), "výchozí");
    EXPECT_EQ(store.ReadInteger(Other, "x").value(), 2);
    EXPECT_EQ(store.Serialize(), golden);
}

TEST(KeyStoreWrite, ReplacesInPlaceAndKeepsEverythingElse) {
    KeyStore store = KeyStore::Parse(ReadBytes(GoldenPath("key_store.reg")));
    store.WriteBool(Alice, "Alarm", false);
    store.WriteString(Alice, "Nové", "x");
    store.WriteInteger("HKEY_LOCAL_MACHINE\\New", "n", 7);
    const std::string expected = "REGEDIT4\r\n\r\n"
                                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brezlan\\Vecernice\\alice]\r\n"
                                 "\"Alarm\"=dword:00000000\r\n"
                                 "\"Kdy\"=hex:00,00,00,00,18,f9,e5,40\r\n"
                                 "\"Zprava\"=\"Dobr\xe9 r\xe1no, \\\"\x9a\xe9"
                                 "f\\\" C:\\\\x\"\r\n"
                                 "\"Typ\"=dword:ffffffff\r\n"
                                 "\"Jin\xe9\"=hex(7):61,00,00,00\r\n"
                                 "@=\"v\xfd"
                                 "choz\xed\"\r\n"
                                 "\"Nov\xe9\"=\"x\"\r\n"
                                 "\r\n"
                                 "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
                                 "\"x\"=dword:00000002\r\n"
                                 "\r\n"
                                 "[HKEY_LOCAL_MACHINE\\New]\r\n"
                                 "\"n\"=dword:00000007\r\n"
                                 "\r\n";
    EXPECT_EQ(store.Serialize(), expected);
}

TEST(KeyStoreWrite, EveryTypedValueRoundTrips) {
    KeyStore store;
    const double moments[] = {0.0, -1.5, 45000.123456789, 1e300, -0.0};
    const std::int32_t numbers[] = {0, 1, -1, INT32_MIN, INT32_MAX};
    const std::string texts[] = {"", "Žluťoučký kůň", R"(C:\a "b")", "a\r\nb", "tab\there"};
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        store.WriteDateTime(Alice, "d" + n, moments[i]);
        store.WriteInteger(Alice, "i" + n, numbers[i]);
        store.WriteString(Alice, "s" + n, texts[i]);
        store.WriteBool(Alice, "b" + n, i % 2 == 0);
    }
    const KeyStore back = KeyStore::Parse(store.Serialize());
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back.ReadDateTime(Alice, "d" + n).value()),
                  std::bit_cast<std::uint64_t>(moments[i]));
        EXPECT_EQ(back.ReadInteger(Alice, "i" + n).value(), numbers[i]);
        EXPECT_EQ(back.ReadString(Alice, "s" + n).value(), texts[i]);
        EXPECT_EQ(back.ReadBool(Alice, "b" + n).value(), i % 2 == 0);
    }
}

struct ReadFailure {
    const char* read; ///< which typed read
    const char* name;
    const char* message; ///< empty: the read succeeds
};

TEST(KeyStoreRead, FailsWithTheMessageThatNamesTheValue) {
    const KeyStore store = KeyStore::Parse("REGEDIT4\r\n\r\n[K]\r\n"
                                           "\"dw\"=dword:00000002\r\n"
                                           "\"b7\"=hex:00,00,00,00,00,00,00\r\n"
                                           "\"b8\"=hex:00,00,00,00,00,00,f0,3f\r\n"
                                           "\"b9\"=hex:00,00,00,00,00,00,00,00,00\r\n"
                                           "\"d4\"=hex(4):01,00,00,00\r\n"
                                           "\"d3\"=hex(4):01,00,00\r\n"
                                           "\"sz\"=\"1\"\r\n"
                                           "\"bad\"=dword:xyz\r\n"
                                           "\"unk\"=hex(7):00\r\n");
    const ReadFailure cases[] = {
        {"bool", "missing", "Failed to get data for 'missing'"},
        {"int", "missing", "Failed to get data for 'missing'"},
        {"date", "missing", "Failed to get data for 'missing'"},
        {"bool", "sz", "Invalid data type for 'sz'"},
        {"int", "b8", "Invalid data type for 'b8'"},
        {"int", "d3", "Invalid data type for 'd3'"},
        {"int", "bad", "Invalid data type for 'bad'"},
        {"int", "unk", "Invalid data type for 'unk'"},
        {"date", "b7", "Invalid data type for 'b7'"},
        {"date", "b9", "Invalid data type for 'b9'"},
        {"date", "dw", "Invalid data type for 'dw'"},
        {"date", "sz", "Invalid data type for 'sz'"},
        {"text", "dw", "Invalid data type for 'dw'"},
        {"text", "b8", "Invalid data type for 'b8'"},
        {"text", "unk", "Invalid data type for 'unk'"},
        {"bool", "dw", ""},
        {"int", "d4", ""},
        {"date", "b8", ""},
        {"text", "missing", ""},
        {"text", "sz", ""},
        {"bool", "DW", "Failed to get data for 'DW'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.read) + " " + c.name);
        const std::string read = c.read;
        std::string message;
        if (read == "bool") {
            const auto r = store.ReadBool("K", c.name);
            message = r ? "" : r.error().Message();
        } else if (read == "int") {
            const auto r = store.ReadInteger("K", c.name);
            message = r ? "" : r.error().Message();
        } else if (read == "date") {
            const auto r = store.ReadDateTime("K", c.name);
            message = r ? "" : r.error().Message();
        } else {
            const auto r = store.ReadString("K", c.name);
            message = r ? "" : r.error().Message();
        }
        EXPECT_EQ(message, c.message);
    }
    EXPECT_EQ(store.ReadBool("K", "dw").value(), true);
    EXPECT_EQ(store.ReadDateTime("K", "b8").value(), 1.0);
    EXPECT_EQ(store.ReadString("K", "missing").value(), "");
    EXPECT_EQ(store.ReadInteger("k", "dw").error().kind, ReadError::NotFound);
}

struct HandEdited {
    const char* label;
    std::string bytes;
    bool readsAlarm; ///< "Alarm" of key K reads as 5
};

TEST(KeyStoreParse, AcceptsHandEditedFilesAndIgnoresWhatItCannotRead) {
    const HandEdited cases[] = {
        {"canonical", "REGEDIT4\r\n\r\n[K]\r\n\"Alarm\"=dword:00000005\r\n", true},
        {"LF only", "REGEDIT4\n[K]\n\"Alarm\"=dword:00000005\n", true},
        {"CR only", "REGEDIT4\r[K]\r\"Alarm\"=dword:5\r", true},
        {"BOM", "\xEF\xBB\xBFREGEDIT4\r\n[K]\r\n\"Alarm\"=dword:00000005", true},
        {"spacing", "REGEDIT4  \r\n  [K]  \r\n  \"Alarm\"   =\t dword:00000005  \r\n", true},
        {"comments and garbage",
         "REGEDIT4\r\n; note\r\n[K]\r\nnonsense\r\n=x\r\n\"Alarm\"=dword:5\r\n", true},
        {"continued hex",
         "REGEDIT4\r\n[K]\r\n\"b\"=hex:01,\\\r\n  02\r\n\"Alarm\"=dword:00000005\r\n", true},
        {"duplicate keys merge",
         "REGEDIT4\r\n[K]\r\n\"Alarm\"=dword:1\r\n[L]\r\n[K]\r\n\"Alarm\"=dword:5\r\n", true},
        {"no header", "[K]\r\n\"Alarm\"=dword:00000005\r\n", false},
        {"newer header in Windows-1250",
         "Windows Registry Editor Version 5.00\r\n[K]\r\n\"Alarm\"=dword:5\r\n", true},
        {"UTF-16LE",
         UnicodeFile("Windows Registry Editor Version 5.00\r\n\r\n[K]\r\n\"Alarm\"=dword:5\r\n"),
         true},
        {"UTF-16LE, LF only and an odd last byte",
         UnicodeFile("Windows Registry Editor Version 5.00\n[K]\n\"Alarm\"=dword:5\n") + "\n",
         true},
        {"UTF-16LE with an unpaired surrogate elsewhere",
         UnicodeFile("Windows Registry Editor Version 5.00\n[K]\n\"x\"=\"") + "\x3d\xd8" +
             Utf8ToUtf16Le("\"\n\"Alarm\"=dword:5\n"),
         true},
        {"UTF-16LE with the older header", UnicodeFile("REGEDIT4\r\n[K]\r\n\"Alarm\"=dword:5\r\n"),
         false},
        {"UTF-16LE without its BOM",
         Utf8ToUtf16Le("Windows Registry Editor Version 5.00\r\n[K]\r\n\"Alarm\"=dword:5\r\n"),
         false},
        {"UTF-16BE", "\xFE\xFF" + std::string("\0W\0i\0n", 6), false},
        {"BOM alone", "\xFF\xFE", false},
        {"other header", "Windows Registry Editor Version 4.00\r\n[K]\r\n\"Alarm\"=dword:5\r\n",
         false},
        {"value before any key", "REGEDIT4\r\n\"Alarm\"=dword:00000005\r\n", false},
        {"broken key line drops its values", "REGEDIT4\r\n[K]\r\n[K\r\n\"Alarm\"=dword:5\r\n",
         false},
        {"truncated", "REGEDIT4\r\n\r\n[K]\r\n\"Alarm\"=dwo", false},
        {"truncated name", "REGEDIT4\r\n\r\n[K]\r\n\"Ala", false},
        {"NUL bytes", "REGEDIT4\r\n[K]\r\n\"Alarm\"=dword:5\0\r\n"s, false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const KeyStore store = KeyStore::Parse(c.bytes);
        const auto alarm = store.ReadInteger("K", "Alarm");
        EXPECT_EQ(alarm.ok() && *alarm == 5, c.readsAlarm);
    }
    const KeyStore continued =
        KeyStore::Parse("REGEDIT4\n[K]\n\"b\"=hex:01,\\\n  02,\\\n 03\n\"c\"=hex:04,\\");
    const auto b = KeyStore::Parse(continued.Serialize()).ReadString("K", "b");
    EXPECT_EQ(b.error().kind, ReadError::InvalidType); // a binary, not a text
    EXPECT_NE(continued.Serialize().find("\"b\"=hex:01,02,03\r\n\"c\"=hex:04,\r\n"),
              std::string::npos);
}

TEST(KeyStoreParse, ContinuationsAtTheEndReadBackAsThemselves) {
    struct Case {
        const char* tail; ///< what follows "d"= in the last lines of the file
        const char* data; ///< the value written back, or nothing when there is none
    };
    // Two backslashes at the very end leave one: no value, or it would not
    // read back as itself; blanks before the last backslash are trimmed as
    // they would be when read back.
    const Case cases[] = {
        {"dword:0000a \\\\", nullptr},     {"x\\ \\", nullptr},
        {"dword:0000a \\", "dword:0000a"}, {"x \\\n", "x"},
        {"x \\\n\n\"e\"=dword:1", "x"},    {"hex:01, \\\n 02 \\", "hex:01, 02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        const KeyStore store = KeyStore::Parse(std::string("REGEDIT4\n[K]\n\"d\"=") + c.tail);
        const std::string written = store.Serialize();
        const bool hasValue = written.find("\"d\"=") != std::string::npos;
        EXPECT_EQ(hasValue, c.data != nullptr);
        if (c.data) {
            EXPECT_NE(written.find(std::string("\"d\"=") + c.data + "\r\n"), std::string::npos)
                << written;
        }
        EXPECT_EQ(KeyStore::Parse(written).Serialize(), written);
    }
}

TEST(KeyStoreParse, UnknownTypesAndOtherKeysSurviveASave) {
    const std::string original = "REGEDIT4\n\n[Other\\Key]\n\"keep\"=hex(7):61,00,00,00\n"
                                 "\"odd\"=-\n\"weird\"=str:x\n\n[K]\n\"Alarm\"=dword:1\n"
                                 "\"keep too\"=hex(2):25,00\n";
    KeyStore store = KeyStore::Parse(original);
    store.WriteBool("K", "Alarm", false);
    EXPECT_EQ(store.Serialize(),
              "REGEDIT4\r\n\r\n[Other\\Key]\r\n\"keep\"=hex(7):61,00,00,00\r\n"
              "\"odd\"=-\r\n\"weird\"=str:x\r\n\r\n[K]\r\n\"Alarm\"=dword:00000000\r\n"
              "\"keep too\"=hex(2):25,00\r\n\r\n");
}

TEST(KeyStoreParse, ManyKeysAndRepeatedValuesAreEachKeptOnce) {
    std::string file = "REGEDIT4\n[K]\n";
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 20000; ++i)
            file += "\"v" + std::to_string(i) + "\"=dword:" + std::to_string(round) + "\n";
    }
    for (int i = 0; i < 20000; ++i)
        file += "[K" + std::to_string(i) + "]\n\"x\"=dword:" + std::to_string(i % 10) + "\n";
    const KeyStore store = KeyStore::Parse(file);
    EXPECT_EQ(store.ReadInteger("K", "v0").value(), 1);
    EXPECT_EQ(store.ReadInteger("K", "v19999").value(), 1);
    EXPECT_EQ(store.ReadInteger("K19999", "x").value(), 9);
    const std::string saved = store.Serialize();
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 2 + 1 + 20000 + 1 + 20000 * 3);
}

TEST(KeyStoreParse, RandomBytesNeverBreakTheStore) {
    // Fragments of the format make random input reach the interesting paths.
    const std::string pieces[] = {
        "REGEDIT4", "\r\n",      "\n",      "\r",    "[K]",          "[",    "]",  "\"",
        "\\",       "=",         "dword:",  "hex:",  "hex(",         ")",    "ff", ",",
        " ",        "\"Alarm\"", "@",       "\0"s,   "\xEF\xBB\xBF", "\x9a", ";",  "-",
        "1",        "hex(1):",   "hex(2):", "3d,d8", "00,00",        "🙂", "Му"};
    const std::string headers[] = {"", "REGEDIT4\r\n", "Windows Registry Editor Version 5.00\r\n"};
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = headers[round % 3];
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            if (random() % 4 == 0)
                bytes.push_back(static_cast<char>(random() % 256));
            else
                bytes += pieces[random() % std::size(pieces)];
        }
        // Every other round is the same in UTF-16LE, a broken surrogate now and then.
        if (round % 2)
            bytes = UnicodeFile(bytes) + (random() % 4 == 0 ? "\x3d\xd8" : "");
        const KeyStore store = KeyStore::Parse(bytes);
        (void)store.ReadBool("K", "Alarm");
        (void)store.ReadDateTime("K", "Alarm");
        (void)store.ReadString("K", "Alarm");
        // What a save writes reads back as the same store.
        const std::string saved = store.Serialize();
        ASSERT_EQ(KeyStore::Parse(saved).Serialize(), saved) << "input: " << bytes;
    }
}

struct StoredText {
    const char* label;
    std::string key;
    std::string name;
    std::string text;
    std::string readBack; ///< what the text reads as once saved
    bool unicode;         ///< the file takes the Unicode form
};

TEST(KeyStoreUnicode, EveryTextComesBackExactlyAndOnlyItNeedsTheUnicodeForm) {
    const StoredText cases[] = {
        {"Czech", Alice, "s", "Žluťoučký kůň „ú“ € ?", "Žluťoučký kůň „ú“ € ?", false},
        {"Czech on two lines", Alice, "s", "řádek\r\nřádek", "řádek\r\nřádek", false},
        {"emoji", Alice, "s", "Vstávej 🙂", "Vstávej 🙂", true},
        {"Cyrillic path", Alice, "s", "/home/u/Музыка/звонок.mp3", "/home/u/Музыка/звонок.mp3",
         true},
        {"two lines with an emoji", Alice, "s", "a\r\n🙂\n", "a\r\n🙂\n", true},
        {"up to a zero", Alice, "s", "日本\0x"s, "日本", true},
        {"malformed", Alice, "s", "a\xC3", "a\uFFFD", true},
        {"value name", Alice, "Zvuk 🔔", "x", "x", true},
        {"user name in the key", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Brezlan\\Vecernice\\иван", "s", "x",
         "x", true},
    };
    const std::string original = ReadBytes(GoldenPath("key_store.reg"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        KeyStore store = KeyStore::Parse(original);
        store.WriteString(c.key, c.name, c.text);
        store.WriteInteger(c.key, "after", 3); // a later write keeps the form
        EXPECT_EQ(store.ReadString(c.key, c.name).value(), c.readBack);

        const std::string file = store.Serialize();
        const std::string header = c.unicode
                                       ? UnicodeFile("Windows Registry Editor Version 5.00\r\n\r\n")
                                       : "REGEDIT4\r\n\r\n";
        EXPECT_EQ(file.substr(0, header.size()), header);
        const KeyStore back = KeyStore::Parse(file);
        EXPECT_EQ(back.ReadString(c.key, c.name).value(), c.readBack);
        EXPECT_EQ(back.ReadInteger(c.key, "after").value(), 3);
        EXPECT_EQ(back.ReadString(Alice, "Zprava").value(), "Dobré ráno, \"šéf\" C:\\x");
        EXPECT_EQ(back.ReadInteger(Other, "x").value(), 2);
        EXPECT_EQ(back.Serialize(), file);
    }
}

TEST(KeyStoreUnicode, TheFileChangesFormWithItsTextsAndKeepsEveryOtherValue) {
    const std::string older = "REGEDIT4\r\n\r\n"
                              "[Other]\r\n"
                              "\"multi\"=hex(7):9a,00,62,00,00\r\n"
                              "\"path\"=hex(2):25,54,25,00\r\n"
                              "\"lines\"=hex(1):61,0d,0a,00\r\n"
                              "\"bin\"=hex:9a,00\r\n"
                              "\"odd\"=str:x\r\n"
                              "\"Jin\xfd\"=\"Jin\xfd\"\r\n"
                              "\r\n"
                              "[K]\r\n"
                              "\"Zprava\"=\"x\"\r\n"
                              "\r\n";
    KeyStore store = KeyStore::Parse(older);
    store.WriteString("K", "Zprava", "🙂");
    const std::string unicode = UnicodeFile("Windows Registry Editor Version 5.00\r\n\r\n"
                                            "[Other]\r\n"
                                            "\"multi\"=hex(7):61,01,00,00,62,00,00,00,00,00\r\n"
                                            "\"path\"=hex(2):25,00,54,00,25,00,00,00\r\n"
                                            "\"lines\"=hex(1):61,00,0d,00,0a,00,00,00\r\n"
                                            "\"bin\"=hex:9a,00\r\n"
                                            "\"odd\"=str:x\r\n"
                                            "\"Jiný\"=\"Jiný\"\r\n"
                                            "\r\n"
                                            "[K]\r\n"
                                            "\"Zprava\"=\"🙂\"\r\n"
                                            "\r\n");
    EXPECT_EQ(store.Serialize(), unicode);
    for (const auto& read : {store, KeyStore::Parse(unicode)}) {
        EXPECT_EQ(read.ReadString("Other", "path").value(), "%T%");
        EXPECT_EQ(read.ReadString("Other", "lines").value(), "a\r\n");
        EXPECT_EQ(read.ReadString("Other", "Jiný").value(), "Jiný");
        EXPECT_EQ(read.ReadString("K", "Zprava").value(), "🙂");
    }

    // Once the text fits the code page again, the file is the older one byte for byte.
    KeyStore again = KeyStore::Parse(unicode);
    again.WriteString("K", "Zprava", "x");
    EXPECT_EQ(again.Serialize(), older);
}

TEST(KeyStoreUnicode, ReadsAFileAsARegistryEditorExportsIt) {
    const std::string exported =
        UnicodeFile("Windows Registry Editor Version 5.00\r\n\r\n"
                    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brezlan\\Vecernice\\иван]\r\n"
                    "\"Alarm\"=dword:00000001\r\n"
                    "\"Zprava\"=\"Vstávej 🙂 \\\"hned\\\"\"\r\n"
                    "\"Zvuk alarmu\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,2f,00,1c,04,\\\r\n"
                    "  43,04,37,04,4b,04,3a,04,30,04,00,00\r\n"
                    "@=\"výchozí\"\r\n"
                    "\r\n");
    const KeyStore store = KeyStore::Parse(exported);
    const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Brezlan\\Vecernice\\иван";
    EXPECT_TRUE(store.ReadBool(key, "Alarm").value());
    EXPECT_EQ(store.ReadString(key, "Zprava").value(), "Vstávej 🙂 \"hned\"");
    EXPECT_EQ(store.ReadString(key, "Zvuk alarmu").value(), "%HOME%/Музыка");
    EXPECT_EQ(store.ReadString(key, "").value(), "výchozí");

    // Written in Windows-1250 with the newer header, as a hand-made file often
    // is: its hex texts are still UTF-16LE, and it goes back to the older form.
    const KeyStore handMade = KeyStore::Parse("Windows Registry Editor Version 5.00\r\n\r\n"
                                              "[K]\r\n\"n\"=\"\x9a\"\r\n"
                                              "\"p\"=hex(2):25,00,61,01,00,00\r\n");
    EXPECT_EQ(handMade.ReadString("K", "n").value(), "š");
    EXPECT_EQ(handMade.ReadString("K", "p").value(), "%š");
    EXPECT_EQ(handMade.Serialize(), "REGEDIT4\r\n\r\n[K]\r\n\"n\"=\"\x9a\"\r\n"
                                    "\"p\"=hex(2):25,9a,00\r\n\r\n");
}

TEST(KeyStoreUnicode, AHexTextTheCodePageCannotHoldKeepsTheUnicodeForm) {
    const std::string hexTexts[] = {
        "hex(2):1c,04,00,00", // Cyrillic
        "hex(1):41,00,42",    // an odd byte
        "hex(1):3d,d8,00,00", // an unpaired surrogate
    };
    for (const auto& data : hexTexts) {
        SCOPED_TRACE(data);
        const std::string file = UnicodeFile(
            "Windows Registry Editor Version 5.00\r\n\r\n[K]\r\n\"t\"=" + data + "\r\n\r\n");
        KeyStore store = KeyStore::Parse(file);
        EXPECT_EQ(store.Serialize(), file);
        store.WriteString("K", "Zprava", "x");
        const KeyStore back = KeyStore::Parse(store.Serialize());
        EXPECT_EQ(back.ReadString("K", "t").value(), store.ReadString("K", "t").value());
        EXPECT_NE(store.Serialize().find(Utf8ToUtf16Le("\"t\"=" + data)), std::string::npos);
    }
}

} // namespace
} // namespace vecernice
