#pragma once
#include <string>

namespace platform {

// The one door from the game to the device's vibration: a handful of predefined feedback kinds, so any
// vibration service that offers them can take the place of another.
class HapticService {
public:
    enum class Kind { Selection, Success, LightImpact, MediumImpact, HeavyImpact };

    virtual ~HapticService();
    virtual void Give(Kind kind) = 0;

    // "Selection", "Success", "LightImpact", "MediumImpact", "HeavyImpact".
    static std::string Name(Kind kind);
};

} // namespace platform
