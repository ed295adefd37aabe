#include "HttpFrontEnd.h"

#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "Service.h"

namespace server {
namespace {

thread_local std::chrono::steady_clock::time_point requestStart;

// cpp-httplib listens with a backlog of 5, so a burst of new connections overflows the queue and clients see
// reset connections. Listening again on the bound socket makes the queue longer; this reaches the socket.
template <class Base>
class LongQueue : public Base {
public:
    using Base::Base;
    void Lengthen(int backlog) { ::listen(this->svr_sock_, backlog); }
};
using PlainServer = LongQueue<httplib::Server>;
using TlsServer = LongQueue<httplib::SSLServer>;

void Lengthen(httplib::Server& http, bool tls, int backlog) {
    if (tls) {
        static_cast<TlsServer&>(http).Lengthen(backlog);
    } else {
        static_cast<PlainServer&>(http).Lengthen(backlog);
    }
}

void LogLine(const httplib::Request& req, const httplib::Response& res) {
    auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - requestStart).count();
    // The path arrives decoded: a "%0A" in it must not start a forged line of the log.
    std::string path = req.path.substr(0, 300);
    for (char& c : path) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    char line[512];
    int n = std::snprintf(line, sizeof line, "%s %s %d %lldus\n", req.method.c_str(), path.c_str(), res.status,
                          static_cast<long long>(micros));
    // One write a line, so lines of concurrent requests never mix.
    if (n > 0) (void)!::write(2, line, static_cast<size_t>(std::min(n, static_cast<int>(sizeof line) - 1)));
}

} // namespace

HttpFrontEnd::HttpFrontEnd(Service& service, HttpOptions options) : service_(service), options_(std::move(options)) {
    if (!options_.tlsCert.empty() || !options_.tlsKey.empty()) {
        http_ = std::make_unique<TlsServer>(options_.tlsCert.c_str(), options_.tlsKey.c_str());
    } else {
        http_ = std::make_unique<PlainServer>();
    }
    int threads = options_.threads < 1 ? 1 : options_.threads;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    http_->set_payload_max_length(options_.maxBodyBytes);
    http_->set_tcp_nodelay(true);
    http_->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    auto serve = [this](const httplib::Request& req, std::string body, httplib::Response& res) {
        ServiceRequest request;
        request.method = req.method;
        request.path = req.path;
        request.contentType = req.get_header_value("Content-Type");
        request.body = std::move(body);
        request.clientAddress = req.remote_addr;
        if (options_.trustForwardedFor && req.has_header("X-Forwarded-For")) {
            std::string forwarded = req.get_header_value("X-Forwarded-For");
            size_t comma = forwarded.rfind(',');
            std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
            while (!last.empty() && last.front() == ' ') last.erase(0, 1);
            if (!last.empty()) request.clientAddress = last;
        }
        ServiceReply reply = service_.Handle(request);
        res.status = reply.status;
        for (auto& [name, value] : reply.headers) res.set_header(name, value);
        res.set_content(reply.body, "text/plain; charset=utf-8");
    };
    auto handle = [serve](const httplib::Request& req, httplib::Response& res) { serve(req, req.body, res); };
    const std::string any = ".*";
    http_->Get(any, handle);
    // A POST body is read here, not by cpp-httplib, which refuses any form over 8 KiB itself; each endpoint's
    // own limit (a backup's is larger) is checked by the service.
    http_->Post(any, [serve](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
        std::string body;
        bool whole = read([&body](const char* data, size_t length) {
            body.append(data, length);
            return true;
        });
        // A body over the front end's limit (cpp-httplib has set 413) or cut short is never served in part.
        if (!whole) {
            if (res.status < 400) res.status = 400;
            return;
        }
        serve(req, std::move(body), res);
    });
    http_->Put(any, handle);
    http_->Patch(any, handle);
    http_->Delete(any, handle);
    http_->Options(any, handle);
    // Answers cpp-httplib makes itself (a body over the limit, a request it cannot read) get a plain text too.
    http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) {
            std::string text = res.status == 413   ? "request body too large"
                               : res.status == 404 ? "not found"
                                                   : "request refused (" + std::to_string(res.status) + ")";
            res.set_content(text, "text/plain; charset=utf-8");
        }
    });
    if (options_.logRequests) http_->set_logger(LogLine);
}

HttpFrontEnd::~HttpFrontEnd() = default;

bool HttpFrontEnd::Valid() const { return http_->is_valid(); }

int HttpFrontEnd::Bind(const std::string& host, int port) {
    int bound = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
    if (bound > 0) Lengthen(*http_, !options_.tlsCert.empty(), 1024);
    return bound;
}

bool HttpFrontEnd::Run() { return http_->listen_after_bind(); }

void HttpFrontEnd::Stop() { http_->stop(); }

} // namespace server
