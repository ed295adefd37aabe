#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
}

// The full-panel banner for the makers' other game: once a run at most, by a one-in-three chance, and only for
// players past their first levels; its button opens the game's store page.
class MarzelBannerManager : public engine::Component {
public:
    static constexpr int MinimumCompletedLevels = 6;
    static constexpr double ShowDelay = 1;
    static constexpr double CloseAfterDownload = 0.25;

    engine::GameObject* bannerPanelObject = nullptr;
    engine::GameObject* bannerObject1 = nullptr;
    engine::GameObject* bannerObject2 = nullptr;

    static MarzelBannerManager& Instance();
    void Awake() override;
    void Start() override;

    void ShowBanner();
    void Download();
    void Close();
    bool BannerIsShown() const { return _bannerIsShown; }

private:
    engine::Routine ShowBannerIE();
    engine::Routine DownloadIE();

    bool _bannerIsShown = false;
};
