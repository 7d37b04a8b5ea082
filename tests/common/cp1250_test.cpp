// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/cp1250.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <iconv.h>
#include <string>
#include <string_view>

namespace vecernice {
namespace {

// glibc's CP1250 converter, byte by byte; nothing where it leaves a byte unassigned.
std::string IconvOneByte(unsigned char byte) {
    iconv_t cd = iconv_open("UTF-8", "CP1250");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "<no converter>";
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1))
        return {};
    return std::string(out, sizeof out - outLeft);
}

TEST(Cp1250, EveryByteAgreesWithGlibc) {
    int unassigned = 0;
    for (int b = 0; b < 256; ++b) {
        const std::string expected = IconvOneByte(static_cast<unsigned char>(b));
        const std::string ours = Cp1250ToUtf8(std::string(1, static_cast<char>(b)));
        if (expected.empty()) {
            // Unassigned in the code page: the C1 control of the same value.
            ++unassigned;
            EXPECT_EQ(Cp1250ToUnicode(static_cast<unsigned char>(b)), static_cast<char32_t>(b));
        } else {
            EXPECT_EQ(ours, expected) << "byte " << b;
        }
        // Every byte survives the trip through UTF-8.
        EXPECT_EQ(Utf8ToCp1250(ours), std::string(1, static_cast<char>(b))) << "byte " << b;
    }
    EXPECT_EQ(unassigned, 5);
}

TEST(Cp1250, CzechTextRoundTrips) {
    const std::string czech = "Příliš žluťoučký kůň úpěl ďábelské ódy. ŽLUŤOUČKÝ KŮŇ";
    const std::string bytes = Utf8ToCp1250(czech);
    EXPECT_EQ(bytes.size(), 53u);
    EXPECT_EQ(Cp1250ToUtf8(bytes), czech);
    EXPECT_EQ(Utf8ToCp1250("neděle  "), "ned\xEC"
                                        "le  ");
}

TEST(Cp1250, MissingCharactersBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1250("ñ€😀"), "?\x80?");
    EXPECT_EQ(Utf8ToCp1250("日本"), "??");
}

TEST(Cp1250, MalformedUtf8NeverReadsPastTheEnd) {
    EXPECT_EQ(Utf8ToCp1250("a\xC3"), "a?");
    EXPECT_EQ(Utf8ToCp1250("\xE2\x82"), "??");
    EXPECT_EQ(Utf8ToCp1250("\xC0\xAF"), "?");     // overlong "/"
    EXPECT_EQ(Utf8ToCp1250("\xED\xA0\x80"), "?"); // surrogate
    EXPECT_EQ(Utf8ToCp1250("\xFF\xFE"), "??");
    EXPECT_EQ(Utf8ToCp1250(std::string_view("\0x", 2)), std::string("\0x", 2));
}

TEST(Cp1250, HoldsExactlyTheTextsThatSurviveTheTrip) {
    struct Case {
        std::string text;
        bool holds;
    };
    const Case cases[] = {
        {"", true},
        {"Příliš žluťoučký kůň „ú“ € ‰", true},
        {"?", true},
        {"\u0081", true}, // an unassigned byte's stand-in
        {std::string("\0", 1), true},
        {"Vstávej 🙂", false},
        {"/home/u/Музыка", false},
        {"ñ", false},
        {"\uFFFD", false},
        {"a\xC3", false}, // malformed: it would come back as "a?"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Cp1250Holds(c.text), c.holds);
        EXPECT_EQ(Cp1250ToUtf8(Utf8ToCp1250(c.text)) == c.text, c.holds);
    }
    for (int b = 0; b < 256; ++b)
        EXPECT_TRUE(Cp1250Holds(Cp1250ToUtf8(std::string(1, static_cast<char>(b))))) << b;
}

} // namespace
} // namespace vecernice
