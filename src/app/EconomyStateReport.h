#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

// The coins, hints and rewards part of the driver's `state` line: the stored balance, flying coins, the chest
// bar, the wheel, the stored hints of the current level type and the level-type cards. It only reads; nothing
// it reports is created or written by asking.
class EconomyStateReport {
public:
    static void Write(engine::Engine& engine, nlohmann::json& state);
};
