#pragma once
#include <string>
#include <vector>

#include "platform/UrlOpener.h"

namespace platform {

// Opening addresses where nothing may leave the machine (tests, the headless driver): every address is kept,
// in order, and counts as handled unless told to refuse.
class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        opened_.push_back(url);
        return handled_;
    }
    const std::vector<std::string>& Opened() const { return opened_; }
    void SetHandled(bool value) { handled_ = value; }

private:
    std::vector<std::string> opened_;
    bool handled_ = true;
};

} // namespace platform
