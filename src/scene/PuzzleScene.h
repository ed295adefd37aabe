#pragma once

namespace engine {
class Scene;
} // namespace engine

// Builds puzzle play into the "Game" scene: the game panel (emoji strip, answer board with its templates,
// input-button sets, level number, help buttons, coin object), the puzzle managers under Game/Managers, and
// the temporary home and win controls that let a level be played end to end before the shell exists.
class PuzzleScene {
public:
    PuzzleScene() = delete;

    static void Build(engine::Scene& scene);
};
