#pragma once

namespace engine {
class Scene;
} // namespace engine

// Builds the online services into the "Game" scene: their managers, the leaderboard's rows, panels and own
// row, the change-name and gift-code dialogs, the update button and the cross-promotion banner, and binds the
// home panel's leaderboard button to the leaderboard. It fills the dialog frames the shell builds, found by
// name; the shell's hand-offs to these services are filled in by GameHandOffSteps and GamePanelSteps.
class OnlineScene {
public:
    OnlineScene() = delete;

    static void Build(engine::Scene& scene);
};
