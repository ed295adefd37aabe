/*
 * Appends clips in call order until Drain swaps in an empty list.
 */
#include "platform/RecordingAudio.h"

#include <utility>

namespace platform {

void RecordingAudio::Play(int clip) { played_.push_back(clip); }

std::vector<int> RecordingAudio::Drain() { return std::exchange(played_, {}); }

} // namespace platform
