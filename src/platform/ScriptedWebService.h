#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/WebService.h"

namespace platform {

// Web requests for tests: every request is kept, and the test finishes it when it likes, by hand or through
// a responder that answers each request at the next poll (leaving it pending when it returns nothing).
class ScriptedWebService : public WebService {
public:
    struct Reply {
        bool ok = true;
        std::string text;
        static Reply Answer(std::string text) { return {true, std::move(text)}; }
        static Reply Failure() { return {false, ""}; }
    };
    using Responder = std::function<std::optional<Reply>(const WebRequest&)>;

    void SetResponder(Responder responder) { responder_ = std::move(responder); }

    void Poll() override;
    std::vector<std::shared_ptr<const WebRequest>> Pending() const override;

    // Every request sent, oldest first.
    const std::vector<std::shared_ptr<WebRequest>>& Sent() const { return sent_; }
    // Finishes the oldest pending request; false when none is pending.
    bool AnswerNext(const std::string& text);
    bool FailNext();

protected:
    void Start(std::shared_ptr<WebRequest> request) override { sent_.push_back(std::move(request)); }

private:
    WebRequest* NextPending();

    std::vector<std::shared_ptr<WebRequest>> sent_;
    Responder responder_;
};

} // namespace platform
