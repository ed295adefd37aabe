/*
 * Routes the shell's advert steps to the advert manager, and the question whether a coin advert
 * may be watched to the quota manager.
 */
#include "scene/GameAdvertSteps.h"

#include "monetisation/AdsManager.h"
#include "monetisation/RestrictAdsManager.h"
#include "shell/AdvertSteps.h"

void GameAdvertSteps::Fill(AdvertSteps& s) {
    s.LevelPanelInterstitial = [] { AdsManager::Instance().ShowInterstitial(); };
    s.GamePanelNativeAd = [] { AdsManager::Instance().ShowNativeAdMessage(); };
    s.DialogNativeAdItem = [](bool show, bool big) { AdsManager::Instance().ShowNativeAdItem(show, big); };
    s.DialogBanner = [](bool show) { AdsManager::Instance().SetActiveBannerAd(show); };
    // Only asks and returns the answer; no advert is started here.
    s.CoinAdvertAllowed = [] { return RestrictAdsManager::Instance().CanWatchAd(); };
}
