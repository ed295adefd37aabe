#pragma once

namespace engine {
class Scene;
} // namespace engine

// Builds puzzle play into the "Game" scene: the game panel (emoji strip, answer board with its templates,
// input-button sets, level number, help buttons, coin object) and the puzzle managers under Game/Managers.
class PuzzleScene {
public:
    PuzzleScene() = delete;

    static void Build(engine::Scene& scene);
};
