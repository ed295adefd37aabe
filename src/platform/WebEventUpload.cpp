/*
 * Uploads one batch of events at a time and turns the HTTP result into an outcome. Send starts the
 * request, and Update has to be called repeatedly until it is done and the callback has run.
 */
#include "platform/WebEventUpload.h"

#include <utility>

#include "engine/Engine.h"
#include "platform/WebRequest.h"
#include "platform/WebService.h"

namespace platform {

WebEventUpload::WebEventUpload(engine::Engine& engine) : engine_(engine) {}

void WebEventUpload::Send(const std::string& lines, std::function<void(Outcome)> done) {
    std::string url = engine_.GetSettings().Get("WebServiceBaseUrl");
    if (url.empty() || url.back() != '/') url += '/';
    url += "pendori/Events.php";
    request_ = WebService::Post(engine_, url, {{"events", lines}});
    done_ = std::move(done);
    // A request that has already failed, as when there is no web service, is reported before Send
    // returns.
    Update();
}

void WebEventUpload::Update() {
    if (!request_ || !request_->Done()) return;
    Outcome outcome = OutcomeOf(*request_);
    if (outcome != Outcome::Stored)
        engine_.GetLog().Line("analytics: upload of events " +
                              std::string(outcome == Outcome::Refused ? "refused" : "failed") + ": " +
                              request_->Error());
    // Request and callback are cleared before the call, so the callback may itself send the next
    // batch.
    request_.reset();
    auto done = std::exchange(done_, nullptr);
    if (done) done(outcome);
}

EventUpload::Outcome WebEventUpload::OutcomeOf(const WebRequest& request) {
    if (request.Succeeded()) return Outcome::Stored;
    long status = request.Status();
    // So 404 is refused, while 408, 429, 503 and a status of 0 (no answer) count as failed.
    if (status >= 400 && status < 500 && status != 429 && status != 408) return Outcome::Refused;
    return Outcome::Failed;
}

} // namespace platform
