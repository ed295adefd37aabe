#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

// Lets the window benchmark end a windowed run at a known point, set by PENDORI_PROBE: "interactive" right after
// the first interactive frame, "idle=S" after S seconds of a still home screen (counted from when the window went
// idle, reporting the CPU time those seconds took), "capture=FILE" to save the window's pixels once it is still.
class WindowProbe {
public:
    static std::optional<WindowProbe> FromEnvironment();

    // Saves the window's pixels to a file; false when it could not.
    std::function<bool(const std::string&)> capture;

    void Interactive();
    // Asked once a frame: true when the run should end.
    bool Done(bool stillScreen);

private:
    bool interactiveOnly_ = false;
    double idleSeconds_ = 0;
    std::string captureFile_;
    bool reached_ = false;
    bool idle_ = false;
    std::chrono::steady_clock::time_point since_;
    double cpuSince_ = 0;
};
