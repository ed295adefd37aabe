#pragma once

#include <optional>
#include <string_view>

#include "Endpoint.h"
#include "Storage.h"

namespace server {

// "Events.php": keeps a batch of the game's analytics events. The form field "events" holds 1 to MaxBatch
// events, one JSON object a line, as the game writes them to its event log. Each event is checked on its own:
// one that breaks a rule is refused and counted, the others kept (once each, by id). The answer is
// "stored S duplicates D refused R"; a batch that is not one (empty, too long) is a 400.
class EventsEndpoint : public Endpoint {
public:
    static constexpr int MaxBatch = 25;

    std::string Name() const override { return "Events.php"; }
    Method Accepts() const override { return Method::Post; }
    ServiceReply Handle(const Form& form, EndpointContext& context) override;

    // The event of one line, or nothing when the line is not a valid event.
    static std::optional<AnalyticsEvent> ParseEvent(std::string_view line);
};

} // namespace server
