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
        const auto data = ParseRegData(c.text);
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
    EXPECT_EQ(FormatText(R"(C:\a "b")"), R"("C:\\a \"b\"")");
    // A line break cannot sit inside a quoted line; the hex form of REG_SZ can.
    EXPECT_EQ(FormatText("a\r\nb"), "hex(1):61,0d,0a,62,00");

    for (const std::string& text : {"plain"s, "\\\"\\"s, "two\nlines"s, "zero\0inside"s, ""s}) {
        const auto data = ParseRegData(FormatText(text));
        ASSERT_TRUE(data);
        EXPECT_EQ(data->type, REG_SZ);
        EXPECT_EQ(data->bytes, text + '\0');
    }
}

} // namespace
} // namespace vecernice
