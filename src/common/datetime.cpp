// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/datetime.h"

#include "common/clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace vecernice {

namespace {

// 30 December 1899 counted in days from 1 January of year 1 (day 0).
constexpr long long DeltaToEpoch = 693593;

long long DaysBeforeYear(int year) {
    const long long y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

int DayOfYearStart(int year, int month) {
    static constexpr int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    return before[month - 1] + ((month > 2 && IsLeapYear(year)) ? 1 : 0);
}

CivilDate CivilFromSerial(long long serial) {
    // serial: days since 1 January of year 1, zero-based.
    long long d = serial;
    int year = 1;
    const long long d400 = d / 146097;
    year += static_cast<int>(d400 * 400);
    d -= d400 * 146097;
    long long d100 = d / 36524;
    if (d100 == 4)
        d100 = 3;
    year += static_cast<int>(d100 * 100);
    d -= d100 * 36524;
    const long long d4 = d / 1461;
    year += static_cast<int>(d4 * 4);
    d -= d4 * 1461;
    long long d1 = d / 365;
    if (d1 == 4)
        d1 = 3;
    year += static_cast<int>(d1);
    d -= d1 * 365;
    int month = 1;
    while (month < 12 && d >= DayOfYearStart(year, month + 1))
        ++month;
    return {year, month, static_cast<int>(d - DayOfYearStart(year, month)) + 1};
}

} // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return days[month - 1] + ((month == 2 && IsLeapYear(year)) ? 1 : 0);
}

std::optional<TDateTime> EncodeDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return std::nullopt;
    const long long serial = DaysBeforeYear(year) + DayOfYearStart(year, month) + day - 1;
    return static_cast<TDateTime>(serial - DeltaToEpoch);
}

std::optional<TDateTime> EncodeTime(int hour, int minute, int second, int msec) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999)
        return std::nullopt;
    const long long ms = ((hour * 60LL + minute) * 60 + second) * 1000 + msec;
    return static_cast<TDateTime>(ms) / static_cast<TDateTime>(MSecsPerDay);
}

CivilDate DecodeDate(TDateTime value) {
    // Round to the millisecond first so that 23:59:59.9996 belongs to the next day,
    // as DecodeTime sees it.
    const long long ms = std::llround(value * static_cast<double>(MSecsPerDay));
    long long days = ms / MSecsPerDay;
    if (ms % MSecsPerDay < 0)
        --days;
    return CivilFromSerial(days + DeltaToEpoch);
}

CivilTime DecodeTime(TDateTime value) {
    const long long total = std::llround(value * static_cast<double>(MSecsPerDay));
    long long ms = total % MSecsPerDay;
    if (ms < 0)
        ms += MSecsPerDay;
    CivilTime t;
    t.msec = static_cast<int>(ms % 1000);
    ms /= 1000;
    t.second = static_cast<int>(ms % 60);
    ms /= 60;
    t.minute = static_cast<int>(ms % 60);
    t.hour = static_cast<int>(ms / 60);
    return t;
}

int DayOfWeek(TDateTime value) {
    // 30 December 1899 was a Saturday (7).
    const CivilDate d = DecodeDate(value);
    const long long days = static_cast<long long>(*EncodeDate(d.year, d.month, d.day));
    long long r = (days + 6) % 7;
    if (r < 0)
        r += 7;
    return static_cast<int>(r) + 1;
}

std::string TimeText(TDateTime value) {
    const CivilTime t = DecodeTime(value);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

std::string DateText(TDateTime value) {
    const CivilDate d = DecodeDate(value);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d.%d.%04d", d.day, d.month, d.year);
    return buf;
}

TDateTime FromUnixLocal(long long unixSeconds, int msec) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    const TDateTime date = EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday).value_or(0);
    // A leap second (tm_sec 60) counts as the last second of its minute.
    const int sec = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    return date + EncodeTime(tm.tm_hour, tm.tm_min, sec, msec).value_or(0);
}

TDateTime SystemClock::Now() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return FromUnixLocal(ts.tv_sec, static_cast<int>(ts.tv_nsec / 1000000));
}

} // namespace vecernice
