#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Form.h"

namespace server {

class Storage;

// An answer before it becomes HTTP: status, plain-text body (sent as it is, no line break added), extra headers.
struct ServiceReply {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    static ServiceReply Ok(std::string body) { return {200, std::move(body), {}}; }
    static ServiceReply Error(int status, std::string why) { return {status, std::move(why), {}}; }
};

struct ServiceSettings {
    int topPlayers = 100;  // rows of the leaderboard table
    int idLimit = 30;      // requests per player id and window; 0 turns the limit off
    int addressLimit = 30; // requests per client address and window; 0 turns the limit off
    int limitWindowSeconds = 120;
};

// What a handler may use: the storage, the settings and the clock (unix seconds), never the socket.
struct EndpointContext {
    Storage& storage;
    const ServiceSettings& settings;
    std::function<int64_t()> now;
    std::string clientAddress = {}; // as the front end saw it; empty when no socket carried the request
};

// One endpoint under /pendori/. A new endpoint is a class of its own (a file pair in endpoints/) and one line in
// Endpoints.cpp; the service does routing, methods, body limits, form parsing and rate limits for all of them.
class Endpoint {
public:
    enum class Method { Get, Post };

    virtual ~Endpoint() = default;
    // The file name the game asks for, "SetUser2.php".
    virtual std::string Name() const = 0;
    virtual Method Accepts() const = 0;
    // `form` is the parsed body of a POST (empty for a GET).
    virtual ServiceReply Handle(const Form& form, EndpointContext& context) = 0;
    // The largest body the endpoint takes; a longer one is refused (413) before it is parsed.
    virtual size_t MaxBodyBytes() const { return DefaultMaxBodyBytes; }
    static constexpr size_t DefaultMaxBodyBytes = 8192;

protected:
    // The reply for a required field the form lacks, or nothing when every one is there.
    static std::optional<ServiceReply> Missing(const Form& form, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (!form.Get(name)) return ServiceReply::Error(400, std::string("missing field \"") + name + "\"");
        }
        return std::nullopt;
    }
};

} // namespace server
