/*
 * Fills state["adverts"] from the scene's AdsManager and state["advertQuota"] from its
 * RestrictAdsManager, and leaves a key out when its manager is not found. The manager answers for
 * what is loaded and gated, while the advertising network, looked up apart from it among the
 * engine's services, answers for what is on screen. Network details are given only for the house
 * network. The helpers above Write turn an absent object, label or count into false or null, so
 * Write can pass on pointers that may be null.
 */
#include "app/MonetisationStateReport.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "monetisation/AdsManager.h"
#include "monetisation/RestrictAdsManager.h"
#include "monetisation/StoredCount.h"
#include "platform/HouseAdvertNetwork.h"
#include "storage/SafePlayerPrefs.h"
#include "app/StoredValue.h"

namespace {

// No value read gives null, so a reader of the report can tell it from a stored 0, which stays 0.
nlohmann::json Count(const std::string& key) {
    std::optional<int> count = StoredCount::TryRead(key);
    return count ? nlohmann::json(*count) : nlohmann::json(nullptr);
}

// Asks for the state in the hierarchy, so a button switched on under a hidden parent does not
// count as shown; a null object gives false.
bool Shown(const engine::GameObject* o) { return o && o->ActiveInHierarchy(); }

// What the house network has on screen; null for another network or nothing shown.
nlohmann::json OnScreen(engine::Engine& engine) {
    // The cast gives null both for a network of another type and for no registered service, so the
    // two cases report alike.
    auto* house = dynamic_cast<platform::HouseAdvertNetwork*>(engine.GetServices().Find<platform::AdvertSdk>());
    if (!house || !house->Current()) return nullptr;
    const auto& shown = *house->Current();
    bool rewarded = shown.kind == platform::HouseAdvertNetwork::Kind::Rewarded;
    // The remaining time is rounded to two decimals to keep the line short: 4.5678 becomes 456.78,
    // then 457, then 4.57.
    return {{"kind", rewarded ? "Rewarded" : "Interstitial"},
            {"creative", shown.creative.id},
            {"remaining", std::round(house->Remaining() * 100) / 100},
            {"closable", house->Closable()}};
}

nlohmann::json HouseFacts(engine::Engine& engine) {
    auto* house = dynamic_cast<platform::HouseAdvertNetwork*>(engine.GetServices().Find<platform::AdvertSdk>());
    if (!house) return nullptr;
    // The banner can be missing while the network is there; then only bannerCreative is null and
    // the counters are still reported.
    const auto* banner = house->VisibleBanner();
    return {{"bannerCreative", banner ? nlohmann::json(banner->id) : nlohmann::json(nullptr)},
            {"opened", house->Opened()},
            {"shownRewarded", house->ShownCount(platform::HouseAdvertNetwork::Kind::Rewarded)},
            {"shownInterstitial", house->ShownCount(platform::HouseAdvertNetwork::Kind::Interstitial)}};
}

// An empty countdown label counts as no countdown, so it is reported as null just as a missing
// label is.
nlohmann::json Lock(bool open, const nlohmann::json& ends, const engine::GameObject* cover, const engine::Text* time) {
    return {
        {"open", open},
        {"ends", ends},
        {"cover", cover && cover->ActiveSelf()}, // laid even while its dialog is closed
        {"countdown", time && !time->GetText().empty() ? nlohmann::json(time->GetText()) : nlohmann::json(nullptr)}};
}

} // namespace

void MonetisationStateReport::Write(engine::Engine& engine, nlohmann::json& state) {
    engine::Scene* scene = engine.ActiveScene();
    auto* ads = scene ? scene->GetInstance<AdsManager>() : nullptr;
    if (ads) {
        // Without an item object shown is false and y is 0, so y means something only when there
        // is an item.
        const engine::GameObject* item = ads->AdItemObject;
        state["adverts"] = {
            {"rewarded", {{"loaded", ads->RewardedLoaded()}, {"pending", ads->RewardedPending()}}},
            {"interstitial", {{"loaded", ads->InterstitialLoaded()}, {"gateOpen", ads->CanRequestInterstitial()}}},
            {"banner",
             {{"loaded", ads->BannerIsShown()}, {"visible", ads->BannerVisible()}, {"made", ads->BannersMade()}}},
            {"nativeMessage",
             {{"loaded", ads->NativeAdMessageIsShown()},
              {"homeButton", Shown(ads->AdBtnHomeObject)},
              {"gameButton", Shown(ads->AdBtnGameObject)}}},
            {"nativeItem",
             {{"loaded", ads->NativeItemAdIsShown()},
              {"displays", ads->AmountDisplayNativeBannerItem()},
              {"shown", Shown(item)},
              {"y", item ? item->Rect().anchoredPosition.y : 0}}},
            {"onScreen", OnScreen(engine)},
            {"network", HouseFacts(engine)},
            {"watched", Count(AdsManager::RewardBasedAdKey)}};
    }
    auto* restrict = scene ? scene->GetInstance<RestrictAdsManager>() : nullptr;
    if (restrict) {
        // The coin lock has lists of covers and labels, and the first of each stands for the rest.
        // The empty check must come first, since front() on an empty vector is undefined; Lock
        // accepts the null.
        const engine::GameObject* coinCover = restrict->lockPanel.empty() ? nullptr : restrict->lockPanel.front();
        const engine::Text* coinTime = restrict->timeTxt.empty() ? nullptr : restrict->timeTxt.front();
        state["advertQuota"] = {
            {"coinAdverts", Count(RestrictAdsManager::AdAmountKey)},
            {"coin",
             Lock(restrict->CanWatchAd(), StoredValue::Json(RestrictAdsManager::AdsTimeKey), coinCover, coinTime)},
            {"showAnswer", Lock(restrict->CanWatchAd2(), StoredValue::Json(RestrictAdsManager::AdsTime2Key),
                                restrict->lockPanel2, restrict->timeTxt2)}};
    }
}
