#pragma once

namespace engine {
class Scene;
} // namespace engine

// Builds the coins, hints and rewards into the "Game" scene: their managers, the coin counter with the
// flying-coin layer, the hint dialog and the chooser, the film levels' extra-information panel, the chest on
// the win dialog, the wheel of fortune and the level-type cards. It fills the dialog frames the shell builds,
// found by name, and makes a frame itself where one is missing.
class EconomyScene {
public:
    EconomyScene() = delete;

    static void Build(engine::Scene& scene);
};
