#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A calendar moment counted in 100 ns ticks from 0001-01-01 00:00:00 (proleptic Gregorian), the unit the
// stored timers use; whether it is local or UTC is the holder's business.
class DateTime {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    DateTime() = default;
    explicit DateTime(int64_t ticks) : ticks_(ticks) {}
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime MinValue() { return DateTime(0); }
    // Ticks of 1970-01-01, to convert from and to Unix time.
    static int64_t UnixEpochTicks();
    static DateTime FromUnixSeconds(double seconds);

    int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;

    DateTime AddTicks(int64_t t) const { return DateTime(ticks_ + t); }
    DateTime AddSeconds(double s) const { return DateTime(ticks_ + static_cast<int64_t>(s * TicksPerSecond)); }
    // Seconds from other to this (positive when this is later).
    double SecondsSince(DateTime other) const { return static_cast<double>(ticks_ - other.ticks_) / TicksPerSecond; }

    // "YYYY-MM-DD HH:MM:SS", the form the driver and the stored texts use.
    std::string ToString() const;
    static std::optional<DateTime> Parse(const std::string& text);

    auto operator<=>(const DateTime&) const = default;

private:
    int64_t ticks_ = 0;
};

} // namespace engine
