#pragma once
#include <vector>

#include "platform/AudioService.h"

namespace platform {

// Audio that plays nothing and remembers every clip asked for, so tests and the headless driver can tell
// which sounds the game made.
class RecordingAudio : public AudioService {
public:
    void Play(int clip) override;

    // Every clip since the last Drain, in order.
    const std::vector<int>& Played() const { return played_; }
    // Hands over what was played so far and starts a fresh record.
    std::vector<int> Drain();

private:
    std::vector<int> played_;
};

} // namespace platform
