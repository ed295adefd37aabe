#pragma once
#include "engine/Component.h"
#include "engine/Step.h"

// The calls the shell's panels and dialogs make into the adverts, which sit above the shell: an interstitial
// when the level panel opens, the native advert message on the game panel, the native advert item and the
// banner around the dialogs that carry them, and whether the coin-advert quota allows one more. The shell calls
// each at its place and names no advert code; the scene fills them in (GameAdvertSteps).
class AdvertSteps : public engine::Component {
public:
    // The steps the scene registered; a scene without them is a wiring fault and throws.
    static AdvertSteps& Instance();
    void Awake() override;

    engine::Step<void()> LevelPanelInterstitial{"LevelPanelInterstitial"};
    engine::Step<void()> GamePanelNativeAd{"GamePanelNativeAd"};
    // A dialog that carries the native advert item opened (show) or closed; big for the large dialogs.
    engine::Step<void(bool show, bool big)> DialogNativeAdItem{"DialogNativeAdItem"};
    // The native advert dialog hides the banner while it is open.
    engine::Step<void(bool show)> DialogBanner{"DialogBanner"};
    // The coin-advert quota allows another advert now.
    engine::Step<bool()> CoinAdvertAllowed{"CoinAdvertAllowed"};
};
