#pragma once

namespace engine {
class Scene;
} // namespace engine

// Builds the guided texts into the "Game" scene: their two managers and steps, the texts and button groups
// inside the Text dialog the shell made, and the help prompt on the game panel beside the hint button.
class GuideTextScene {
public:
    GuideTextScene() = delete;

    static void Build(engine::Scene& scene);
};
