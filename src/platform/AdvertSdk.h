#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {

class BannerAdvert;
class NativeAdvert;

// The one door from the game to an advertising network: configure, one listener for closed rewarded adverts,
// full-screen adverts by placement, banners and native adverts. Every event it reports reaches the game on the
// main thread, in the frame loop, so a network that works elsewhere queues them there.
class AdvertSdk {
public:
    enum class BannerSize { Standard };
    enum class BannerPosition { Bottom };
    // A rewarded advert of placement closed; earned tells whether the viewer watched it to its end.
    using RewardedClosedListener = std::function<void(const std::string& placement, bool earned)>;

    virtual ~AdvertSdk();

    virtual void Configure(const std::string& appId) = 0;
    virtual void AddListener(RewardedClosedListener listener) = 0;
    virtual void PrepareRewarded(const std::string& placement) = 0;
    virtual void PrepareInterstitial(const std::string& placement) = 0;
    virtual bool IsLoaded(const std::string& placement) const = 0;
    // Shows the loaded full-screen advert of placement; nothing when none is loaded.
    virtual void Show(const std::string& placement) = 0;
    virtual std::shared_ptr<BannerAdvert> CreateBanner(const std::string& placement, BannerSize size,
                                                       BannerPosition position) = 0;
    virtual std::shared_ptr<NativeAdvert> CreateNative(const std::string& placement) = 0;
};

} // namespace platform
