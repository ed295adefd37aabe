#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/DateTime.h"

// The stored form of the timed-mode lock's moments: a signed 64-bit integer in decimal text whose two top bits
// mark a local time (bit 63 set, bit 62 clear) and whose low 62 bits count the moment's UTC ticks. The instant
// is kept in UTC, so a change of time zone does not move it.
class PackedDateTime {
public:
    PackedDateTime() = delete;

    static constexpr int64_t TickMask = (int64_t{1} << 62) - 1;

    static int64_t Pack(engine::DateTime utc);
    static std::string ToText(engine::DateTime utc);
    // The UTC instant of a stored text; nothing when the text is not a whole signed 64-bit number or does not
    // carry the local-time mark.
    static std::optional<engine::DateTime> Parse(const std::string& text);
};
