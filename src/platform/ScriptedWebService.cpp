/*
 * Holds requests in the order sent and finishes them when a test says so. Finished requests stay
 * in the list, and each method here skips them by their done flag.
 */
#include "platform/ScriptedWebService.h"

namespace platform {

void ScriptedWebService::Poll() {
    if (!responder_) return;
    for (auto& r : sent_) {
        if (r->Done()) continue;
        // An empty reply leaves the request pending, and the responder is asked again at the next
        // poll.
        if (auto reply = responder_(*r)) {
            if (reply->ok) {
                r->Succeed(200, reply->text);
            } else {
                r->Fail("scripted failure", 500);
            }
        }
    }
}

std::vector<std::shared_ptr<const WebRequest>> ScriptedWebService::Pending() const {
    std::vector<std::shared_ptr<const WebRequest>> out;
    for (const auto& r : sent_) {
        if (!r->Done()) out.push_back(r);
    }
    return out;
}

// Null when nothing is pending; the list keeps ownership of the request.
WebRequest* ScriptedWebService::NextPending() {
    for (auto& r : sent_) {
        if (!r->Done()) return r.get();
    }
    return nullptr;
}

bool ScriptedWebService::AnswerNext(const std::string& text) {
    WebRequest* r = NextPending();
    if (!r) return false;
    r->Succeed(200, text);
    return true;
}

bool ScriptedWebService::FailNext() {
    WebRequest* r = NextPending();
    if (!r) return false;
    r->Fail("scripted failure", 500);
    return true;
}

} // namespace platform
