/*
 * Derives wall time from a fixed UTC base, a tick offset and the real-time counter. A frame
 * advances the counter, while a wall-clock change touches the offset alone. Local time is the UTC
 * reading plus the zone offset.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

Clock::Clock(DateTime utcNow, int zoneOffsetMinutes) : utcBase_(utcNow), zoneOffsetMinutes_(zoneOffsetMinutes) {}

Clock Clock::System() {
    auto now = std::chrono::system_clock::now();
    double seconds = std::chrono::duration<double>(now.time_since_epoch()).count();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    return Clock(DateTime::FromUnixSeconds(seconds), static_cast<int>(local.tm_gmtoff / 60));
}

DateTime Clock::UtcNow() const {
    return utcBase_.AddTicks(wallOffsetTicks_ + static_cast<int64_t>(realtime_ * DateTime::TicksPerSecond));
}

DateTime Clock::LocalNow() const { return ToLocal(UtcNow()); }

void Clock::Advance(double seconds) {
    frameDuration_ = seconds;
    time_ += seconds;
    realtime_ += seconds;
}

void Clock::MoveWallClock(double seconds) {
    wallOffsetTicks_ += static_cast<int64_t>(seconds * DateTime::TicksPerSecond);
}

// Adding the difference keeps the real time already counted: set to 10:00 while reading 09:00, the
// offset grows by one hour.
void Clock::SetLocalNow(DateTime local) { wallOffsetTicks_ += ToUtc(local).Ticks() - UtcNow().Ticks(); }

} // namespace engine
