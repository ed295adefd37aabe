#pragma once

namespace engine {
class Scene;
} // namespace engine

// Builds the coin store and what reports and calls the player back into the "Game" scene: the store manager
// with its billing client and six packs on the store dialog, the sandbox store's confirmation sheet, and the
// analytics manager. The pack prices and coin amounts are set here.
class CommerceScene {
public:
    CommerceScene() = delete;

    static void Build(engine::Scene& scene);
};
