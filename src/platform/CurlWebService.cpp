/*
 * Runs web requests through libcurl without blocking the caller. Start turns a request into an
 * easy handle plus a Transfer record and adds both to one multi handle; Poll moves the transfers
 * forward and passes finished ones to Finish, which frees the handle and reports the outcome to
 * the WebRequest. libcurl is opened at run time and reached through one process-wide table of
 * function pointers, so Open has to succeed before the handles are used. After that, a record in
 * transfers_ means its easy handle is attached to multi_.
 */
#include "platform/CurlWebService.h"

// The functions are called through pointers: no macro may stand in for curl_easy_setopt's name.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <algorithm>
#include <stdexcept>

#include "platform/SharedLibrary.h"

namespace platform {

// What libcurl points into while one request runs. The service holds it by unique_ptr, so its
// address stays put when transfers_ grows, and it must outlive the easy handle.
struct CurlWebService::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    // libcurl does not copy this list, so it is freed only after the easy handle. It stays null
    // for a request that is not a POST, which curl_slist_free_all accepts.
    curl_slist* headers = nullptr;
    std::string received;
    // Zeroed, so a first byte other than 0 shows that libcurl wrote a message.
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

// libcurl may call this many times for one body, with pieces that are not null-terminated.
// Returning a number other than the bytes offered would make it abort the transfer.
size_t Receive(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// The libcurl functions this service calls, from the library opened at its first use (the game's start does
// not load it and the thirty libraries it needs).
struct CurlFunctions {
    // decltype only reads the declarations in curl.h, so the pointer types match the real
    // functions without linking to them.
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_strerror) multi_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    std::string error; // why the library could not be used, or ""
};

// Once per program, whichever thread asks first (a function-local static starts once, and the others wait).
const CurlFunctions& Curl() {
    static const CurlFunctions functions = [] {
        // Static, so that the library object outlives this lambda: the pointers in the table
        // depend on the library staying loaded.
        static SharedLibrary library("libcurl.so.4");
        CurlFunctions f;
        // The chain stops at the first name it cannot find and leaves the later pointers null, so
        // error has to be checked before a pointer is called.
        bool found =
            library.IsOpen() && library.Find(f.global_init, "curl_global_init") &&
            library.Find(f.easy_init, "curl_easy_init") && library.Find(f.easy_setopt, "curl_easy_setopt") &&
            library.Find(f.easy_getinfo, "curl_easy_getinfo") && library.Find(f.easy_cleanup, "curl_easy_cleanup") &&
            library.Find(f.easy_strerror, "curl_easy_strerror") && library.Find(f.multi_init, "curl_multi_init") &&
            library.Find(f.multi_add_handle, "curl_multi_add_handle") &&
            library.Find(f.multi_remove_handle, "curl_multi_remove_handle") &&
            library.Find(f.multi_perform, "curl_multi_perform") &&
            library.Find(f.multi_info_read, "curl_multi_info_read") &&
            library.Find(f.multi_cleanup, "curl_multi_cleanup") &&
            library.Find(f.multi_strerror, "curl_multi_strerror") &&
            library.Find(f.slist_append, "curl_slist_append") && library.Find(f.slist_free_all, "curl_slist_free_all");
        if (!found) f.error = "libcurl: " + library.Error();
        return f;
    }();
    return functions;
}

// Starts libcurl once per program; the reason it cannot, or "".
std::string StartLibcurl() {
    // The outcome is kept, failure included: a start that failed is not tried again, and later
    // requests get the same reason.
    static const std::string failure = [] {
        const CurlFunctions& curl = Curl();
        if (!curl.error.empty()) return curl.error;
        CURLcode code = curl.global_init(CURL_GLOBAL_DEFAULT);
        return code == CURLE_OK ? std::string() : std::string("libcurl: ") + curl.easy_strerror(code);
    }();
    return failure;
}

} // namespace

// libcurl and its TLS library start with the first request, not with the game: the window's first frame
// does not wait for them.
CurlWebService::CurlWebService(Options options) : options_(std::move(options)) {}

// The thread touches only function-local statics, not this object, so the members need no lock.
// Its result is dropped because Open asks StartLibcurl again and gets the kept answer.
void CurlWebService::StartInBackground() {
    if (multi_ || starting_.joinable()) return;
    starting_ = std::thread([] { StartLibcurl(); });
}

std::string CurlWebService::Open() {
    if (multi_) return "";
    // If the background start is still running, the first request waits here for it to end.
    if (starting_.joinable()) starting_.join();
    if (std::string why = StartLibcurl(); !why.empty()) return why;
    // A null result leaves multi_ null, so the next request tries again, unlike a failed library
    // start.
    multi_ = Curl().multi_init();
    return multi_ ? "" : "libcurl: cannot make a multi handle";
}

// The thread is joined first, since destroying a joinable std::thread ends the program. Easy
// handles leave the multi handle before they are freed, and the multi handle goes last.
CurlWebService::~CurlWebService() {
    if (starting_.joinable()) starting_.join();
    for (auto& t : transfers_) {
        Curl().multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        Curl().easy_cleanup(t->easy);
        Curl().slist_free_all(t->headers);
        t->request->Fail("the game is closing");
    }
    if (multi_) Curl().multi_cleanup(static_cast<CURLM*>(multi_));
}

// A request that cannot start fails here at once and leaves no record behind; otherwise its
// outcome comes later, from Finish.
void CurlWebService::Start(std::shared_ptr<WebRequest> request) {
    if (std::string why = Open(); !why.empty()) {
        request->Fail(why);
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->easy = Curl().easy_init();
    if (!t->easy) {
        request->Fail("libcurl: cannot make a request handle");
        return;
    }
    CURL* e = t->easy;
    Curl().easy_setopt(e, CURLOPT_URL, request->Url().c_str());
    // Only the web's own schemes: an address from a setting can never read a file or reach another protocol.
    Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its time-outs, which do not mix well with a program
    // that has threads.
    Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 makes libcurl require that the certificate names the host; the option above checks the
    // chain of trust.
    Curl().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    Curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    // This limit includes connecting: with the default 20000 ms, a connection that took 9 s leaves
    // 11 s for the rest.
    Curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    Curl().easy_setopt(e, CURLOPT_USERAGENT, options_.userAgent.c_str());
    Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &Receive);
    Curl().easy_setopt(e, CURLOPT_WRITEDATA, &t->received);
    Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    Curl().easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (request->GetMethod() == WebRequest::Method::Post) {
        t->headers = Curl().slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded; charset=utf-8");
        Curl().easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        // Set before the body, because COPYPOSTFIELDS copies as many bytes as this size says;
        // without it the copy would end at the first zero byte.
        Curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(request->Body().size()));
        Curl().easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request->Body().c_str());
    }
    // A refused handle never joined the multi handle, so it is only freed, not removed.
    if (CURLMcode m = Curl().multi_add_handle(static_cast<CURLM*>(multi_), e); m != CURLM_OK) {
        Curl().easy_cleanup(e);
        Curl().slist_free_all(t->headers);
        request->Fail(std::string("libcurl: ") + Curl().multi_strerror(m));
        return;
    }
    transfers_.push_back(std::move(t));
}

void CurlWebService::Poll() {
    // Also keeps a null multi_ from reaching libcurl, since a transfer exists only once Open has
    // succeeded.
    if (transfers_.empty()) return;
    int running = 0;
    Curl().multi_perform(static_cast<CURLM*>(multi_), &running);
    int left = 0;
    // The message is valid only until its handle is removed, which Finish does, so the handle and
    // result are passed on by value.
    while (CURLMsg* msg = Curl().multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
    }
}

void CurlWebService::Finish(void* easy, int result) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [easy](const auto& t) { return t->easy == easy; });
    if (it == transfers_.end()) return;
    // Taken out of the list before the outcome is reported, so Pending no longer names this
    // request by then.
    std::unique_ptr<Transfer> t = std::move(*it);
    transfers_.erase(it);
    // Stays 0 when no response arrived. It has to be read before the easy handle is freed.
    long status = 0;
    Curl().easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    Curl().multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    Curl().easy_cleanup(t->easy);
    Curl().slist_free_all(t->headers);
    auto code = static_cast<CURLcode>(result);
    if (code != CURLE_OK) {
        // The buffer's text tells more about this transfer than the general text for the code,
        // which serves when the buffer is empty.
        std::string why = t->error[0] ? t->error : Curl().easy_strerror(code);
        t->request->Fail(why, status);
    } else if (status < 200 || status >= 300) {
        // Only 200 to 299 succeed. A 404 ends here, and so does a 301, since libcurl does not
        // follow redirects unless told to.
        t->request->Fail("HTTP status " + std::to_string(status), status);
    } else {
        t->request->Succeed(status, std::move(t->received));
    }
}

// The copied shared pointers keep the requests alive for the caller even after Finish drops its
// record.
std::vector<std::shared_ptr<const WebRequest>> CurlWebService::Pending() const {
    std::vector<std::shared_ptr<const WebRequest>> out;
    for (const auto& t : transfers_) out.push_back(t->request);
    return out;
}

} // namespace platform
