#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

// One step of the timed run's award ladder: how many further solved levels it needs and the coins it pays when
// it is the highest step a run reaches, with the lock it shows until the run gets that far.
class TimeAwardItem : public engine::Component {
public:
    int award = 0;
    int level = 0;
    engine::Text* awardText = nullptr;
    engine::Text* levelText = nullptr;
    engine::GameObject* lockObject = nullptr;

    int Award() const { return award; }
    int Level() const { return level; }

    void Start() override;
    void Reset();
    // Takes this step's levels off `value` (the solved levels still to place on the ladder); true when the
    // incoming value reaches this step.
    bool ConsumeLevel(int& value);
};
