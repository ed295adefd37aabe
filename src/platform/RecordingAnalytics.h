#pragma once
#include <string>
#include <vector>

#include "platform/AnalyticsService.h"

namespace platform {

// Analytics for tests: sends nothing and keeps every event, one readable line each.
class RecordingAnalytics : public AnalyticsService {
public:
    void Initialise() override { initialised = true; }
    void ProgressionEvent(Status status, const std::string& progression) override;
    void BusinessEvent(const std::string& currency, int amount, const std::string& itemType, const std::string& itemId,
                       const std::string& cartType) override;

    bool initialised = false;
    // "progression start Words 1", "business USD 12000 GoldPacks CoinPack_2 1, 1, 1".
    std::vector<std::string> events;
};

} // namespace platform
