#pragma once

namespace engine {
class Scene;
} // namespace engine

// Builds the interface shell into the "Game" scene: the home and level panels, the shared screen elements
// (back button, star counter, advert button areas), every dialog under Game/Canvas/Messages named after its
// message, the level-type slider, the list entry templates, the panel and dialog animators, and the shell's
// managers under Game/Managers, with every button bound to its operation.
class ShellScene {
public:
    ShellScene() = delete;

    static void Build(engine::Scene& scene);
};
