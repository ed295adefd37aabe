#pragma once
#include "engine/Component.h"
#include "engine/Step.h"

// The follow-up calls a panel switch and the level-type slider make into the parts of the game above the
// shell (daily reward, season packs; later stars, version check, banner, adverts). The shell calls each at
// its place and names no part above it; the scene fills them in (GamePanelSteps).
class PanelSteps : public engine::Component {
public:
    // The steps the scene registered; a scene without them is a wiring fault and throws.
    static PanelSteps& Instance();
    void Awake() override;

    // The home panel is shown: the daily wheel turn may be due.
    engine::Step<void()> HomeDailyReward{"HomeDailyReward"};
    // The level panel is shown: the season-pack cards show their progress and locks.
    engine::Step<void()> LevelSeasonPacks{"LevelSeasonPacks"};
    // The slider brought card `card` into view.
    engine::Step<void(int card)> SliderCardShown{"SliderCardShown"};
    // The home panel is shown: the version check, at most once a run.
    engine::Step<void()> HomeVersionCheck{"HomeVersionCheck"};
    // The home or the level panel is shown: the cross-promotion banner may come.
    engine::Step<void()> CrossPromoBanner{"CrossPromoBanner"};
    // At start and whenever the home or the level panel is shown: the star counter.
    engine::Step<void()> ShowStars{"ShowStars"};
    // The challenge-card panel is shown: it draws a new card.
    engine::Step<void()> ChallengeCardShown{"ChallengeCardShown"};
};
