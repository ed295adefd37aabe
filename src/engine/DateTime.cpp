/*
 * Converts between a single tick count and calendar fields. The count splits into whole days,
 * which std::chrono turns into a date, and a remainder that gives the time of day. Parse checks
 * its text before handing the parts to FromParts, which does no range checks of its own.
 */
#include "engine/DateTime.h"

#include <chrono>
#include <cstdio>

namespace engine {
namespace {

using std::chrono::day;
using std::chrono::days;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// Days from 0001-01-01 to 1970-01-01.
int64_t EpochDays() {
    // Day one lies before chrono's 1970 epoch, so its count is negative (-719162) and is negated
    // to 719162.
    static const int64_t value = -sys_days(year_month_day(year(1), month(1), day(1))).time_since_epoch().count();
    return value;
}

year_month_day Ymd(int64_t ticks) {
    // Division truncates toward zero, so the split into day and time holds for ticks of zero or
    // more.
    int64_t dayNumber = ticks / DateTime::TicksPerDay;
    return year_month_day(sys_days(days(dayNumber - EpochDays())));
}

int64_t TimeOfDay(int64_t ticks) { return ticks % DateTime::TicksPerDay; }

} // namespace

DateTime DateTime::FromParts(int y, int mo, int d, int h, int mi, int s) {
    sys_days sd = year_month_day(year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d)));
    int64_t dayNumber = sd.time_since_epoch().count() + EpochDays();
    return DateTime(dayNumber * TicksPerDay + h * TicksPerHour + mi * TicksPerMinute + s * TicksPerSecond);
}

int64_t DateTime::UnixEpochTicks() { return EpochDays() * TicksPerDay; }

DateTime DateTime::FromUnixSeconds(double seconds) {
    return DateTime(UnixEpochTicks() + static_cast<int64_t>(seconds * TicksPerSecond));
}

int DateTime::Year() const { return static_cast<int>(Ymd(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Ymd(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Ymd(ticks_).day())); }
int DateTime::Hour() const { return static_cast<int>(TimeOfDay(ticks_) / TicksPerHour); }
// For 13:45:30 the remainder after whole hours is 45:30, which divided by a minute gives 45.
int DateTime::Minute() const { return static_cast<int>(TimeOfDay(ticks_) % TicksPerHour / TicksPerMinute); }
int DateTime::Second() const { return static_cast<int>(TimeOfDay(ticks_) % TicksPerMinute / TicksPerSecond); }

std::string DateTime::ToString() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                  Second());
    return buffer;
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
    int y, mo, d, h, mi, s;
    char tail;
    // The extra %c catches trailing text: a clean match fills exactly six fields, one more
    // character makes it seven, and a short text fills fewer.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return {};
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return {};
    year_month_day ymd(year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d)));
    // Month lengths and leap years are settled here: 2023-02-29 passes the range checks above but
    // is refused.
    if (!ymd.ok()) return {};
    return FromParts(y, mo, d, h, mi, s);
}

} // namespace engine
