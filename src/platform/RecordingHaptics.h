#pragma once
#include <vector>

#include "platform/HapticService.h"

namespace platform {

// Vibration for a machine that cannot vibrate: it remembers every kind asked for. It is the desktop's haptics
// and the tests' fake alike.
class RecordingHaptics : public HapticService {
public:
    void Give(Kind kind) override;

    // Every kind since the last Drain, in order.
    const std::vector<Kind>& Given() const { return given_; }
    // Hands over what was given so far and starts a fresh record.
    std::vector<Kind> Drain();

private:
    std::vector<Kind> given_;
};

} // namespace platform
