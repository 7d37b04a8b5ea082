#include "common/utf8.h"

#include <gtest/gtest.h>
#include <string>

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

} // namespace
} // namespace vecernice
