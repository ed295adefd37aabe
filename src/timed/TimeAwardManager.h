#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class TimeAwardItem;

// The timed run's award ladder: its steps decide how many levels a run has and which coins it pays, and a bar
// shows how far up the ladder the run is.
class TimeAwardManager : public engine::Component {
public:
    std::vector<TimeAwardItem*> timeAwardItems;
    engine::Image* awardBarValue = nullptr;
    // Holds the award of the highest step reached, as decimal text.
    engine::Text* currentCoinAmount = nullptr;

    void Awake() override;
    // The coins of the highest step reached; 0 when the text is not a number.
    int CurrentCoinAmount() const;
    void ResetReward();
    // Moves the ladder to `value` solved levels; true when the whole ladder is climbed.
    bool SetValue(int value);
    // The ladder's length: the levels of all steps, which is also the length of a run.
    int GetMaxLevel() const;
};
