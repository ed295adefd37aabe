/*
 * Acts as an advert network with creatives from a list and a delay in place of a server. Requests
 * only note what is wanted; Tick finishes the loads whose time has come and lets Fill pick a
 * creative or none. Rewarded and interstitial adverts wait in slots by placement and are copied
 * into showing_ while on screen, one at a time; banners and native adverts are held by the caller
 * and known here only through weak pointers. Answers to the game go through engine_.Post, not
 * straight from Tick or CloseShowing.
 */
#include "platform/HouseAdvertNetwork.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/BannerAdvert.h"
#include "platform/HouseAdvertView.h"
#include "platform/NativeAdvert.h"

namespace platform {

// What banners and native adverts share: a load the network finishes after its delay, with or without a
// creative, and the loaded event queued to the next frame only while the handle is still held.
struct HouseLoad {
    std::function<void()> loaded;
    // The flags go one way, requested, started, done, and done stays set even when no creative was
    // found, so a handle loads once.
    bool requested = false;
    bool started = false;
    bool done = false;
    double due = 0;
    std::optional<HouseAdvertCatalogue::Creative> creative;
};

class HouseAdvertNetwork::Banner : public BannerAdvert, public std::enable_shared_from_this<Banner> {
public:
    HouseLoad load;
    bool shown = false;
    bool destroyed = false;

    void OnLoaded(std::function<void()> loaded) override { load.loaded = std::move(loaded); }
    void Load() override {
        if (!destroyed) load.requested = true;
    }
    void Show() override {
        if (!destroyed) shown = true;
    }
    void Hide() override { shown = false; }
    void Destroy() override {
        destroyed = true;
        shown = false;
    }
};

class HouseAdvertNetwork::Native : public NativeAdvert {
public:
    HouseLoad load;
    std::function<void(const std::string&)> open;

    void OnLoaded(std::function<void()> loaded) override { load.loaded = std::move(loaded); }
    void Load() override { load.requested = true; }
    std::string Headline() const override { return load.creative ? load.creative->headline : ""; }
    std::string CallToAction() const override { return load.creative ? load.creative->callToAction : ""; }
    std::string Description() const override { return load.creative ? load.creative->body : ""; }
    std::string LargeImage() const override { return load.creative ? "Emojis/" + load.creative->image : ""; }
    std::string Icon() const override { return load.creative ? "Emojis/" + load.creative->icon : ""; }
    void RecordClick() override {
        if (load.creative && open) open(load.creative->address);
    }
};

HouseAdvertNetwork::HouseAdvertNetwork(engine::Engine& engine, std::vector<Creative> creatives, Options options,
                                       std::function<void(const std::string&)> open)
    : engine_(engine),
      creatives_(std::move(creatives)),
      options_(options),
      open_(std::move(open)),
      random_(options.seed) {}

HouseAdvertNetwork::~HouseAdvertNetwork() {
    // The view sits in the scene and may outlive the network, so it is told first.
    if (view_) view_->Detach();
}

double HouseAdvertNetwork::Now() const { return engine_.GetClock().RealtimeSinceStartup(); }

void HouseAdvertNetwork::EnsureView() {
    // Without a scene there is nowhere to put the view yet, which is why so many entry points call
    // this again.
    if (view_ || !engine_.ActiveScene()) return;
    engine::GameObject& holder = engine_.ActiveScene()->Root().AddChild("HouseAdverts");
    view_ = &holder.AddComponent<HouseAdvertView>();
    view_->Build(*this);
}

void HouseAdvertNetwork::ViewGone(HouseAdvertView* view) {
    // Compared first, so that a late notice from an old view does not clear a newer one.
    if (view_ == view) view_ = nullptr;
}

void HouseAdvertNetwork::Configure(const std::string&) { EnsureView(); }

void HouseAdvertNetwork::AddListener(RewardedClosedListener listener) {
    EnsureView();
    listeners_.push_back(std::move(listener));
}

void HouseAdvertNetwork::PrepareRewarded(const std::string& placement) { Prepare(placement, Kind::Rewarded); }

void HouseAdvertNetwork::PrepareInterstitial(const std::string& placement) { Prepare(placement, Kind::Interstitial); }

void HouseAdvertNetwork::Prepare(const std::string& placement, Kind kind) {
    EnsureView();
    Slot& slot = slots_[placement];
    slot.kind = kind;
    // A load under way or a creative still waiting is kept, so repeated calls neither restart the
    // delay nor draw again.
    if (slot.loading || slot.creative) return;
    slot.loading = true;
    slot.due = Now() + options_.loadSeconds;
}

bool HouseAdvertNetwork::IsLoaded(const std::string& placement) const {
    auto it = slots_.find(placement);
    return it != slots_.end() && it->second.creative.has_value();
}

void HouseAdvertNetwork::Show(const std::string& placement) {
    EnsureView();
    auto it = slots_.find(placement);
    // Unknown or unfilled placements, and a second advert over a running one, are ignored without
    // notice.
    if (it == slots_.end() || !it->second.creative || showing_) return;
    Slot& slot = it->second;
    showing_ = Showing{placement, slot.kind, creatives_[*slot.creative], Now()};
    slot.creative.reset();
    ++(slot.kind == Kind::Rewarded ? shownRewarded_ : shownInterstitial_);
}

std::shared_ptr<BannerAdvert> HouseAdvertNetwork::CreateBanner(const std::string&, BannerSize, BannerPosition) {
    EnsureView();
    auto banner = std::make_shared<Banner>();
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<NativeAdvert> HouseAdvertNetwork::CreateNative(const std::string&) {
    EnsureView();
    auto native = std::make_shared<Native>();
    native->open = [this](const std::string& address) { Open(address); };
    natives_.push_back(native);
    return native;
}

std::optional<std::size_t> HouseAdvertNetwork::Fill() {
    if (creatives_.empty()) return std::nullopt;
    // The draw lies in 0 to 99: at fillPercent 70, 0 to 69 fill and 70 to 99 do not; 100 always
    // fills and 0 never does. The second draw, for the creative, happens only after a fill.
    if (static_cast<int>(random_() % 100) >= options_.fillPercent) return std::nullopt;
    return static_cast<std::size_t>(random_() % creatives_.size());
}

void HouseAdvertNetwork::Tick() {
    double now = Now();
    for (auto& [placement, slot] : slots_) {
        if (!slot.loading || now < slot.due) continue;
        slot.loading = false;
        // An empty answer leaves the slot idle, and the next Prepare tries again.
        slot.creative = Fill();
    }
    auto step = [&](HouseLoad& load, const std::weak_ptr<void>& holder) {
        if (load.requested && !load.started) {
            load.started = true;
            // The delay counts from the first Tick after Load, not from Load itself.
            load.due = now + options_.loadSeconds;
        }
        if (!load.started || load.done || now < load.due) return;
        load.done = true;
        std::optional<std::size_t> index = Fill();
        if (!index) return;
        load.creative = creatives_[*index];
        if (!load.loaded) return;
        // The queued call carries a copy of the callback and a weak pointer, so a handle dropped
        // before it runs is not told.
        engine_.Post([holder, loaded = load.loaded] {
            if (!holder.expired()) loaded();
        });
    };
    std::erase_if(banners_, [](const auto& w) { return w.expired(); });
    std::erase_if(natives_, [](const auto& w) { return w.expired(); });
    for (const auto& weak : banners_) {
        if (auto banner = weak.lock(); banner && !banner->destroyed) step(banner->load, weak);
    }
    for (const auto& weak : natives_) {
        if (auto native = weak.lock()) step(native->load, weak);
    }
}

double HouseAdvertNetwork::Remaining() const {
    if (!showing_) return 0;
    double span = showing_->kind == Kind::Rewarded ? options_.rewardedSeconds : options_.interstitialCloseSeconds;
    // Never negative: an interstitial with 5 seconds, asked after 7, gives 0.
    return std::max(0.0, showing_->startedAt + span - Now());
}

bool HouseAdvertNetwork::Closable() const {
    if (!showing_) return false;
    // The same edge as the countdown's whole seconds, so the button shows in the frame the count reaches 0.
    return showing_->kind == Kind::Rewarded || Remaining() <= 1e-6;
}

void HouseAdvertNetwork::CloseShowing() {
    if (!Closable()) return;
    // Copied before the reset destroys it, as placement and kind are needed below.
    Showing closed = *showing_;
    showing_.reset();
    if (closed.kind == Kind::Rewarded) {
        // A rewarded advert can be closed early but then earns nothing: with rewardedSeconds at
        // 30, closing after 12 gives false. The 1e-6 absorbs rounding in the subtraction, so
        // closing right at the end still earns.
        bool earned = Now() - closed.startedAt >= options_.rewardedSeconds - 1e-6;
        for (const auto& listener : listeners_) {
            engine_.Post([listener, placement = closed.placement, earned] { listener(placement, earned); });
        }
    }
    // The next advert of the placement starts loading at once, so the player need not ask twice.
    Prepare(closed.placement, closed.kind);
}

void HouseAdvertNetwork::ClickShowing() {
    if (showing_) Open(showing_->creative.address);
}

void HouseAdvertNetwork::ClickBanner() {
    if (const Creative* c = VisibleBanner()) Open(c->address);
}

const HouseAdvertNetwork::Creative* HouseAdvertNetwork::VisibleBanner() const {
    // From the newest back, so of several shown banners the last created wins. The pointer reaches
    // into that banner and holds only while its handle does.
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
        auto banner = it->lock();
        if (banner && banner->shown && !banner->destroyed && banner->load.creative) return &*banner->load.creative;
    }
    return nullptr;
}

void HouseAdvertNetwork::Open(const std::string& address) {
    // Recorded even when no opener was given.
    opened_.push_back(address);
    if (open_) open_(address);
}

} // namespace platform
