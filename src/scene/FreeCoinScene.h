#pragma once

namespace engine {
class Scene;
} // namespace engine

// Builds the free-coin gifts into the "Game" scene: their manager, one line a gift in the FreeCoin dialog the
// shell made, and the gifts' actions (the invitation share, the makers' pages).
class FreeCoinScene {
public:
    FreeCoinScene() = delete;

    static void Build(engine::Scene& scene);
};
