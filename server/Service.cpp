/*
 * Takes a request through a fixed series of checks, cheapest first where possible, and hands it to
 * an endpoint once all have passed. The request counts live in the storage, so processes on one
 * database share them; this object itself changes only lastForget_ while handling. Endpoints are
 * looked up without a lock, so they must all be added before requests arrive on several threads.
 */
#include "Service.h"

#include <cstdio>

#include "Storage.h"
#include "StorageError.h"
#include "TextRules.h"

namespace server {
namespace {

constexpr std::string_view kFolder = "/pendori/";

// A missing type passes as a form. Only the start is compared, so
// "Application/X-WWW-Form-Urlencoded; charset=utf-8" passes too.
bool IsFormContentType(const std::string& type) {
    if (type.empty()) return true;
    std::string lower;
    for (char c : type) lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    return lower.rfind("application/x-www-form-urlencoded", 0) == 0;
}

} // namespace

Service::Service(Storage& storage, ServiceSettings settings, std::function<int64_t()> now)
    : storage_(storage), settings_(settings), now_(std::move(now)) {}

void Service::Add(std::unique_ptr<Endpoint> endpoint) { endpoints_.push_back(std::move(endpoint)); }

Endpoint* Service::Find(const std::string& name) const {
    for (const auto& e : endpoints_) {
        if (e->Name() == name) return e.get();
    }
    return nullptr;
}

// Counts in fixed windows aligned to multiples of the window length: with 60 seconds, a request at
// 125 counts in the window starting at 120. A limit of zero or less turns the check off without
// touching the storage.
bool Service::Admit(const std::string& key, int limit) {
    if (limit <= 0) return true;
    int64_t now = now_();
    int64_t window = settings_.limitWindowSeconds > 0 ? settings_.limitWindowSeconds : 1;
    int64_t start = now - now % window;
    // Counts of windows gone by are dropped now and then, by whichever process gets here first.
    int64_t last = lastForget_.load();
    // The exchange lets one thread of this process do the deletion per window; the others go
    // straight on to counting.
    if (start - last >= window && lastForget_.compare_exchange_strong(last, start)) {
        storage_.ForgetRequestsBefore(start);
    }
    // The request is counted before the comparison, so refused ones count as well: a limit of 3
    // admits three and refuses the fourth.
    return storage_.CountRequest(key, start) <= limit;
}

ServiceReply Service::Handle(const ServiceRequest& request) {
    try {
        bool isGet = request.method == "GET" || request.method == "HEAD";
        if (request.path == "/healthz") {
            if (!isGet) return {405, "method not allowed", {{"Allow", "GET"}}};
            storage_.SchemaVersion();
            storage_.PublishedVersion(); // a round trip to the database: healthy means it answers
            return ServiceReply::Ok("ok");
        }
        if (request.path.rfind(kFolder, 0) != 0) return ServiceReply::Error(404, "not found");
        Endpoint* endpoint = Find(request.path.substr(kFolder.size()));
        if (!endpoint) return ServiceReply::Error(404, "not found");
        bool wantsPost = endpoint->Accepts() == Endpoint::Method::Post;
        if ((wantsPost && request.method != "POST") || (!wantsPost && !isGet)) {
            return {405, "method not allowed", {{"Allow", wantsPost ? "POST" : "GET"}}};
        }
        const auto limited = [&] {
            int64_t window = settings_.limitWindowSeconds;
            return ServiceReply{429, "too many requests", {{"Retry-After", std::to_string(window - now_() % window)}}};
        };
        // Runs before the body is examined, so oversized and malformed posts also use up the
        // address's allowance. The key prefixes keep an address and an id with the same text from
        // sharing a count.
        if (!request.clientAddress.empty() && !Admit("address " + request.clientAddress, settings_.addressLimit)) {
            return limited();
        }
        if (request.body.size() > endpoint->MaxBodyBytes()) return ServiceReply::Error(413, "request body too large");
        Form form;
        if (wantsPost) {
            if (!IsFormContentType(request.contentType)) {
                return ServiceReply::Error(415, "the body must be an application/x-www-form-urlencoded form");
            }
            std::string why;
            auto parsed = Form::Parse(request.body, &why);
            if (!parsed) return ServiceReply::Error(400, "malformed form: " + why);
            form = std::move(*parsed);
        }
        // Other ids are not counted but still reach the endpoint. A GET has an empty form here, so
        // only its address is limited.
        if (auto id = form.Get("id");
            id && TextRules::IsPlayerId(*id) && !Admit("id " + std::string(*id), settings_.idLimit)) {
            return limited();
        }
        EndpointContext context{storage_, settings_, now_, request.clientAddress};
        return endpoint->Handle(form, context);
    } catch (const StorageError& e) {
        // The detail goes to stderr only; the client gets a general text.
        std::fprintf(stderr, "storage failure: %s\n", e.what());
        return ServiceReply::Error(503, "storage unavailable");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "request failed: %s\n", e.what());
        return ServiceReply::Error(500, "internal error");
    }
}

} // namespace server
