#pragma once

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace server {

class Service;

struct HttpOptions {
    int threads = 8;
    // The largest body any endpoint takes (a backup); the service refuses a body over its endpoint's own limit.
    size_t maxBodyBytes = 256 * 1024;
    std::string tlsCert, tlsKey;    // both set: HTTPS
    bool trustForwardedFor = false; // the client address is the last one in X-Forwarded-For (behind a proxy)
    bool logRequests = true;
};

// Carries HTTP to the service with cpp-httplib: bodies over the limit are refused (413) before they are read,
// every answer is text/plain UTF-8 exactly as the service wrote it, and each request logs one line to stderr.
class HttpFrontEnd {
public:
    HttpFrontEnd(Service& service, HttpOptions options);
    ~HttpFrontEnd();

    // Binds to host:port (port 0 picks a free one) and answers the port, or -1 when it cannot bind.
    int Bind(const std::string& host, int port);
    // Serves until Stop; requests in flight are answered before it returns.
    bool Run();
    void Stop();
    bool Valid() const;

private:
    Service& service_;
    HttpOptions options_;
    std::unique_ptr<httplib::Server> http_;
};

} // namespace server
