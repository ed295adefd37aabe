#pragma once
#include <string>

#include "economy/EconomyFixture.h"
#include "economy/CoinObject.h"
#include "engine/Button.h"
#include "monetisation/AdsManager.h"
#include "monetisation/RestrictAdsManager.h"
#include "platform/ScriptedAdvertSdk.h"

namespace monetisation_test {

// The whole "Game" scene with the scripted advertising network in place of the house network.
struct AdvertFixture : economy_test::EconomyFixture {
    platform::ScriptedAdvertSdk sdk{t.engine};

    void SetUp() override {
        t.engine.GetServices().Provide<platform::AdvertSdk>(&sdk);
        EconomyFixture::SetUp();
    }
    void TearDown() override { t.engine.GetServices().Provide<platform::AdvertSdk>(nullptr); }

    static MessageManager& Messages() { return MessageManager::Instance(); }
    static AdsManager& Ads() { return AdsManager::Instance(); }
    static RestrictAdsManager& Quota() { return RestrictAdsManager::Instance(); }
    std::string Setting(const std::string& key) { return t.engine.GetSettings().Get(key); }
    std::string Rewarded() { return Setting("AdRewardedId"); }
    std::string Interstitial() { return Setting("AdInterstitialId"); }

    // Game time since the scene started, moved to exactly that many seconds.
    void AdvanceTo(double seconds) { t.engine.Frame(start_ + seconds - t.engine.GetClock().Time()); }
    // A new run of the game; the gate times count from its start.
    void RestartGame() {
        start_ = t.engine.GetClock().Time();
        Restart();
    }

    // A rewarded advert of a coin button is watched to its end (the network may report its close twice).
    void WatchCoinAdvert(int reports = 1) {
        sdk.SetLoaded(Rewarded(), true);
        Ads().ShowAdCoinFreeCoin();
        for (int i = 0; i < reports; ++i) sdk.CloseRewarded(Rewarded(), true);
        t.Frames(1);
    }
    static std::string Stored(const std::string& key) { return SafePlayerPrefs::GetString(key); }
    std::string Now() { return t.engine.GetClock().LocalNow().ToString(); }

private:
    double start_ = 0;
};

} // namespace monetisation_test
