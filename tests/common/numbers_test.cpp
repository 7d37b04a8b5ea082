// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/numbers.h"

#include <gtest/gtest.h>

namespace vecernice {
namespace {

TEST(StrToInt, AcceptsOnlyASignAndDecimalDigits) {
    struct Row {
        const char* text;
        std::optional<int> value;
    };
    const Row rows[] = {
        {"0", 0},
        {"7", 7},
        {"05", 5},
        {"+5", 5},
        {"-1", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"--1", std::nullopt},
        {"1a", std::nullopt},
        {"a", std::nullopt},
        {"$1F", std::nullopt},
        {"0x1F", std::nullopt},
        {"1.5", std::nullopt},
        {"١", std::nullopt},
    };
    for (const Row& r : rows)
        EXPECT_EQ(StrToInt(r.text), r.value) << '"' << r.text << '"';
}

TEST(IntToStr, WritesPlainDecimal) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-1), "-1");
    EXPECT_EQ(IntToStr(2101), "2101");
    EXPECT_EQ(IntToStr(1234567), "1234567");
}

} // namespace
} // namespace vecernice
