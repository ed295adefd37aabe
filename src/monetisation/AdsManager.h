#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Step.h"
#include "engine/Vec2.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace platform {
class AdvertSdk;
class BannerAdvert;
class NativeAdvert;
} // namespace platform

// The game's one client of the advertising network: rewarded adverts that pay once when watched to the end
// (coins, the whole answer, another wheel turn, and whatever the timed mode asks for), interstitials at most
// one a minute and never in the first 40 seconds, a banner renewed every 70 seconds, and two native adverts the
// game draws itself (a message behind the advert buttons and an item inside dialogs). It counts the rewarded
// adverts watched and asks the quota before offering the limited ones.
class AdsManager : public engine::Component {
public:
    static constexpr int CoinReward = 20;
    static constexpr double InterstitialStartDelay = 40;
    static constexpr double _waitRequestInterstitialTime = 60;
    static constexpr double _waitRequestBannerTime = 70;
    static constexpr double ClickDismissDelay = 0.5;
    static constexpr double NativeMessageReloadDelay = 5;
    static constexpr double ItemShowDelay = 0.25;
    static constexpr int ItemDisplays = 3;
    static constexpr const char* RewardBasedAdKey = "RewardBasedAd";

    // Scene: where the coins of a coin advert fly from (0 the win dialog, 1 the free-coin dialog, 2 the
    // advert-coin dialog), the native message's texts and pictures and its two buttons, the native item and its
    // places in a large and a small dialog.
    std::vector<engine::GameObject*> addCoinPos;
    engine::Text* adHeadlineM = nullptr;
    engine::Text* adCallToActionM = nullptr;
    engine::Text* adBodyM = nullptr;
    engine::Image* adImageM = nullptr;
    engine::Image* adIconM = nullptr;
    engine::Image* adIconM2 = nullptr;
    engine::Image* adIconM3 = nullptr;
    engine::Text* adHeadlineI = nullptr;
    engine::Text* adCallToActionI = nullptr;
    engine::Text* adBodyI = nullptr;
    engine::Image* adIconI = nullptr;
    engine::GameObject* AdBtnHomeObject = nullptr;
    engine::GameObject* AdBtnGameObject = nullptr;
    engine::GameObject* AdItemObject = nullptr;
    engine::Vec2 ItemPositionLarge{0, -190};
    engine::Vec2 ItemPositionSmall{0, -145};
    // What the show-answer advert pays: the hints reveal the whole answer (they sit beside the adverts, so the
    // scene fills this in).
    engine::Step<void()> ShowLevelAnswer{"ShowLevelAnswer"};

    static AdsManager& Instance();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows a rewarded advert and runs adReward once if it is watched to the end. With none loaded, one is
    // asked for and nothing else happens: the caller's button simply does nothing this time.
    void ShowRewarded(std::function<void()> adReward);
    // Shows an interstitial when the gate is open and one is loaded; otherwise asks for one when none is.
    void ShowInterstitial();
    void ShowAdCoinWin();
    void ShowAdCoinFreeCoin();
    void ShowAdCoinMessage();
    void ShowAdShowAnswer();
    void ShowAdWheelOfFortune();
    void ShowBannerAd();
    void SetActiveBannerAd(bool value);
    void ShowNativeAdMessage();
    void NativeBannerAdMessageBtn();
    void DestroyNativeBannerAdMessageBtn();
    void ShowNativeAdItem(bool show, bool isShowBigMessage);
    void NativeBannerAdItemBtn();
    // The stored count of rewarded adverts watched through the game's own advert buttons.
    int GetRewardAdAmount() const;

    // What the driver's state reports.
    bool CanRequestInterstitial() const { return _CanRequestInterstitial; }
    bool BannerIsShown() const { return _bannerIsShown; }
    bool BannerVisible() const { return _bannerIsShown && bannerVisible_; }
    bool NativeAdMessageIsShown() const { return _nativeAdMessageIsShown; }
    bool NativeItemAdIsShown() const { return _nativeItemAdIsShown; }
    int AmountDisplayNativeBannerItem() const { return _amountDisplayNativeBannerItem; }
    bool RewardedLoaded() const;
    bool InterstitialLoaded() const;
    // A rewarded advert is on screen and has not paid yet.
    bool RewardedPending() const { return rewardedOpen_; }
    int BannersMade() const { return bannersMade_; }

private:
    platform::AdvertSdk& Sdk() const;
    void InitializeAds();
    void SetupListener();
    void OnRewardedClosed(const std::string& placement, bool earned);
    void ShowAdCoin(int position);
    bool NetworkOrNotice();
    void RewardCoin(int position);
    void AddRewardAdAmount();
    void CanRequestInterstitialTrue();
    engine::Routine BannerRoutine();
    void ShowNativeAd(std::shared_ptr<platform::NativeAdvert>& nativeAd, const std::string& adID,
                      std::function<void()> OnNativeAdLoaded);
    void OnNativeMessageLoaded();
    void OnNativeItemLoaded();
    void AdItemObjectShow();
    void DestroyNativeBannerAdMessage();
    void DestroyNativeBannerAdItem();
    // Wraps a callback of the network so that it does nothing once this component is gone.
    std::function<void()> WhileAlive(std::function<void()> f) const;

    std::string _appId;
    std::string _rewardedAdID;
    std::string _interstitialAdID;
    std::string _bannerAdID;
    std::string _nativeMessageAdID;
    std::string _nativeItemAdID;

    std::shared_ptr<platform::BannerAdvert> _bannerAd;
    bool _bannerIsShown = false;
    bool bannerVisible_ = false;
    std::shared_ptr<platform::NativeAdvert> _nativeMessage;
    std::shared_ptr<platform::NativeAdvert> _nativeItem;
    bool _nativeAdMessageIsShown = false;
    bool _nativeItemAdIsShown = false;
    bool _nativeMessageAdNowIsShowing = false;
    bool _isShowBigMessage = false;
    int _amountDisplayNativeBannerItem = 0;
    bool _CanRequestInterstitial = false;
    bool _listener = false;
    std::function<void()> _adReward;
    bool _rewarded = false;
    bool rewardedOpen_ = false;
    int bannersMade_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
