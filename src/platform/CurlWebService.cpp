#include "platform/CurlWebService.h"

#include <curl/curl.h>

#include <algorithm>
#include <stdexcept>

namespace platform {

struct CurlWebService::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string received;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

size_t Receive(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

} // namespace

// libcurl and its TLS library start with the first request, not with the game: the window's first frame
// does not wait for them.
CurlWebService::CurlWebService(Options options) : options_(std::move(options)) {}

std::string CurlWebService::Open() {
    if (multi_) return "";
    static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (global != CURLE_OK) return std::string("libcurl: ") + curl_easy_strerror(global);
    multi_ = curl_multi_init();
    return multi_ ? "" : "libcurl: cannot make a multi handle";
}

CurlWebService::~CurlWebService() {
    for (auto& t : transfers_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        curl_easy_cleanup(t->easy);
        curl_slist_free_all(t->headers);
        t->request->Fail("the game is closing");
    }
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlWebService::Start(std::shared_ptr<WebRequest> request) {
    if (std::string why = Open(); !why.empty()) {
        request->Fail(why);
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->easy = curl_easy_init();
    if (!t->easy) {
        request->Fail("libcurl: cannot make a request handle");
        return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request->Url().c_str());
    // Only the web's own schemes: an address from a setting can never read a file or reach another protocol.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_USERAGENT, options_.userAgent.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->received);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (request->GetMethod() == WebRequest::Method::Post) {
        t->headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded; charset=utf-8");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(request->Body().size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request->Body().c_str());
    }
    if (CURLMcode m = curl_multi_add_handle(static_cast<CURLM*>(multi_), e); m != CURLM_OK) {
        curl_easy_cleanup(e);
        curl_slist_free_all(t->headers);
        request->Fail(std::string("libcurl: ") + curl_multi_strerror(m));
        return;
    }
    transfers_.push_back(std::move(t));
}

void CurlWebService::Poll() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
    }
}

void CurlWebService::Finish(void* easy, int result) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [easy](const auto& t) { return t->easy == easy; });
    if (it == transfers_.end()) return;
    std::unique_ptr<Transfer> t = std::move(*it);
    transfers_.erase(it);
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    curl_easy_cleanup(t->easy);
    curl_slist_free_all(t->headers);
    auto code = static_cast<CURLcode>(result);
    if (code != CURLE_OK) {
        std::string why = t->error[0] ? t->error : curl_easy_strerror(code);
        t->request->Fail(why, status);
    } else if (status < 200 || status >= 300) {
        t->request->Fail("HTTP status " + std::to_string(status), status);
    } else {
        t->request->Succeed(status, std::move(t->received));
    }
}

std::vector<std::shared_ptr<const WebRequest>> CurlWebService::Pending() const {
    std::vector<std::shared_ptr<const WebRequest>> out;
    for (const auto& t : transfers_) out.push_back(t->request);
    return out;
}

} // namespace platform
