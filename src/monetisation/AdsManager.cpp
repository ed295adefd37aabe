/*
 * Start sets up the network, and from then on adverts run on named delayed calls, an endless
 * banner routine and callbacks from the network. A rewarded advert takes two steps: ShowRewarded
 * parks the reward, and OnRewardedClosed runs it once the network reports the advert as earned.
 * Banner and native adverts sit in shared pointer slots, and a load report counts only while its
 * slot still holds the same advert. Showing the native item hides the banner, and closing the
 * item's dialog brings it back. Awake must run before Start, since it reads the placement ids and
 * registers the names that Invoke uses.
 */
#include "monetisation/AdsManager.h"

#include <stdexcept>

#include "economy/CoinManager.h"
#include "economy/WheelOfFortuneManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Instance.h"
#include "engine/Text.h"
#include "monetisation/RestrictAdsManager.h"
#include "monetisation/StoredCount.h"
#include "platform/AdvertSdk.h"
#include "platform/BannerAdvert.h"
#include "platform/NativeAdvert.h"
#include "platform/NoAdvertNetwork.h"
#include "platform/Reachability.h"
#include "puzzle/LevelManager.h"
#include "shell/MessageManager.h"
#include "storage/SafePlayerPrefs.h"

AdsManager& AdsManager::Instance() { return engine::InstanceOf<AdsManager>(); }

void AdsManager::Awake() {
    GetScene().RegisterInstance(this);
    const engine::Settings& settings = GetEngine().GetSettings();
    _appId = settings.Get("AdAppId");
    _rewardedAdID = settings.Get("AdRewardedId");
    _interstitialAdID = settings.Get("AdInterstitialId");
    _bannerAdID = settings.Get("AdBannerId");
    _nativeMessageAdID = settings.Get("AdNativeId");
    _nativeItemAdID = settings.Get("AdNativeItemId");
    // Invoke finds these calls by their text, so a name changed here must also change where it is
    // passed to Invoke.
    RegisterInvokable("CanRequestInterstitialTrue", [this] { CanRequestInterstitialTrue(); });
    RegisterInvokable("DestroyNativeBannerAdMessage", [this] { DestroyNativeBannerAdMessage(); });
    RegisterInvokable("ShowNativeAdMessage", [this] { ShowNativeAdMessage(); });
    // A dialog closed within the delay no longer wants the item, so it is not put on screen over nothing.
    RegisterInvokable("AdItemObjectShow", [this] {
        if (_nativeMessageAdNowIsShowing) AdItemObjectShow();
    });
    RegisterInvokable("DestroyNativeBannerAdItem", [this] { DestroyNativeBannerAdItem(); });
}

void AdsManager::Start() { InitializeAds(); }

void AdsManager::OnDestroy() {
    *alive_ = false;
    if (_bannerAd) _bannerAd->Destroy();
}

// Looked up on each call. With no network registered, a shared NoAdvertNetwork object is returned,
// so callers need no null test.
platform::AdvertSdk& AdsManager::Sdk() const {
    if (auto* sdk = GetEngine().GetServices().Find<platform::AdvertSdk>()) return *sdk;
    static platform::NoAdvertNetwork none;
    return none;
}

// The flag turns false in OnDestroy, and the weak pointer expires once the component itself is
// freed. In both cases f, which may use the component's members, is not run.
std::function<void()> AdsManager::WhileAlive(std::function<void()> f) const {
    return [alive = std::weak_ptr<bool>(alive_), f = std::move(f)] {
        auto a = alive.lock();
        if (a && *a) f();
    };
}

void AdsManager::InitializeAds() {
    Sdk().Configure(_appId);
    SetupListener();
    Sdk().PrepareRewarded(_rewardedAdID);
    if (!SafePlayerPrefs::HasKey(RewardBasedAdKey)) SafePlayerPrefs::SetString(RewardBasedAdKey, "0");
    // The interstitial gate starts closed, and this call, 40 seconds after Start, is what first
    // opens it.
    Invoke("CanRequestInterstitialTrue", InterstitialStartDelay);
    StartRoutine(BannerRoutine());
    ShowNativeAdMessage();
}

// Registered once per component, so one closing reaches OnRewardedClosed once. The weak pointer
// lets the network keep the listener longer than this component lives.
void AdsManager::SetupListener() {
    if (_listener) return;
    _listener = true;
    std::weak_ptr<bool> alive = alive_;
    Sdk().AddListener([this, alive](const std::string& placement, bool earned) {
        auto a = alive.lock();
        if (a && *a) OnRewardedClosed(placement, earned);
    });
}

bool AdsManager::RewardedLoaded() const { return Sdk().IsLoaded(_rewardedAdID); }

bool AdsManager::InterstitialLoaded() const { return Sdk().IsLoaded(_interstitialAdID); }

void AdsManager::ShowRewarded(std::function<void()> adReward) {
    if (!Sdk().IsLoaded(_rewardedAdID)) {
        Sdk().PrepareRewarded(_rewardedAdID);
        return;
    }
    // The reward and both flags are set before Show, so a closing reported during that call would
    // already find them. Clearing _rewarded allows one payment for this showing.
    _adReward = std::move(adReward);
    _rewarded = false;
    rewardedOpen_ = true;
    Sdk().Show(_rewardedAdID);
}

// Closings of other placements are turned away first and leave the waiting reward alone. An advert
// closed too early ends the pending state but pays nothing.
void AdsManager::OnRewardedClosed(const std::string& placement, bool earned) {
    if (placement != _rewardedAdID) return;
    rewardedOpen_ = false;
    if (!earned || _rewarded) return;
    // Marked before the reward runs: a reward that fails must not be paid again by a second report.
    _rewarded = true;
    if (_adReward) _adReward();
}

bool AdsManager::NetworkOrNotice() {
    if (platform::Reachability::Check(GetEngine().GetServices())) return true;
    MessageManager::Instance().InternetMessage(true);
    return false;
}

// The quota is asked first, so a player who has used it up gets no internet message from here. It
// is charged in RewardCoin, so an advert that is not earned costs nothing.
void AdsManager::ShowAdCoin(int position) {
    if (!RestrictAdsManager::Instance().CanWatchAd()) return;
    if (!NetworkOrNotice()) return;
    ShowRewarded([this, position] {
        RewardCoin(position);
        AddRewardAdAmount();
    });
}

void AdsManager::ShowAdCoinWin() { ShowAdCoin(0); }

void AdsManager::ShowAdCoinFreeCoin() { ShowAdCoin(1); }

void AdsManager::ShowAdCoinMessage() { ShowAdCoin(2); }

void AdsManager::RewardCoin(int position) {
    // The sign is tested before the cast, because -1 would turn into a huge index. With two
    // entries in addCoinPos, position 2 gives a null source and the reward is still added.
    engine::GameObject* from =
        position >= 0 && static_cast<std::size_t>(position) < addCoinPos.size() ? addCoinPos[position] : nullptr;
    CoinManager::Instance().AddCoin(CoinReward, from, true);
    RestrictAdsManager::Instance().AddAdAmount();
    if (position == 2) {
        MessageManager::Instance().AdCoinMessage(false);
        // The invitation to watch an advert offers the same coin advert.
        MessageManager::Instance().WatchAdMessage(false);
    }
}

// When the level check is false, the answer is revealed at once, with no advert, quota or network
// check. Otherwise this follows the same path as ShowAdCoin, with a second quota of its own.
void AdsManager::ShowAdShowAnswer() {
    if (!LevelManager::Instance().CheckLevelNowIsLast()) {
        ShowLevelAnswer();
        return;
    }
    if (!RestrictAdsManager::Instance().CanWatchAd2()) return;
    if (!NetworkOrNotice()) return;
    ShowRewarded([this] {
        ShowLevelAnswer();
        RestrictAdsManager::Instance().AddAdAmount2();
        AddRewardAdAmount();
    });
}

void AdsManager::ShowAdWheelOfFortune() {
    if (!NetworkOrNotice()) return;
    ShowRewarded([this] {
        WheelOfFortuneManager::Instance().CanTurnAgain();
        AddRewardAdAmount();
    });
}

int AdsManager::GetRewardAdAmount() const { return StoredCount::Read(RewardBasedAdKey); }

// The count is stored as text: "7" is read as 7 and written back as "8".
void AdsManager::AddRewardAdAmount() {
    SafePlayerPrefs::SetString(RewardBasedAdKey, std::to_string(GetRewardAdAmount() + 1));
}

// A call with nothing loaded only starts a load and leaves the gate open, so a later call can show
// the advert without waiting. Only a showing closes the gate, for 60 seconds.
void AdsManager::ShowInterstitial() {
    if (!_CanRequestInterstitial) return;
    if (!Sdk().IsLoaded(_interstitialAdID)) {
        Sdk().PrepareInterstitial(_interstitialAdID);
        return;
    }
    Sdk().Show(_interstitialAdID);
    _CanRequestInterstitial = false;
    Invoke("CanRequestInterstitialTrue", _waitRequestInterstitialTime);
}

void AdsManager::CanRequestInterstitialTrue() { _CanRequestInterstitial = true; }

engine::Routine AdsManager::BannerRoutine() {
    while (true) {
        ShowBannerAd();
        co_await engine::WaitForSeconds{_waitRequestBannerTime};
    }
}

void AdsManager::ShowBannerAd() {
    // A banner still loading is dropped too, so two renewals never leave two banners on screen.
    if (_bannerAd) _bannerAd->Destroy();
    _bannerIsShown = false;
    bannerVisible_ = false;
    auto banner = Sdk().CreateBanner(_bannerAdID, platform::AdvertSdk::BannerSize::Standard,
                                     platform::AdvertSdk::BannerPosition::Bottom);
    _bannerAd = banner;
    ++bannersMade_;
    // The callback holds the banner weakly, since a banner owning a shared pointer to itself would
    // never be freed. The slot and callback are both set before Load, so a load that finishes
    // inside that call is handled too.
    std::weak_ptr<platform::BannerAdvert> weak = banner;
    banner->OnLoaded(WhileAlive([this, weak] {
        auto loaded = weak.lock();
        if (!loaded || loaded != _bannerAd) return;
        loaded->Show();
        _bannerIsShown = true;
        bannerVisible_ = true;
    }));
    banner->Load();
}

// Does nothing until the current banner has loaded. Past that test _bannerAd is not null, because
// the flag is set only for the banner in the slot.
void AdsManager::SetActiveBannerAd(bool value) {
    if (!_bannerIsShown) return;
    if (value) {
        _bannerAd->Show();
    } else {
        _bannerAd->Hide();
    }
    bannerVisible_ = value;
}

// The callback keeps a reference to the slot, so nativeAd must be a member of this component and
// not a local variable.
void AdsManager::ShowNativeAd(std::shared_ptr<platform::NativeAdvert>& nativeAd, const std::string& adID,
                              std::function<void()> OnNativeAdLoaded) {
    auto native = Sdk().CreateNative(adID);
    nativeAd = native;
    std::weak_ptr<platform::NativeAdvert> weak = native;
    // Only the advert the slot still holds counts: one replaced by a later load reports into nothing.
    native->OnLoaded(WhileAlive([&nativeAd, weak, OnNativeAdLoaded = std::move(OnNativeAdLoaded)] {
        auto loaded = weak.lock();
        if (loaded && loaded == nativeAd) OnNativeAdLoaded();
    }));
    native->Load();
}

// The flag is set only after loading, so a second call during a load starts another one, and the
// advert it replaces is ignored.
void AdsManager::ShowNativeAdMessage() {
    if (_nativeAdMessageIsShown) return;
    ShowNativeAd(_nativeMessage, _nativeMessageAdID, [this] { OnNativeMessageLoaded(); });
}

void AdsManager::OnNativeMessageLoaded() {
    const platform::NativeAdvert& ad = *_nativeMessage;
    if (adHeadlineM) adHeadlineM->SetText(ad.Headline());
    if (adCallToActionM) adCallToActionM->SetText(ad.CallToAction());
    if (adBodyM) adBodyM->SetText(ad.Description());
    if (adImageM) adImageM->SetSprite(ad.LargeImage());
    for (engine::Image* icon : {adIconM, adIconM2, adIconM3}) {
        if (icon) icon->SetSprite(ad.Icon());
    }
    // The buttons that open the message appear only now, after its texts and pictures have been
    // filled in.
    _nativeAdMessageIsShown = true;
    if (AdBtnHomeObject) AdBtnHomeObject->SetActive(true);
    if (AdBtnGameObject) AdBtnGameObject->SetActive(true);
}

void AdsManager::NativeBannerAdMessageBtn() {
    if (_nativeMessage) _nativeMessage->RecordClick();
    Invoke("DestroyNativeBannerAdMessage", ClickDismissDelay);
}

void AdsManager::DestroyNativeBannerAdMessage() {
    MessageManager::Instance().NativeBannerAdMessage(false);
    DestroyNativeBannerAdMessageBtn();
}

// The flag has to be cleared before the reload 5 seconds later, because ShowNativeAdMessage
// returns at once while it is set.
void AdsManager::DestroyNativeBannerAdMessageBtn() {
    _nativeAdMessageIsShown = false;
    if (AdBtnHomeObject) AdBtnHomeObject->SetActive(false);
    if (AdBtnGameObject) AdBtnGameObject->SetActive(false);
    SetActiveBannerAd(true);
    Invoke("ShowNativeAdMessage", NativeMessageReloadDelay);
}

void AdsManager::ShowNativeAdItem(bool show, bool isShowBigMessage) {
    // Both values are stored before anything else, since the delayed show and the load callback
    // read them later, when the dialog may have closed or changed size.
    _isShowBigMessage = isShowBigMessage;
    _nativeMessageAdNowIsShowing = show;
    if (!show) {
        if (AdItemObject) AdItemObject->SetActive(false);
        SetActiveBannerAd(true);
        return;
    }
    // An advert with displays left is used again after 0.25 seconds; otherwise a new one is loaded
    // and shown when it arrives.
    if (_nativeItemAdIsShown) {
        Invoke("AdItemObjectShow", ItemShowDelay);
        return;
    }
    ShowNativeAd(_nativeItem, _nativeItemAdID, [this] { OnNativeItemLoaded(); });
}

void AdsManager::OnNativeItemLoaded() {
    const platform::NativeAdvert& ad = *_nativeItem;
    if (adHeadlineI) adHeadlineI->SetText(ad.Headline());
    if (adCallToActionI) adCallToActionI->SetText(ad.CallToAction());
    if (adBodyI) adBodyI->SetText(ad.Description());
    if (adIconI) adIconI->SetSprite(ad.Icon());
    // If the dialog closed during the load, the advert stays ready for the next dialog and this
    // load uses up none of its displays.
    _nativeItemAdIsShown = true;
    if (_nativeMessageAdNowIsShowing) AdItemObjectShow();
}

void AdsManager::AdItemObjectShow() {
    if (!AdItemObject) return;
    AdItemObject->SetActive(true);
    SetActiveBannerAd(false);
    engine::Vec2 at = _isShowBigMessage ? ItemPositionLarge : ItemPositionSmall;
    AdItemObject->SetLocalPosition({at.x, at.y, 0});
    // An advert serves three displays. The third raises the count from 2 to 3, which clears the
    // flag and the count but leaves the item on screen, so the next dialog loads a new advert.
    if (++_amountDisplayNativeBannerItem >= ItemDisplays) {
        _nativeItemAdIsShown = false;
        _amountDisplayNativeBannerItem = 0;
    }
}

void AdsManager::NativeBannerAdItemBtn() {
    if (_nativeItem) _nativeItem->RecordClick();
    Invoke("DestroyNativeBannerAdItem", ClickDismissDelay);
}

// A clicked advert is given up early, and the count returns to 0 so that its successor gets all
// three displays.
void AdsManager::DestroyNativeBannerAdItem() {
    _nativeItemAdIsShown = false;
    _amountDisplayNativeBannerItem = 0;
    if (AdItemObject) AdItemObject->SetActive(false);
}
