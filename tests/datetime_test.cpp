/*
 * Tests the runtime's date and number helpers. FormatDateText writes Chinese day texts and
 * DateOnly drops their time of day. Now is checked against the local clock, ParseDateText must
 * read back only what FormatDateText writes, and TextToNumber reads the number at the start of a
 * text. At builds the dates the tests use, and SecondsOf turns local calendar times into seconds
 * that can be compared.
 */
#include "runtime/datetime.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>

namespace {

// Hour, minute and second default to zero, so At(y, m, d) names midnight, which FormatDateText
// writes with no time part at all.
rt::DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    rt::DateTime value;
    value.year = year;
    value.month = month;
    value.day = day;
    value.hour = hour;
    value.minute = minute;
    value.second = second;
    return value;
}

// The text stops at the last non-zero part of the time and writes zero parts before it in full, so
// 0:00:07 gives 0时0分7秒. No part is zero-padded, so March 5 is 3月5日.
TEST(DateTime, FormatDateText) {
    const struct {
        rt::DateTime value;
        const char* text;
    } cases[] = {
        {At(2013, 11, 26), "2013年11月26日"},
        {At(2014, 3, 5), "2014年3月5日"},
        {At(2013, 11, 26, 9), "2013年11月26日9时"},
        {At(2013, 11, 26, 23), "2013年11月26日23时"},
        {At(2013, 11, 26, 9, 5), "2013年11月26日9时5分"},
        {At(2013, 11, 26, 0, 5), "2013年11月26日0时5分"},
        {At(2013, 11, 26, 9, 5, 7), "2013年11月26日9时5分7秒"},
        {At(2013, 11, 26, 0, 0, 7), "2013年11月26日0时0分7秒"},
        {At(2013, 11, 26, 9, 0, 7), "2013年11月26日9时0分7秒"},
        {At(1, 1, 1), "1年1月1日"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::FormatDateText(c.value), c.text);
}

TEST(DateTime, DateOnlyDropsTheTimeOfDay) {
    const rt::DateTime date = rt::DateOnly(At(2014, 3, 5, 13, 14, 15));
    EXPECT_EQ(rt::FormatDateText(date), "2014年3月5日");
    EXPECT_EQ(date.hour + date.minute + date.second, 0);
}

// Seconds since 1601 of a local calendar time, for comparing two of them.
long long SecondsOf(int year, int month, int day, int hour, int minute, int second) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second);
    FILETIME ft;
    // An impossible date gives -1, which no real time can equal.
    if (!SystemTimeToFileTime(&st, &ft)) return -1;
    // FILETIME counts 100-nanosecond ticks, so dividing by 10,000,000 leaves whole seconds and
    // drops the milliseconds that Now does not keep.
    return ((static_cast<long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime) / 10000000;
}

long long SecondsOf(const SYSTEMTIME& t) { return SecondsOf(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond); }

// Now is bracketed by two GetLocalTime calls. Comparing in whole seconds lets it fall in the same
// second as either call.
TEST(DateTime, NowIsTheLocalTimeToTheSecond) {
    SYSTEMTIME before, after;
    GetLocalTime(&before);
    const rt::DateTime now = rt::Now();
    GetLocalTime(&after);
    long long seconds = SecondsOf(now.year, now.month, now.day, now.hour, now.minute, now.second);
    EXPECT_GE(seconds, SecondsOf(before)) << rt::FormatDateText(now);
    EXPECT_LE(seconds, SecondsOf(after)) << rt::FormatDateText(now);
}

// Day texts read back into the date they name; anything the program would not have
// written is refused and leaves the date as it was.
TEST(DateTime, ParseDateTextReadsBackOnlyWhatFormatWrites) {
    // The round trip includes a leap day and 1 January 1601. The target starts at 1999-9-9 so that
    // fields left untouched would show.
    for (const rt::DateTime& date : {At(2013, 11, 26), At(2014, 3, 5), At(2024, 2, 29), At(1601, 1, 1)}) {
        rt::DateTime read = At(1999, 9, 9);
        ASSERT_TRUE(rt::ParseDateText(rt::FormatDateText(date), read)) << rt::FormatDateText(date);
        EXPECT_EQ(rt::FormatDateText(read), rt::FormatDateText(date));
        EXPECT_EQ(read.hour + read.minute + read.second, 0);
    }
    // Refused texts include zero-padded months and days, any time part, 29 February in a non-leap
    // year, month 13 or 0, day 0, a year before 1601, and spaces at either end.
    for (const char* text : {"每天", "", "2014年03月05日", "2013年11月26日9时", "2013年2月29日", "2013年13月1日",
                             "2013年0月1日", "2013年1月0日", "1600年1月1日", " 2013年1月1日", "2013年1月1日 "}) {
        rt::DateTime read = At(1999, 9, 9);
        EXPECT_FALSE(rt::ParseDateText(text, read)) << text;
        EXPECT_EQ(read.year, 1999) << text;
    }
}

// TextToNumber reads an optional sign and decimal digits at the start and ignores what follows.
// There is no exponent, hex or inf, so "1e5" is 1. A leading space is skipped before digits, but "
// 真" still gives 0.
TEST(DateTime, TextToNumber) {
    const struct {
        const char* text;
        double number;
    } cases[] = {
        {"1", 1},
        {"1.1", 1.1},
        {"0.9", 0.9},
        {"1.00000001", 1.00000001},
        {"-2", -2},
        {"+3", 3},
        {"1.1x", 1.1},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {" 真", 0},
        {"真", 0},
        {" 7", 7},
        {".5", 0.5},
        {"5.", 5},
        {"-", 0},
        {"1e5", 1},
        {"0x10", 0},
        {"inf", 0},
        {"1.2.3", 1.2},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(rt::TextToNumber(c.text), c.number) << '"' << c.text << '"';
}

// The update check compares versions to within 1e-7; the conversion must keep that.
TEST(DateTime, TextToNumberKeepsSmallDifferences) {
    // "1.00000001" lies 1e-8 from 1, inside the threshold, and "1.0000002" lies 2e-7 away, outside
    // it.
    EXPECT_LT(std::abs(rt::TextToNumber("1.00000001") - 1), 1e-7);
    EXPECT_GT(std::abs(rt::TextToNumber("1.0000002") - 1), 1e-7);
}

}  // namespace
