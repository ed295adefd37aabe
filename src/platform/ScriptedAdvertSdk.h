#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdvertSdk.h"
#include "platform/BannerAdvert.h"
#include "platform/NativeAdvert.h"

namespace engine {
class Engine;
}

namespace platform {

// The advertising network of tests: it shows nothing and decides nothing by itself. A test says which
// placements have an advert, ends a shown rewarded advert with or without its reward (as often as it likes,
// to play a network that reports twice), and finishes banner and native loads; events reach the game through
// the engine's queue, in the next frame, as a real network's would. Every call is recorded.
class ScriptedAdvertSdk : public AdvertSdk {
public:
    struct Banner : BannerAdvert {
        std::string placement;
        std::function<void()> loaded;
        bool loading = false, shown = false, destroyed = false;
        void OnLoaded(std::function<void()> f) override { loaded = std::move(f); }
        void Load() override { loading = true; }
        void Show() override { shown = true; }
        void Hide() override { shown = false; }
        void Destroy() override {
            destroyed = true;
            shown = false;
        }
    };
    struct Native : NativeAdvert {
        std::string placement;
        std::function<void()> loaded;
        bool loading = false, filled = false;
        int clicks = 0;
        std::string headline, callToAction, description, largeImage, icon;
        void OnLoaded(std::function<void()> f) override { loaded = std::move(f); }
        void Load() override { loading = true; }
        std::string Headline() const override { return headline; }
        std::string CallToAction() const override { return callToAction; }
        std::string Description() const override { return description; }
        std::string LargeImage() const override { return largeImage; }
        std::string Icon() const override { return icon; }
        void RecordClick() override { ++clicks; }
    };

    explicit ScriptedAdvertSdk(engine::Engine& engine) : engine_(engine) {}

    void Configure(const std::string& appId) override { configured.push_back(appId); }
    void AddListener(RewardedClosedListener listener) override { listeners.push_back(std::move(listener)); }
    void PrepareRewarded(const std::string& placement) override { prepared.push_back("rewarded " + placement); }
    void PrepareInterstitial(const std::string& placement) override { prepared.push_back("interstitial " + placement); }
    bool IsLoaded(const std::string& placement) const override;
    void Show(const std::string& placement) override;
    std::shared_ptr<BannerAdvert> CreateBanner(const std::string& placement, BannerSize size,
                                               BannerPosition position) override;
    std::shared_ptr<NativeAdvert> CreateNative(const std::string& placement) override;

    // Script.
    void SetLoaded(const std::string& placement, bool loaded) { loaded_[placement] = loaded; }
    // Queues the close of a rewarded advert of placement, reported to every listener.
    void CloseRewarded(const std::string& placement, bool earned);
    // Every banner still loading reports that it has loaded.
    void FinishBannerLoads();
    // Every native advert still loading is filled with these parts and reports that it has loaded.
    void FinishNativeLoads(const std::string& headline = "headline", const std::string& icon = "Emojis/1f9e9");

    // Record.
    std::vector<std::string> configured;
    std::vector<RewardedClosedListener> listeners;
    std::vector<std::string> prepared; // "rewarded <placement>" or "interstitial <placement>", in order
    std::vector<std::string> shown;    // placements shown, in order
    std::vector<std::shared_ptr<Banner>> banners;
    std::vector<std::shared_ptr<Native>> natives;

private:
    engine::Engine& engine_;
    std::map<std::string, bool> loaded_;
};

} // namespace platform
