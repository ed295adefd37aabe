#pragma once
#include "engine/DateTime.h"

namespace engine {

// The one source of time for the whole game, so that tests and the driver can step it and move the
// device's wall clock and time zone while the game runs.
class Clock {
public:
    // Starts with the wall clock at the given UTC instant in the given time zone (minutes east of UTC).
    Clock(DateTime utcNow, int zoneOffsetMinutes);
    // A clock that starts at the system's current time and zone.
    static Clock System();

    // Seconds the current frame lasted (the frame's duration).
    double FrameDuration() const { return frameDuration_; }
    // Game time: the sum of all frame durations since start.
    double Time() const { return time_; }
    // The application's real-time clock: seconds since start.
    double RealtimeSinceStartup() const { return realtime_; }

    DateTime UtcNow() const;
    DateTime LocalNow() const;
    int ZoneOffsetMinutes() const { return zoneOffsetMinutes_; }
    // Local to UTC and back with the zone in force now.
    DateTime ToUtc(DateTime local) const { return local.AddTicks(-zoneOffsetMinutes_ * DateTime::TicksPerMinute); }
    DateTime ToLocal(DateTime utc) const { return utc.AddTicks(zoneOffsetMinutes_ * DateTime::TicksPerMinute); }

    // One frame passes: every clock moves by seconds.
    void Advance(double seconds);
    // The device clock is changed by the user: only the wall clock moves.
    void MoveWallClock(double seconds);
    void SetLocalNow(DateTime local);
    void SetZoneOffsetMinutes(int minutes) { zoneOffsetMinutes_ = minutes; }

private:
    DateTime utcBase_;
    int64_t wallOffsetTicks_ = 0;
    int zoneOffsetMinutes_ = 0;
    double frameDuration_ = 0;
    double time_ = 0;
    double realtime_ = 0;
};

} // namespace engine
