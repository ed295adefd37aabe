/*
 * Turns one environment variable into an optional probe, which then answers once a frame whether
 * the run should end. Done stays false until Interactive has been called; from then on the chosen
 * mode ends the run at once, on the first still frame after saving the pixels, or when the idle
 * time has passed.
 */
#include "app/WindowProbe.h"

#include <sys/resource.h>

#include <cstdlib>
#include <iostream>

namespace {

// User plus system time of the whole process, so only the difference between two readings is
// useful.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

std::optional<WindowProbe> WindowProbe::FromEnvironment() {
    const char* env = std::getenv("PENDORI_PROBE");
    if (!env || !*env) return std::nullopt;
    WindowProbe p;
    std::string text = env;
    if (text == "interactive") {
        p.interactiveOnly_ = true;
    } else if (text.rfind("capture=", 0) == 0) {
        p.captureFile_ = text.substr(8);
    } else if (text.rfind("idle=", 0) == 0) {
        // atof yields 0 for text that is not a number, so "idle=abc" ends on the first still
        // frame.
        p.idleSeconds_ = std::atof(text.c_str() + 5);
    } else {
        return std::nullopt;
    }
    return p;
}

void WindowProbe::Interactive() {
    reached_ = true;
    std::cout << "probe: interactive" << std::endl;
}

bool WindowProbe::Done(bool stillScreen) {
    if (!reached_) return false;
    if (interactiveOnly_) return true;
    // idle_ latches: later movement neither stops nor restarts the count.
    if (!idle_) {
        if (!stillScreen) return false;
        idle_ = true;
        since_ = std::chrono::steady_clock::now();
        cpuSince_ = CpuSeconds();
        std::cout << "probe: idle" << std::endl;
        if (!captureFile_.empty()) {
            bool saved = capture && capture(captureFile_);
            std::cout << "probe: capture " << (saved ? "written" : "failed") << std::endl;
            return true;
        }
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - since_).count();
    if (wall < idleSeconds_) return false;
    std::cout << "probe: idle cpu " << CpuSeconds() - cpuSince_ << " s over " << wall << " s" << std::endl;
    return true;
}
