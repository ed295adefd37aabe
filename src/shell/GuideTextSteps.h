#pragma once
#include "engine/Component.h"
#include "engine/Step.h"

// The go and share buttons of the guided texts lead into parts of the game above the shell (the leaderboard,
// the timed run, the Instagram share); the shell calls each at its place and the scene fills them in
// (GameGuideTextSteps).
class GuideTextSteps : public engine::Component {
public:
    // The steps the scene registered; a scene without them is a wiring fault and throws.
    static GuideTextSteps& Instance();
    void Awake() override;

    // The announcement of the leaderboard: open it.
    engine::Step<void()> LeaderboardAnnounced{"LeaderboardAnnounced"};
    // The announcement of the timed mode: start a run.
    engine::Step<void()> TimedModeAnnounced{"TimedModeAnnounced"};
    // The type-completed text's share button: the screen, with the text on it, to Instagram.
    engine::Step<void()> CompletedTextShared{"CompletedTextShared"};
};
