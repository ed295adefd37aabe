#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

// The driver's `state` line: one JSON object gathered from every part of the game that reports itself.
class StateReport {
public:
    static nlohmann::json Build(engine::Engine& engine);
};
