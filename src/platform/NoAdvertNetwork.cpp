/*
 * Hands out banners and native adverts that do nothing, so callers get a real object to call and
 * need no separate path for a build without adverts.
 */
#include "platform/NoAdvertNetwork.h"

#include "platform/BannerAdvert.h"
#include "platform/NativeAdvert.h"

namespace platform {

namespace {

class EmptyBanner : public BannerAdvert {
public:
    // The callback is dropped, not stored, so no later Load can run it.
    void OnLoaded(std::function<void()>) override {}
    void Load() override {}
    void Show() override {}
    void Hide() override {}
    void Destroy() override {}
};

class EmptyNative : public NativeAdvert {
public:
    void OnLoaded(std::function<void()>) override {}
    void Load() override {}
    std::string Headline() const override { return ""; }
    std::string CallToAction() const override { return ""; }
    std::string Description() const override { return ""; }
    std::string LargeImage() const override { return ""; }
    std::string Icon() const override { return ""; }
    void RecordClick() override {}
};

} // namespace

// Each call makes a new object; the placement, size and position have no effect.
std::shared_ptr<BannerAdvert> NoAdvertNetwork::CreateBanner(const std::string&, BannerSize, BannerPosition) {
    return std::make_shared<EmptyBanner>();
}

std::shared_ptr<NativeAdvert> NoAdvertNetwork::CreateNative(const std::string&) {
    return std::make_shared<EmptyNative>();
}

} // namespace platform
