#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/AdvertSdk.h"
#include "platform/HouseAdvertCatalogue.h"

namespace engine {
class Engine;
}

namespace platform {

class HouseAdvertView;

// The desktop's advertising network: it serves the makers' own creatives from the catalogue in the assets, on
// screen, with the timing of a real network. Loads take a while and may find no advert (the fill rate), so
// the game's "not loaded" paths happen for real. A rewarded advert counts down and pays only when watched to
// the end; an interstitial can be closed after a few seconds; a banner sits at the bottom of the screen; native
// adverts hand their parts to the game. It draws through a view it adds to the loaded scene, which also gives
// it its frame; its events go through the engine's queue to the next frame.
class HouseAdvertNetwork : public AdvertSdk {
public:
    using Creative = HouseAdvertCatalogue::Creative;
    enum class Kind { Rewarded, Interstitial };

    struct Options {
        double rewardedSeconds = 5;
        double interstitialCloseSeconds = 3;
        double loadSeconds = 1.5;
        int fillPercent = 90;
        uint64_t seed = 0;
    };
    // A full-screen advert on screen.
    struct Showing {
        std::string placement;
        Kind kind = Kind::Rewarded;
        Creative creative;
        double startedAt = 0;
    };

    // open is how an address is opened (a click on a creative); it may be empty, and the address is still
    // recorded.
    HouseAdvertNetwork(engine::Engine& engine, std::vector<Creative> creatives, Options options,
                       std::function<void(const std::string&)> open = {});
    ~HouseAdvertNetwork() override;
    HouseAdvertNetwork(const HouseAdvertNetwork&) = delete;
    HouseAdvertNetwork& operator=(const HouseAdvertNetwork&) = delete;

    void Configure(const std::string& appId) override;
    void AddListener(RewardedClosedListener listener) override;
    void PrepareRewarded(const std::string& placement) override;
    void PrepareInterstitial(const std::string& placement) override;
    bool IsLoaded(const std::string& placement) const override;
    void Show(const std::string& placement) override;
    std::shared_ptr<BannerAdvert> CreateBanner(const std::string& placement, BannerSize size,
                                               BannerPosition position) override;
    std::shared_ptr<NativeAdvert> CreateNative(const std::string& placement) override;

    // The view's frame step: finishes the loads that are due.
    void Tick();
    // The full-screen advert's close button: a rewarded advert closed before its end earns nothing.
    void CloseShowing();
    void ClickShowing();
    void ClickBanner();

    const std::optional<Showing>& Current() const { return showing_; }
    // Seconds of the shown advert's countdown still to run (reward for rewarded, close for interstitial).
    double Remaining() const;
    bool Closable() const;
    // The creative of the banner on screen, or none.
    const Creative* VisibleBanner() const;
    // Every address a click opened, in order.
    const std::vector<std::string>& Opened() const { return opened_; }
    int ShownCount(Kind kind) const { return kind == Kind::Rewarded ? shownRewarded_ : shownInterstitial_; }
    const Options& GetOptions() const { return options_; }

    void ViewGone(HouseAdvertView* view);

private:
    struct Slot {
        Kind kind = Kind::Rewarded;
        bool loading = false;
        double due = 0;
        std::optional<std::size_t> creative;
    };
    class Banner;
    class Native;

    double Now() const;
    void EnsureView();
    void Prepare(const std::string& placement, Kind kind);
    std::optional<std::size_t> Fill();
    void Open(const std::string& address);

    engine::Engine& engine_;
    std::vector<Creative> creatives_;
    Options options_;
    std::function<void(const std::string&)> open_;
    std::mt19937_64 random_;
    std::vector<RewardedClosedListener> listeners_;
    std::map<std::string, Slot> slots_;
    std::optional<Showing> showing_;
    std::vector<std::weak_ptr<Banner>> banners_;
    std::vector<std::weak_ptr<Native>> natives_;
    std::vector<std::string> opened_;
    int shownRewarded_ = 0;
    int shownInterstitial_ = 0;
    HouseAdvertView* view_ = nullptr;
};

} // namespace platform
