// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/utf16.h"

#include "common/utf8.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <iconv.h>
#include <string>

namespace vecernice {
namespace {

using namespace std::string_literals;

// glibc's converter between UTF-8 and UTF-16LE; nothing when it refuses the input.
std::string Iconv(const char* to, const char* from, const std::string& input) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "<no converter>";
    std::string in = input;
    std::string out(input.size() * 2 + 8, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    size_t inLeft = in.size();
    size_t outLeft = out.size();
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1))
        return {};
    out.resize(out.size() - outLeft);
    return out;
}

TEST(Utf16, AgreesWithGlibcAcrossTheWholeCodeSpace) {
    // Every plane, both sides of each encoding boundary and the surrogate gap.
    std::string text;
    for (char32_t cp = 1; cp <= 0x10FFFF; cp += cp < 0x800 ? 1 : 61) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        AppendUtf8(text, cp);
    }
    for (const char32_t cp : {0xD7FFu, 0xE000u, 0xFFFFu, 0x10000u, 0x10FFFFu})
        AppendUtf8(text, cp);
    const std::string expected = Iconv("UTF-16LE", "UTF-8", text);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Utf8ToUtf16Le(text), expected);
    EXPECT_EQ(Utf16LeToUtf8(expected), text);
}

TEST(Utf16, KnownTexts) {
    EXPECT_EQ(Utf8ToUtf16Le(""), "");
    EXPECT_EQ(Utf8ToUtf16Le("Aš"), "A\0\x61\x01"s);
    EXPECT_EQ(Utf8ToUtf16Le("🙂"), "\x3d\xd8\x42\xde"s);
    EXPECT_EQ(Utf16LeToUtf8("\x1c\x04\x43\x04\0\0"s), "Му\0"s);
}

struct Malformed {
    const char* label;
    std::string bytes;
    std::string text;
};

TEST(Utf16, WhatCannotBeDecodedBecomesTheReplacementCharacter) {
    const Malformed cases[] = {
        {"odd last byte", "A\0B"s, "A\uFFFD"},
        {"high surrogate at the end", "A\0\x3d\xd8"s, "A\uFFFD"},
        {"high surrogate before a letter", "\x3d\xd8\x41\0"s, "\uFFFDA"},
        {"two high surrogates", "\x3d\xd8\x3d\xd8\x42\xde"s, "\uFFFD🙂"},
        {"low surrogate alone", "\x42\xde\x41\0"s, "\uFFFDA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Utf16LeToUtf8(c.bytes), c.text);
    }
    EXPECT_EQ(Utf8ToUtf16Le("a\xC3"), "a\0\xfd\xff"s);
    EXPECT_EQ(Utf8ToUtf16Le("\xED\xA0\x80"), "\xfd\xff"s); // an encoded surrogate
}

} // namespace
} // namespace vecernice
