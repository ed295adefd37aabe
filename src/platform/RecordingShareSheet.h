#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/ShareSheet.h"

namespace platform {

// A share sheet for tests: the installed apps are set by hand, every share is kept, and each is answered at
// once with a chosen result.
class RecordingShareSheet : public ShareSheet {
public:
    bool IsInstalled(const std::string& package) const override { return installed_.count(package) > 0; }
    void Start(ShareRequest request) override {
        if (request.callback) request.callback(result_, request.target);
        shares_.push_back(std::move(request));
    }

    void Install(const std::string& package) { installed_.insert(package); }
    void SetResult(ShareResult result) { result_ = result; }
    const std::vector<ShareRequest>& Shares() const { return shares_; }

private:
    std::set<std::string> installed_;
    std::vector<ShareRequest> shares_;
    ShareResult result_ = ShareResult::Shared;
};

} // namespace platform
