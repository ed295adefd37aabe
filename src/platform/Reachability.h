#pragma once
#include <atomic>
#include <optional>

namespace engine {
class Services;
}

namespace platform {

// Whether the device has a network it could reach the outside through. It answers from what the platform last
// reported (a background probe, from any thread) and never waits to find out; a value set by hand (the
// driver's `network on|off`, `--offline`, the tests) overrides the reports until it is cleared.
class Reachability {
public:
    explicit Reachability(bool reachable = true) { SetReachable(reachable); }

    bool IsReachable() const { return override_ ? *override_ : reported_.load(); }
    // Overrides whatever the platform reports.
    void SetReachable(bool value) { override_ = value; }
    void ClearOverride() { override_.reset(); }
    bool Overridden() const { return override_.has_value(); }
    // What the platform found; thread-safe.
    void Report(bool value) { reported_.store(value); }

    // The answer of the reachability the application provided; with none provided there is no way to reach
    // anything, so it counts as unreachable.
    static bool Check(const engine::Services& services);

private:
    std::atomic<bool> reported_{false};
    std::optional<bool> override_;
};

} // namespace platform
