// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/reg_value.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vecernice {
namespace {

using namespace std::string_literals;

struct ParseCase {
    const char* text;
    std::optional<RegData> expected;
};

TEST(ParseRegData, DecodesEachFormAndRefusesMalformedText) {
    const ParseCase cases[] = {
        {"dword:0000000a", RegData{REG_DWORD, "\x0a\0\0\0"s}},
        {"DWORD:A", RegData{REG_DWORD, "\x0a\0\0\0"s}},
        {"dword: ffffffff ", RegData{REG_DWORD, "\xff\xff\xff\xff"s}},
        {"dword:123456789", std::nullopt},
        {"dword:", std::nullopt},
        {"dword:12x", std::nullopt},
        {"dword:-1", std::nullopt},
        {"hex:01,02,ff", RegData{REG_BINARY, "\x01\x02\xff"s}},
        {"HEX: 1 , A0 ,", RegData{REG_BINARY, "\x01\xa0"s}},
        {"hex:", RegData{REG_BINARY, ""s}},
        {"hex:1g", std::nullopt},
        {"hex:100", std::nullopt},
        {"hex:01,,02", std::nullopt},
        {"hexa:01", std::nullopt},
        {"hex(1):41,00", RegData{REG_SZ, "A\0"s}},
        {"hex(7):00,00", RegData{7, "\0\0"s}},
        {"hex(b):", RegData{0xb, ""s}},
        {"hex(1:41", std::nullopt},
        {"hex():41", std::nullopt},
        {"hex(123456789):41", std::nullopt},
        {R"("a\\b\"c")", RegData{REG_SZ, "a\\b\"c\0"s}},
        {R"("")", RegData{REG_SZ, "\0"s}},
        {R"("abc)", std::nullopt},
        {R"("abc\")", std::nullopt},
        {R"("a\nb")", std::nullopt},
        {R"("a" x)", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"str:foo", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto data = ParseRegData(c.text, RegEncoding::Cp1250);
        ASSERT_EQ(data.has_value(), c.expected.has_value());
        if (data) {
            EXPECT_EQ(data->type, c.expected->type);
            EXPECT_EQ(data->bytes, c.expected->bytes);
        }
    }
}

TEST(FormatRegData, WritesWhatTheParserReadsBack) {
    EXPECT_EQ(FormatDword(10), "dword:0000000a");
    EXPECT_EQ(FormatDword(0xfffffffe), "dword:fffffffe");
    EXPECT_EQ(FormatBinary("\x00\xab\x10"s), "hex:00,ab,10");
    EXPECT_EQ(FormatBinary(""), "hex:");
    for (const auto encoding : {RegEncoding::Cp1250, RegEncoding::Utf16Le})
        EXPECT_EQ(FormatText(R"(C:\a "b" 🙂)", encoding), R"("C:\\a \"b\" 🙂")");
    // A line break cannot sit inside a quoted line; the hex form of REG_SZ can.
    EXPECT_EQ(FormatText("ž\r\nb", RegEncoding::Cp1250), "hex(1):9e,0d,0a,62,00");
    EXPECT_EQ(FormatText("ž\r\nb", RegEncoding::Utf16Le), "hex(1):7e,01,0d,00,0a,00,62,00,00,00");

    for (const auto encoding : {RegEncoding::Cp1250, RegEncoding::Utf16Le}) {
        for (const std::string& text :
             {"plain"s, "\\\"\\"s, "two\nlines"s, "zero\0inside"s, ""s, "řádek\r\n"s}) {
            SCOPED_TRACE(text);
            const auto data = ParseRegData(FormatText(text, encoding), encoding);
            ASSERT_TRUE(data);
            EXPECT_EQ(data->type, REG_SZ);
            EXPECT_EQ(DecodeRegText(data->bytes, encoding), text + '\0');
        }
    }
}

TEST(ParseRegData, AQuotedTextTakesTheBytesOfTheFilesEncoding) {
    EXPECT_EQ(ParseRegData(R"("šA")", RegEncoding::Cp1250)->bytes, "\x9a\x41\0"s);
    EXPECT_EQ(ParseRegData(R"("šA")", RegEncoding::Utf16Le)->bytes, "\x61\x01\x41\0\0\0"s);
    EXPECT_EQ(ParseRegData(R"("🙂")", RegEncoding::Utf16Le)->bytes, "\x3d\xd8\x42\xde\0\0"s);
    // Hex bytes are taken as they are, whatever the encoding.
    EXPECT_EQ(ParseRegData("hex(1):41,00", RegEncoding::Utf16Le)->bytes, "A\0"s);
}

struct RecodeCase {
    const char* text;
    RegEncoding from;
    std::optional<std::string> expected;
};

TEST(RecodeRegData, MovesHexTextsToTheOtherEncodingOnlyWhenExact) {
    constexpr auto Narrow = RegEncoding::Cp1250;
    constexpr auto Wide = RegEncoding::Utf16Le;
    const RecodeCase cases[] = {
        {"hex(1):9a,0d,0a,00", Narrow, "hex(1):61,01,0d,00,0a,00,00,00"},
        {"hex(2):25,00", Narrow, "hex(2):25,00,00,00"},
        {"HEX(07): 61,00, 00", Narrow, "hex(7):61,00,00,00,00,00"},
        {"hex(1):", Narrow, "hex(1):"},
        {"hex(1):61,01,0d,00,0a,00,00,00", Wide, "hex(1):9a,0d,0a,00"},
        {"hex(7):61,00,00,00,62,00,00,00,00,00", Wide, "hex(7):61,00,62,00,00"},
        {"hex(1):3d,d8,42,de,00,00", Wide, std::nullopt}, // no such character in the code page
        {"hex(2):1c,04,00,00", Wide, std::nullopt},
        {"hex(1):41,00,42", Wide, std::nullopt},          // odd byte
        {"hex(1):3d,d8,41,00,00,00", Wide, std::nullopt}, // unpaired surrogate
        {"hex(1):fd,ff,00,00", Wide, std::nullopt},       // U+FFFD itself
        // Everything but a hex text stays as it is.
        {"\"š 🙂\"", Narrow, "\"š 🙂\""},
        {"\"š 🙂\"", Wide, "\"š 🙂\""},
        {"dword:00000001", Wide, "dword:00000001"},
        {"hex:9a,00", Narrow, "hex:9a,00"},
        {"hex(b):3d,d8,42,de", Wide, "hex(b):3d,d8,42,de"},
        {"hex(1):zz", Narrow, "hex(1):zz"},
        {"str:x", Wide, "str:x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const RegEncoding to = c.from == Narrow ? Wide : Narrow;
        // Nothing changes within one encoding; the move to the other is exact,
        const auto recoded = RecodeRegData(c.text, c.from, to);
        EXPECT_EQ(recoded, c.expected);
        EXPECT_EQ(RecodeRegData(c.text, c.from, c.from), c.text);
        // and back again gives the same bytes.
        if (recoded && *recoded != c.text) {
            const auto back = RecodeRegData(*recoded, to, c.from);
            ASSERT_TRUE(back);
            EXPECT_EQ(ParseRegData(*back, c.from)->bytes, ParseRegData(c.text, c.from)->bytes);
        }
    }
}

} // namespace
} // namespace vecernice
