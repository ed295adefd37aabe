#pragma once
#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace platform {

class HouseAdvertNetwork;

// What the house-advert network puts on screen, above the whole scene: the full-screen advert with its
// countdown, call to action and close button, and the banner at the bottom. Its frame step is the network's
// clock, so loads finish in the frame loop like every other event.
class HouseAdvertView : public engine::Component {
public:
    void Build(HouseAdvertNetwork& network);
    // The network is going away first; the view stays inert until the scene removes it.
    void Detach() { network_ = nullptr; }

    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();

    HouseAdvertNetwork* network_ = nullptr;
    engine::GameObject* fullScreen_ = nullptr;
    engine::Image* picture_ = nullptr;
    engine::Text* tag_ = nullptr;
    engine::Text* headline_ = nullptr;
    engine::Text* body_ = nullptr;
    engine::Text* callToAction_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::GameObject* close_ = nullptr;
    engine::GameObject* banner_ = nullptr;
    engine::Image* bannerIcon_ = nullptr;
    engine::Text* bannerHeadline_ = nullptr;
    engine::Text* bannerCallToAction_ = nullptr;
};

} // namespace platform
