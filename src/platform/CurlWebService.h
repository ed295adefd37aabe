#pragma once
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/WebService.h"

namespace platform {

// The desktop's web requests: libcurl's multi interface, driven without waiting from the frame loop's poll,
// HTTPS checked against the system's certificate store. Every request has a connect and a total time-out, so
// one that never ends still ends, as a failure.
class CurlWebService : public WebService {
public:
    struct Options {
        long connectTimeoutMs = 10000;
        long totalTimeoutMs = 20000;
        std::string userAgent = "Pendori";
    };

    explicit CurlWebService(Options options);
    ~CurlWebService() override;
    CurlWebService(const CurlWebService&) = delete;
    CurlWebService& operator=(const CurlWebService&) = delete;

    // Starts libcurl and its TLS library on a thread of their own, so the first request finds them ready
    // instead of starting them in the frame that asks (the window calls it while the loading screen waits).
    void StartInBackground();

    void Poll() override;
    std::vector<std::shared_ptr<const WebRequest>> Pending() const override;

protected:
    void Start(std::shared_ptr<WebRequest> request) override;

private:
    struct Transfer;
    // Starts libcurl and the multi handle on first use; the reason it cannot, or "".
    std::string Open();
    void Finish(void* easy, int result);

    Options options_;
    std::thread starting_; // joined before libcurl is first used here
    void* multi_ = nullptr;
    // By easy handle, in the order started.
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

} // namespace platform
