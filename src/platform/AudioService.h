#pragma once

namespace platform {

// The one door from the game to the speaker: the game names a clip by its index and the platform plays it
// once, over whatever is already playing. The window plays through the mixer, tests and the headless driver
// record instead.
class AudioService {
public:
    virtual ~AudioService();
    virtual void Play(int clip) = 0;
};

} // namespace platform
