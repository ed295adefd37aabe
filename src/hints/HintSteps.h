#pragma once

#include "engine/Component.h"
#include "engine/Step.h"

// The steps of a hint that belong to the parts of the game beside hints (analytics): a hint names no sibling
// and the scene fills these in.
class HintSteps : public engine::Component {
public:
    // The steps the scene registered; a scene without them is a wiring fault and throws.
    static HintSteps& Instance();
    void Awake() override;

    // A hint was paid for on the player's newest level.
    engine::Step<void()> ReportHintPaid{"ReportHintPaid"};
};
