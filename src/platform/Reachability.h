#pragma once

namespace engine {
class Services;
}

namespace platform {

// Whether the device has a network it could reach the outside through (mobile data or a local network). It
// answers from what the platform last reported and never sends a request to find out; the desktop and the
// driver set it (`network on|off`, `--offline`).
class Reachability {
public:
    explicit Reachability(bool reachable = true) : reachable_(reachable) {}

    bool IsReachable() const { return reachable_; }
    void SetReachable(bool value) { reachable_ = value; }

    // The answer of the reachability the application provided; with none provided there is no way to reach
    // anything, so it counts as unreachable.
    static bool Check(const engine::Services& services);

private:
    bool reachable_;
};

} // namespace platform
