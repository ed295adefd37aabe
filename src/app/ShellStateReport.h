#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

// The interface shell's part of the driver's `state` line: the panel shown, the dialogs open (and which of
// them are playing their closing), the sounds and vibrations since the last report, the level-type slider and
// the player's two switches, so a script can follow the player's way through the screens.
class ShellStateReport {
public:
    static void Write(engine::Engine& engine, nlohmann::json& state);
};
