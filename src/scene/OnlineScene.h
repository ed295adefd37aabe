#pragma once

namespace engine {
class Scene;
} // namespace engine

// Builds the online services into the "Game" scene: their managers, the leaderboard's rows, panels and own
// row, the change-name and gift-code dialogs, the update button, the cross-promotion banner, and the shell's
// hand-offs to them (the leaderboard button, rating, the four mails, the version check and the banner on
// panel switches, the gift-code reset). It fills the dialog frames the shell builds, found by name.
class OnlineScene {
public:
    OnlineScene() = delete;

    static void Build(engine::Scene& scene);
};
