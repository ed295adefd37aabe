#pragma once
#include "platform/AdvertSdk.h"

namespace platform {

// An advertising network that never has an advert: what a build without adverts, or a test that does not care
// for them, plugs in. Every load finds nothing, so banners and native adverts never report loaded.
class NoAdvertNetwork : public AdvertSdk {
public:
    void Configure(const std::string&) override {}
    void AddListener(RewardedClosedListener) override {}
    void PrepareRewarded(const std::string&) override {}
    void PrepareInterstitial(const std::string&) override {}
    bool IsLoaded(const std::string&) const override { return false; }
    void Show(const std::string&) override {}
    std::shared_ptr<BannerAdvert> CreateBanner(const std::string& placement, BannerSize size,
                                               BannerPosition position) override;
    std::shared_ptr<NativeAdvert> CreateNative(const std::string& placement) override;
};

} // namespace platform
