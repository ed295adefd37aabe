#pragma once
#include <string>

namespace platform {

// The one door from the game to an analytics service: exactly the two kinds of event the game reports, so the
// desktop's event log, a test fake or a phone SDK can stand behind it. Sending never waits for an answer.
class AnalyticsService {
public:
    enum class Status { Start, Complete, Fail };

    virtual ~AnalyticsService();

    virtual void Initialise() = 0;
    virtual void ProgressionEvent(Status status, const std::string& progression) = 0;
    virtual void BusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                               const std::string& itemId, const std::string& cartType) = 0;
    // A turn of the game's main loop, for a service that sends in the background; most do nothing.
    virtual void Update() {}

    // "start", "complete", "fail".
    static std::string Name(Status status);
};

} // namespace platform
