#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/WebRequest.h"

namespace engine {
class Engine;
}

namespace platform {

// The one door from the game to web requests: GET, or POST of a URL-encoded UTF-8 form. Requests finish on
// the main thread when the frame loop polls the service, so a routine that waits for one resumes there and no
// frame ever blocks on the network.
class WebService {
public:
    using Form = std::vector<std::pair<std::string, std::string>>;

    virtual ~WebService();

    std::shared_ptr<const WebRequest> Get(const std::string& url);
    std::shared_ptr<const WebRequest> Post(const std::string& url, const Form& form);

    // Finishes what has finished; the engine calls it early in every frame.
    virtual void Poll() = 0;
    // Requests sent and not yet finished, oldest first.
    virtual std::vector<std::shared_ptr<const WebRequest>> Pending() const = 0;

    // "a=1&b=%D8%B3": every byte but the unreserved ones (letters, digits, "-._~") percent-encoded, so a
    // Persian name, a space, "&" or "=" arrive as typed.
    static std::string EncodeForm(const Form& form);

    // Provides the service to the game and has the engine poll it each frame; nullptr takes it away.
    static void Install(engine::Engine& engine, WebService* service);
    // Requests through the service the engine was given; with none provided they are failed at once.
    static std::shared_ptr<const WebRequest> Get(engine::Engine& engine, const std::string& url);
    static std::shared_ptr<const WebRequest> Post(engine::Engine& engine, const std::string& url, const Form& form);

protected:
    // Starts the request; it finishes in a later Poll.
    virtual void Start(std::shared_ptr<WebRequest> request) = 0;
};

} // namespace platform
