#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Engine.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// The loading screen's one behaviour: it shows the bar and percentage while the "Game" scene loads behind it,
// after a short minimum wait during which the scene is already built.
class LoadingGameScene : public engine::Component {
public:
    // The loading screen is shown at least this long before the load begins.
    static constexpr double MinimumSeconds = 1.5;

    engine::Image* LoadingBarValue = nullptr;
    engine::Text* txt = nullptr;

    void Start() override;
    // Fills the bar and the text from the engine's load progress (which stops at 0.9 until the switch).
    void ShowProgress(float progress);

private:
    engine::Routine Load();
    std::shared_ptr<const engine::Engine::AsyncLoad> load_;
};
