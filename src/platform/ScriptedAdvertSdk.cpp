/*
 * Stands in for an advertising network under a test's control. Adverts that the game creates are
 * kept in lists shared with the test, which later finishes their loads or closes a rewarded
 * advert. Those results are posted to the engine and not called directly.
 */
#include "platform/ScriptedAdvertSdk.h"

#include "engine/Engine.h"

namespace platform {

bool ScriptedAdvertSdk::IsLoaded(const std::string& placement) const {
    // Uses find because this method is const and indexing would insert; an unknown placement
    // counts as not loaded.
    auto it = loaded_.find(placement);
    return it != loaded_.end() && it->second;
}

void ScriptedAdvertSdk::Show(const std::string& placement) {
    if (!IsLoaded(placement)) return;
    // Showing uses the advert up, so a second Show does nothing until SetLoaded is called again.
    loaded_[placement] = false;
    shown.push_back(placement);
}

std::shared_ptr<BannerAdvert> ScriptedAdvertSdk::CreateBanner(const std::string& placement, BannerSize,
                                                              BannerPosition) {
    auto banner = std::make_shared<Banner>();
    banner->placement = placement;
    banners.push_back(banner);
    return banner;
}

std::shared_ptr<NativeAdvert> ScriptedAdvertSdk::CreateNative(const std::string& placement) {
    auto native = std::make_shared<Native>();
    native->placement = placement;
    natives.push_back(native);
    return native;
}

void ScriptedAdvertSdk::CloseRewarded(const std::string& placement, bool earned) {
    // Does not check that the placement was shown, so a test can report a close twice or unasked.
    for (const auto& listener : listeners) {
        engine_.Post([listener, placement, earned] { listener(placement, earned); });
    }
}

void ScriptedAdvertSdk::FinishBannerLoads() {
    for (const auto& banner : banners) {
        if (!banner->loading || banner->destroyed) continue;
        // Cleared so that a second call does not report the same load again.
        banner->loading = false;
        if (banner->loaded) engine_.Post(banner->loaded);
    }
}

void ScriptedAdvertSdk::FinishNativeLoads(const std::string& headline, const std::string& icon) {
    for (const auto& native : natives) {
        if (!native->loading) continue;
        native->loading = false;
        native->filled = true;
        native->headline = headline;
        native->callToAction = "call to action";
        native->description = "description";
        native->largeImage = icon;
        native->icon = icon;
        // The parts are filled in before the callback is queued, so it can read them.
        if (native->loaded) engine_.Post(native->loaded);
    }
}

} // namespace platform
