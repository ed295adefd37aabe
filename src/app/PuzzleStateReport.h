#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

// Puzzle play's part of the driver's `state` line: the level being played, the stored progress, the answer
// board, the dealt input buttons and the emojis shown, so a script can read a level and solve it.
class PuzzleStateReport {
public:
    static void Write(engine::Engine& engine, nlohmann::json& state);
};
