#pragma once

namespace engine {
class Scene;
} // namespace engine

// Builds the challenge card into the "Game" scene: its managers, the card with its type, background and share
// buttons on the panel the shell made, the full-size copy drawn into the shared picture, and the please-wait
// overlay.
class ChallengeCardScene {
public:
    ChallengeCardScene() = delete;

    static void Build(engine::Scene& scene);
};
