/*
 * Date values for the runtime: the current time as the services give it, the raw local clock, a
 * date with its time cleared, GBK text for a date written and read back, and the leading number of
 * a text. ParseDateText accepts only text that FormatDateText writes back unchanged from the
 * parsed value, so the two stay exact inverses.
 */
#include "runtime/datetime.h"

#include <windows.h>

#include <charconv>
#include <cstdio>

#include "runtime/services.h"

namespace rt {

DateTime Now() { return services().now(); }

DateTime LocalClock() {
    // Only whole seconds are kept; the milliseconds of the SYSTEMTIME are dropped.
    SYSTEMTIME now;
    GetLocalTime(&now);
    DateTime value;
    value.year = now.wYear;
    value.month = now.wMonth;
    value.day = now.wDay;
    value.hour = now.wHour;
    value.minute = now.wMinute;
    value.second = now.wSecond;
    return value;
}

DateTime DateOnly(const DateTime& value) {
    // The hour, minute and second keep DateTime's defaults of 0.
    DateTime date;
    date.year = value.year;
    date.month = value.month;
    date.day = value.day;
    return date;
}

std::string FormatDateText(const DateTime& value) {
    char text[128];
    int length = std::snprintf(text, sizeof text, "%d年%d月%d日", value.year, value.month, value.day);
    // The time part is written after the date into the bytes that remain. For example, hour 14,
    // minute 30 and second 0 append "14时30分", and an hour of 0 with minute 5 appends "0时5分".
    const size_t room = sizeof text - length;
    if (value.second != 0) {
        std::snprintf(text + length, room, "%d时%d分%d秒", value.hour, value.minute, value.second);
    } else if (value.minute != 0) {
        std::snprintf(text + length, room, "%d时%d分", value.hour, value.minute);
    } else if (value.hour != 0) {
        std::snprintf(text + length, room, "%d时", value.hour);
    }
    return text;
}

namespace {

int DaysInMonth(int year, int month) {
    // The month must already be 1 to 12, because it indexes the table directly. The leap rule
    // makes 1900 a common year and 2000 a leap year.
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

bool ParseDateText(const std::string& text, DateTime& date) {
    DateTime parsed;
    if (std::sscanf(text.c_str(), "%d年%d月%d日", &parsed.year, &parsed.month, &parsed.day) != 3) return false;
    // The round trip rejects leading zeros and any trailing text, a time part included, since the
    // parsed value has no time and formats as a date alone. The years allowed are the range a
    // SYSTEMTIME holds.
    if (FormatDateText(parsed) != text || parsed.year < 1601 || parsed.year > 30827) return false;
    // The month is checked here, before DaysInMonth indexes its table with it.
    if (parsed.month < 1 || parsed.month > 12 || parsed.day < 1) return false;
    if (parsed.day > DaysInMonth(parsed.year, parsed.month)) return false;
    date = parsed;
    return true;
}

double TextToNumber(const std::string& text) {
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    bool negative = p < end && *p == '-';
    // The sign is taken by hand, because from_chars accepts no leading '+'.
    if (p < end && (*p == '-' || *p == '+')) ++p;
    // Only digits with an optional fraction count: no exponent, hex, "inf" or "nan".
    const char* digits = p;
    while (p < end && *p >= '0' && *p <= '9') ++p;
    if (p < end && *p == '.') ++p;
    while (p < end && *p >= '0' && *p <= '9') ++p;
    double value = 0;
    // When no digits follow, as in "-" or "abc", or when the number is too large for a double,
    // from_chars fails and the result is 0. For example, "  -12.5kg" gives -12.5.
    if (std::from_chars(digits, p, value, std::chars_format::fixed).ec != std::errc()) return 0;
    return negative ? -value : value;
}

}  // namespace rt
