#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Reachability.h"

namespace platform {

// Finds out, off the main thread, whether the game's web service can be reached: a TCP connection to the host
// and port of its base address, tried at once and then every interval, each result reported to a
// Reachability. Nothing is sent over the connection.
class ReachabilityProbe {
public:
    struct Target {
        std::string host;
        std::string port;
        // "https://host:8443/x/" -> host, "8443"; the scheme's port when none is given; empty host when the
        // address has none.
        static Target FromUrl(const std::string& url);
    };

    ReachabilityProbe(Reachability& reachability, Target target, std::chrono::milliseconds interval,
                      std::chrono::milliseconds connectTimeout);
    ~ReachabilityProbe();
    ReachabilityProbe(const ReachabilityProbe&) = delete;
    ReachabilityProbe& operator=(const ReachabilityProbe&) = delete;

    // One probe, on the calling thread.
    static bool CanConnect(const Target& target, std::chrono::milliseconds timeout);
    // Probes done so far (for tests that wait for the first).
    int Rounds() const;

private:
    void Run();

    Reachability& reachability_;
    Target target_;
    std::chrono::milliseconds interval_;
    std::chrono::milliseconds timeout_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    int rounds_ = 0;
    std::thread thread_;
};

} // namespace platform
