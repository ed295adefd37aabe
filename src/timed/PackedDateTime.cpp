/*
 * Converts a UTC moment to a marked 64-bit number in decimal text and back, refusing text without
 * the mark.
 */
#include "timed/PackedDateTime.h"

#include <charconv>

int64_t PackedDateTime::Pack(engine::DateTime utc) {
    // The mask clears bit 62 and the OR sets bit 63, so the signed result is negative: 1 tick
    // packs to -9223372036854775807.
    uint64_t bits = (static_cast<uint64_t>(utc.Ticks()) & static_cast<uint64_t>(TickMask)) | (uint64_t{1} << 63);
    return static_cast<int64_t>(bits);
}

std::string PackedDateTime::ToText(engine::DateTime utc) { return std::to_string(Pack(utc)); }

std::optional<engine::DateTime> PackedDateTime::Parse(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    auto bits = static_cast<uint64_t>(value);
    // "0" has top bits 00 and "-1" has 11, so both are refused.
    if ((bits >> 62) != 0b10) return std::nullopt;
    return engine::DateTime(static_cast<int64_t>(bits & static_cast<uint64_t>(TickMask)));
}
