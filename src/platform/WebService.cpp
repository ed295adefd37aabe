/*
 * Creates requests, hands them to the concrete service through Start, and returns them for the
 * caller to watch. The static forms find the service through the engine, and Install has the
 * engine poll it each frame.
 */
#include "platform/WebService.h"

#include "engine/Engine.h"
#include "platform/UrlEncoding.h"

namespace platform {

WebService::~WebService() = default;

std::shared_ptr<const WebRequest> WebService::Get(const std::string& url) {
    auto request = std::make_shared<WebRequest>(WebRequest::Method::Get, url);
    // The service and the caller share the request, so the caller sees the result once the service
    // finishes it.
    Start(request);
    return request;
}

std::shared_ptr<const WebRequest> WebService::Post(const std::string& url, const Form& form) {
    auto request = std::make_shared<WebRequest>(WebRequest::Method::Post, url, EncodeForm(form));
    Start(request);
    return request;
}

std::string WebService::EncodeForm(const Form& form) {
    std::string body;
    for (const auto& [name, value] : form) {
        // Every pair adds at least "=", so an empty body means the first pair. Fields a=1 and b=x
        // y give "a=1&b=x%20y".
        if (!body.empty()) body += '&';
        body += UrlEncoding::Encode(name);
        body += '=';
        body += UrlEncoding::Encode(value);
    }
    return body;
}

void WebService::Install(engine::Engine& engine, WebService* service) {
    engine.GetServices().Provide<WebService>(service);
    static const char* const pollName = "web requests";
    engine.SetFramePoll(pollName, [&engine] {
        // Looked up anew at each poll and not captured, so the poll follows whichever service is
        // registered then.
        if (WebService* web = engine.GetServices().Find<WebService>()) web->Poll();
    });
}

namespace {

// Callers get an already failed request, not null, so they handle a missing service like any other
// failure.
std::shared_ptr<const WebRequest> Unavailable(std::shared_ptr<WebRequest> request) {
    request->Fail("no web service is available");
    return request;
}

} // namespace

std::shared_ptr<const WebRequest> WebService::Get(engine::Engine& engine, const std::string& url) {
    WebService* web = engine.GetServices().Find<WebService>();
    if (!web) return Unavailable(std::make_shared<WebRequest>(WebRequest::Method::Get, url));
    return web->Get(url);
}

std::shared_ptr<const WebRequest> WebService::Post(engine::Engine& engine, const std::string& url, const Form& form) {
    WebService* web = engine.GetServices().Find<WebService>();
    if (!web) return Unavailable(std::make_shared<WebRequest>(WebRequest::Method::Post, url, EncodeForm(form)));
    return web->Post(url, form);
}

} // namespace platform
