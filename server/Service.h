#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "Endpoint.h"

namespace server {

// A request as the service sees it, whatever carried it (HTTP, a test, a fuzzer).
struct ServiceRequest {
    std::string method; // "GET", "POST", ...
    std::string path;   // "/pendori/SetUser2.php"
    std::string contentType;
    std::string body;
    std::string clientAddress;
};

// The game web service without sockets: routes a request to its endpoint, refuses wrong methods, malformed forms
// and clients over their rate limit, and turns storage failures into 503 answers. The HTTP front end and the
// fuzzers call Handle directly.
class Service {
public:
    Service(Storage& storage, ServiceSettings settings, std::function<int64_t()> now);

    void Add(std::unique_ptr<Endpoint> endpoint);
    ServiceReply Handle(const ServiceRequest& request);

    const ServiceSettings& Settings() const { return settings_; }

private:
    Endpoint* Find(const std::string& name) const;
    // False when `key` made more than `limit` requests in the current window.
    bool Admit(const std::string& key, int limit);

    Storage& storage_;
    ServiceSettings settings_;
    std::function<int64_t()> now_;
    std::vector<std::unique_ptr<Endpoint>> endpoints_;
    std::atomic<int64_t> lastForget_{0};
};

// Adds every endpoint of the game web service (Endpoints.cpp).
void AddGameEndpoints(Service& service);

} // namespace server
