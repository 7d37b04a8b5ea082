// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/utf8.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace vecernice {
namespace {

using namespace std::string_literals;

TEST(Utf8, ValidTextStaysAndMalformedSequencesAreReplaced) {
    EXPECT_EQ(ValidUtf8("Vstávej 🙂 Музыка"), "Vstávej 🙂 Музыка");
    EXPECT_EQ(ValidUtf8("a\0b"s), "a\0b"s);
    EXPECT_EQ(ValidUtf8("a\xC3"), "a\uFFFD");
    EXPECT_EQ(ValidUtf8("\xC0\xAF\x78"), "\uFFFDx");    // an overlong "/", then "x"
    EXPECT_EQ(ValidUtf8("\xF4\x90\x80\x80"), "\uFFFD"); // past U+10FFFF
}

TEST(Utf8, IsUtf8TellsWellFormedTextFromMalformed) {
    struct Case {
        std::string_view text;
        bool wellFormed;
    };
    // clang-format off
    const Case cases[] = {
        {"", true},
        {"/home/jiří/Programy/vecernice", true},
        {"\xEF\xBF\xBD", true},           // U+FFFD written out is text like any other
        {"\xF0\x9F\x98\x80", true},       // outside the basic plane
        {"a\xC3", false},                 // cut short at the end
        {"\xC3(", false},                 // cut short by an ASCII byte
        {"\xC0\xAF", false},              // overlong "/"
        {"\xED\xA0\x80", false},          // surrogate
        {"\xF4\x90\x80\x80", false},      // past U+10FFFF
        {"jir\xED", false},               // Windows-1250, not UTF-8
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(IsUtf8(c.text), c.wellFormed) << c.text;
}

} // namespace
} // namespace vecernice
