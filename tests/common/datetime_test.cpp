// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/clock.h"
#include "common/datetime.h"
#include "support/fake_clock.h"
#include "support/unix_local.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace vecernice {
namespace {

using testing::FakeClock;
using testing::ToUnixLocal;

TEST(DateTime, EncodesKnownSerialNumbers) {
    struct Row {
        int y, m, d;
        double serial;
    };
    const Row rows[] = {
        {1899, 12, 30, 0},     {1899, 12, 31, 1},     {1900, 1, 1, 2},
        {1900, 3, 1, 61},      {2000, 1, 1, 36526},   {2000, 2, 29, 36585},
        {2004, 11, 22, 38313}, {2026, 12, 16, 46372}, {1899, 12, 29, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(DateText(r.serial));
        ASSERT_TRUE(EncodeDate(r.y, r.m, r.d).has_value());
        EXPECT_EQ(*EncodeDate(r.y, r.m, r.d), r.serial);
        const CivilDate back = DecodeDate(r.serial);
        EXPECT_EQ(back.year, r.y);
        EXPECT_EQ(back.month, r.m);
        EXPECT_EQ(back.day, r.d);
    }
}

TEST(DateTime, RefusesDatesThatDoNotExist) {
    EXPECT_FALSE(EncodeDate(2100, 2, 29));
    EXPECT_FALSE(EncodeDate(2023, 2, 29));
    EXPECT_TRUE(EncodeDate(2024, 2, 29));
    EXPECT_TRUE(EncodeDate(2000, 2, 29));
    EXPECT_FALSE(EncodeDate(2026, 4, 31));
    EXPECT_FALSE(EncodeDate(2026, 13, 1));
    EXPECT_FALSE(EncodeDate(2026, 0, 1));
    EXPECT_FALSE(EncodeDate(2026, 1, 0));
    EXPECT_FALSE(EncodeDate(0, 1, 1));
}

TEST(DateTime, RoundTripsEveryDayOfFourHundredYears) {
    double expected = *EncodeDate(1900, 1, 1);
    for (int y = 1900; y < 2300; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= DaysInMonth(y, m); ++d) {
                ASSERT_EQ(*EncodeDate(y, m, d), expected) << y << "-" << m << "-" << d;
                const CivilDate c = DecodeDate(expected + 0.999);
                ASSERT_EQ(c.year * 10000 + c.month * 100 + c.day, y * 10000 + m * 100 + d);
                expected += 1;
            }
        }
    }
}

TEST(DateTime, EncodesAndDecodesTimeOfDay) {
    EXPECT_FALSE(EncodeTime(24, 0, 0));
    EXPECT_FALSE(EncodeTime(0, 60, 0));
    EXPECT_FALSE(EncodeTime(0, 0, 60));
    EXPECT_FALSE(EncodeTime(-1, 0, 0));
    EXPECT_DOUBLE_EQ(*EncodeTime(12, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(*EncodeTime(1, 0, 0), 1.0 / 24);
    for (int s = 0; s < 86400; s += 7) {
        const CivilTime t = DecodeTime(*EncodeTime(s / 3600, s / 60 % 60, s % 60));
        ASSERT_EQ(t.hour * 3600 + t.minute * 60 + t.second, s);
        ASSERT_EQ(t.msec, 0);
    }
}

TEST(DateTime, TimeTextTruncatesToTheWholeSecond) {
    struct Row {
        double value;
        const char* text;
    };
    const Row rows[] = {
        {0, "0:00:00"},
        {0.6 / SecsPerDay, "0:00:00"},
        {0.999 / SecsPerDay, "0:00:00"},
        {*EncodeTime(4, 5, 6), "4:05:06"},
        {*EncodeTime(23, 59, 59, 999), "23:59:59"},
        {*EncodeTime(22, 22, 22), "22:22:22"},
        {*EncodeTime(9, 0, 0) + 38313, "9:00:00"},
        // Sums of thirds of an hour must not fall a hair short of the second.
        {1.0 / 24 + 1.0 / 24 + 1.0 / 24, "3:00:00"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TimeText(r.value), r.text);
}

TEST(DateTime, DateTextIsDayMonthFourDigitYear) {
    EXPECT_EQ(DateText(*EncodeDate(2004, 11, 22)), "22.11.2004");
    EXPECT_EQ(DateText(*EncodeDate(2026, 1, 5) + 0.75), "5.1.2026");
    EXPECT_EQ(DateText(*EncodeDate(2100, 12, 31)), "31.12.2100");
}

TEST(DateTime, DayOfWeekOneIsSunday) {
    EXPECT_EQ(DayOfWeek(*EncodeDate(2004, 11, 22)), 2);       // Monday
    EXPECT_EQ(DayOfWeek(*EncodeDate(2004, 11, 24)), 4);       // Wednesday
    EXPECT_EQ(DayOfWeek(*EncodeDate(2026, 12, 20) + 0.9), 1); // Sunday
    EXPECT_EQ(DayOfWeek(*EncodeDate(2026, 12, 19)), 7);       // Saturday
    EXPECT_EQ(DayOfWeek(0), 7);                               // 30 December 1899
}

class LocalZone : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        saved_ = tz ? tz : "";
        hadZone_ = tz != nullptr;
        setenv("TZ", "Europe/Prague", 1);
        tzset();
    }
    void TearDown() override {
        if (hadZone_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string saved_;
    bool hadZone_ = false;
};

TEST_F(LocalZone, ConvertsUnixTimeToLocalCivilTime) {
    // 2026-12-16 12:00:00 UTC is 13:00 in Prague (winter time).
    const long long noonUtc = 1797422400;
    EXPECT_EQ(FromUnixLocal(noonUtc), FakeClock::At(2026, 12, 16, 13));
    EXPECT_EQ(ToUnixLocal(FakeClock::At(2026, 12, 16, 13)), noonUtc);
    // 2026-07-01 12:00:00 UTC is 14:00 (summer time).
    EXPECT_EQ(FromUnixLocal(1782907200), FakeClock::At(2026, 7, 1, 14));
    EXPECT_EQ(FromUnixLocal(noonUtc, 250), FakeClock::At(2026, 12, 16, 13, 0, 0, 250));
}

TEST_F(LocalZone, SystemClockAgreesWithTheCLibrary) {
    // Not std::time(): it reads the kernel's coarse clock, which lags the
    // precise one by a few milliseconds, so just past a full second it could
    // still give the second before and put the bound under Now.
    const auto preciseNow = [] {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        return FromUnixLocal(ts.tv_sec, static_cast<int>(ts.tv_nsec / 1000000));
    };
    const SystemClock clock;
    const TDateTime before = preciseNow();
    const TDateTime now = clock.Now();
    const TDateTime after = preciseNow();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

} // namespace
} // namespace vecernice
