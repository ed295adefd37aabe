#pragma once

namespace engine {
class Scene;
} // namespace engine

// Builds the sharing parts into the "Game" scene: the share manager with its texts, the ask-friends button on
// the game panel, the name banner over a help screenshot, the invitation picture and the saved-picture notice.
class SharingScene {
public:
    SharingScene() = delete;

    static void Build(engine::Scene& scene);
};
