#pragma once

namespace engine {
class Scene;
} // namespace engine

// Builds the adverts into the "Game" scene: the two managers, every advert button the dialogs offer (coins on
// the win, free-coin, advert-coin and invitation dialogs, the whole answer in the hint dialog, another wheel
// turn), the lock covers with their countdowns, the native advert message with its two buttons and dialog, and
// the native advert item laid over dialogs. It fills the dialog frames the shell built, found by name.
class MonetisationScene {
public:
    MonetisationScene() = delete;

    static void Build(engine::Scene& scene);
};
