#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/EventUpload.h"

namespace engine {
class Engine;
}

namespace platform {

class WebRequest;

// Analytics batches over the game's web client: a POST of the form field "events" to the game service's
// "Events.php" (under the setting WebServiceBaseUrl). A 2xx answer means stored, a 4xx other than 429 that
// the service will never take the batch, anything else that it should go again later.
class WebEventUpload : public EventUpload {
public:
    explicit WebEventUpload(engine::Engine& engine);

    void Send(const std::string& lines, std::function<void(Outcome)> done) override;
    void Update() override;

    static Outcome OutcomeOf(const WebRequest& request);

private:
    engine::Engine& engine_;
    std::shared_ptr<const WebRequest> request_;
    std::function<void(Outcome)> done_;
};

} // namespace platform
