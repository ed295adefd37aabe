#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

// The timed mode and the stars in the driver's `state` line: the run (clock, score, best, ladder step, panels),
// the lock (countdown, price, speed-up) and the star total with its breakdown. It only reads.
class TimedStateReport {
public:
    static void Write(engine::Engine& engine, nlohmann::json& state);
};
