#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Step.h"

// The calls of the timed mode into the parts of the game beside it (adverts, notifications): the timed mode
// names no sibling and the scene fills these in.
class TimedSteps : public engine::Component {
public:
    // The steps the scene registered; a scene without them is a wiring fault and throws.
    static TimedSteps& Instance();
    void Awake() override;

    // A rewarded advert: the reward runs once if the advert is watched to the end, never when none is ready.
    engine::Step<void(std::function<void()> reward)> ShowRewarded{"ShowRewarded"};
    // An interstitial advert, when the advert gate allows one.
    engine::Step<void()> ShowInterstitial{"ShowInterstitial"};
    // The reminder that the timed mode opens again, due this many seconds from now.
    engine::Step<void(double seconds)> ScheduleLockNotice{"ScheduleLockNotice"};
};
