/*
 * Keeps each kind given, repeats included, until Drain empties the record.
 */
#include "platform/RecordingHaptics.h"

#include <utility>

namespace platform {

void RecordingHaptics::Give(Kind kind) { given_.push_back(kind); }

std::vector<HapticService::Kind> RecordingHaptics::Drain() { return std::exchange(given_, {}); }

} // namespace platform
