#pragma once
#include <algorithm>
#include <optional>

namespace sdl {

// Decides when the window runs its next frame: at 60 frames a second while the picture changes, and only now
// and then once it has stood still for a few frames, so a still screen costs next to nothing while timers
// and delayed calls still come due; a timer that comes due between two slow beats gets a frame of its own
// when it is due, not at the next beat. Input wakes it at once.
class FramePacer {
public:
    static constexpr double FrameSeconds = 1.0 / 60;
    // How often a still game still runs a frame, for its timers; the picture is only drawn when it changes.
    static constexpr double IdleSeconds = 0.1;
    // Once it has been still for a while (about two seconds), a slower beat: a timer may then come due up to a
    // quarter of a second late, which nobody sees on a screen that nobody touches.
    static constexpr double RestingSeconds = 0.25;
    // Unchanged frames in a row after which the game counts as still, and then as resting.
    static constexpr int StillFrames = 12;
    static constexpr int RestingFrames = StillFrames + 20;

    // Something happened that may move the picture (input, a resize): back to full speed.
    void Wake() { still_ = 0; }
    // A frame ran; changed tells whether it drew a picture different from the one before.
    void FrameDone(bool changed) { still_ = changed ? 0 : still_ + 1; }
    bool Idle() const { return still_ >= StillFrames; }
    // Seconds from the start of the last frame to the start of the next.
    double Interval() const { return still_ >= RestingFrames ? RestingSeconds : Idle() ? IdleSeconds : FrameSeconds; }
    // The same, brought forward to when the game's next timer comes due (seconds from the last frame's start).
    double Interval(std::optional<double> untilDue) const {
        return untilDue ? std::clamp(*untilDue, 0.0, Interval()) : Interval();
    }

private:
    int still_ = 0;
};

} // namespace sdl
