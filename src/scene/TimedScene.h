#pragma once

namespace engine {
class Scene;
} // namespace engine

// Builds the timed mode and the stars into the "Game" scene: the run's managers and its award ladder (the
// ladder's steps are this scene's values), the clock and score on the game panel, the extra-time and results
// panels, the lock's countdown, price and speed-up on the home button, the star counter's breakdown, and the
// steps that reach the adverts and notifications beside the timed mode.
class TimedScene {
public:
    TimedScene() = delete;

    struct Step {
        int level;
        int award;
    };
    // The award ladder: further solved levels each step needs and the coins it pays, lowest first.
    static constexpr Step Ladder[] = {{3, 10}, {4, 20}, {5, 40}, {6, 70}, {8, 120}, {10, 200}};

    static void Build(engine::Scene& scene);
};
