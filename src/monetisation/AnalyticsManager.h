#pragma once
#include <string>

#include "engine/Component.h"

namespace platform {
class AnalyticsService;
}

// Reports what a maker needs to see which levels are unfair and what sells: a level started, a level won for
// the first time, a hint paid for on a level, a coin pack bought. It holds nothing; the service keeps and sends.
class AnalyticsManager : public engine::Component {
public:
    static AnalyticsManager& Instance();
    void Awake() override;
    void Update() override;

    void LevelStart();
    void LevelComplete();
    void LevelQuide();
    void NewBusinessEvent(int amount, const std::string& itemType, const std::string& itemId,
                          const std::string& cartType);

private:
    platform::AnalyticsService* service_ = nullptr;
};
