/*
 * Drives the game's adverts against a scripted network and checks when each kind may be shown,
 * what it pays and what gets counted. A case marks a placement as loaded, presses an advert
 * button, lets the script report a close or a click, runs a frame and reads the result from
 * dialogs, coins or preferences. Gate and renewal times count from the start of the scene, so
 * cases move the clock with AdvanceTo, and table cases begin each row with RestartGame. The lists
 * of shown and prepared adverts keep growing until a case clears them.
 */
#include <gtest/gtest.h>

#include "economy/WheelOfFortuneManager.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "monetisation/AdvertFixture.h"

namespace {

using monetisation_test::AdvertFixture;
using M = MessageManager::Message;

struct AdsManagerTest : AdvertFixture {};

// The two lists differ in form: a prepared entry has the kind before the placement id, a shown
// entry is the id alone. The value must match the whole entry.
int Count(const std::vector<std::string>& list, const std::string& value) {
    return static_cast<int>(std::count(list.begin(), list.end(), value));
}

TEST_F(AdsManagerTest, StartConfiguresTheNetworkOnceAndAsksForARewardedAdvert) {
    ASSERT_EQ(sdk.configured.size(), 1u);
    EXPECT_EQ(sdk.configured[0], Setting("AdAppId"));
    EXPECT_EQ(sdk.listeners.size(), 1u);
    // Only the rewarded advert is prepared at start; an interstitial is first asked for when an
    // open gate finds none.
    EXPECT_EQ(sdk.prepared, std::vector<std::string>{"rewarded " + Rewarded()});
    EXPECT_EQ(Stored(AdsManager::RewardBasedAdKey), "0");
    EXPECT_EQ(sdk.banners.size(), 1u);
    ASSERT_EQ(sdk.natives.size(), 1u) << "the native advert message loads at start";
    EXPECT_EQ(sdk.natives[0]->placement, Setting("AdNativeId"));
}

TEST_F(AdsManagerTest, InterstitialGateOpensAfterFortySecondsAndRestsSixtyAfterEachShow) {
    struct Case {
        double firstAt;
        bool firstShown;
        double secondAfter; // seconds after the first show; 0 for none
        bool secondShown;
    };
    // The rest is measured from the show, not from the start: after a show at 40.0 the gate is
    // still shut at 99.9 and open at 100.0.
    const Case cases[] = {
        {39.9, false, 0, false},
        {40.0, true, 59.9, false},
        {40.0, true, 60.0, true},
    };
    for (const Case& c : cases) {
        RestartGame();
        sdk.shown.clear();
        sdk.SetLoaded(Interstitial(), true);
        AdvanceTo(c.firstAt);
        Ads().ShowInterstitial();
        EXPECT_EQ(Count(sdk.shown, Interstitial()), c.firstShown ? 1 : 0) << "at " << c.firstAt;
        if (c.secondAfter == 0) continue;
        // Loaded again, so that a refused second show can only come from the gate and not from a
        // missing advert.
        sdk.SetLoaded(Interstitial(), true);
        AdvanceTo(c.firstAt + c.secondAfter);
        Ads().ShowInterstitial();
        EXPECT_EQ(Count(sdk.shown, Interstitial()), c.secondShown ? 2 : 1) << c.secondAfter << " s after the first";
    }
}

TEST_F(AdsManagerTest, AnOpenGateThatFindsNoInterstitialOnlyAsksForOneAndStaysOpen) {
    AdvanceTo(40);
    Ads().ShowInterstitial();
    EXPECT_TRUE(sdk.shown.empty());
    EXPECT_EQ(Count(sdk.prepared, "interstitial " + Interstitial()), 1);
    // Only a real show starts the rest, so the second attempt works without moving the clock.
    EXPECT_TRUE(Ads().CanRequestInterstitial());
    sdk.SetLoaded(Interstitial(), true);
    Ads().ShowInterstitial();
    EXPECT_EQ(Count(sdk.shown, Interstitial()), 1);
    EXPECT_FALSE(Ads().CanRequestInterstitial());
}

TEST_F(AdsManagerTest, ARewardedCoinAdvertPaysOnceOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        bool loaded;
        std::vector<bool> reports; // what the network reports on close, in order
        int coins;
    };
    // A paid row adds 20 coins and raises both counters by one, however often the close is
    // reported. With nothing loaded, even a report of a full watch pays nothing, and the press
    // only asks for an advert.
    const Case cases[] = {
        {"watched, reported once", true, {true}, 20},
        {"watched, reported twice", true, {true, true}, 20},
        {"closed early", true, {false}, 0},
        {"closed early, then a late report of the same advert", true, {false, false}, 0},
        {"none loaded", false, {true}, 0},
    };
    for (const Case& c : cases) {
        RestartGame();
        SetCoins(100);
        // Stored values outlive a restart of the game, so each row has to set the coins and both
        // counters back itself.
        SafePlayerPrefs::SetString(RestrictAdsManager::AdAmountKey, "0");
        SafePlayerPrefs::SetString(AdsManager::RewardBasedAdKey, "0");
        sdk.shown.clear();
        sdk.prepared.clear();
        sdk.SetLoaded(Rewarded(), c.loaded);
        Ads().ShowAdCoinFreeCoin();
        for (bool earned : c.reports) sdk.CloseRewarded(Rewarded(), earned);
        t.Frames(1);
        bool paid = c.coins > 0;
        EXPECT_EQ(StoredCoins(), std::to_string(100 + c.coins)) << c.name;
        EXPECT_EQ(Stored(RestrictAdsManager::AdAmountKey), paid ? "1" : "0") << c.name;
        EXPECT_EQ(Stored(AdsManager::RewardBasedAdKey), paid ? "1" : "0") << c.name;
        EXPECT_EQ(Count(sdk.shown, Rewarded()), c.loaded ? 1 : 0) << c.name;
        EXPECT_EQ(Count(sdk.prepared, "rewarded " + Rewarded()), c.loaded ? 0 : 1) << c.name;
    }
}

TEST_F(AdsManagerTest, CoinAdvertsFlyFromTheirDialogAndTheAdvertCoinDialogCloses) {
    for (int position = 0; position < 3; ++position) {
        // Keeps the adverts of earlier rounds from using up the quota.
        SafePlayerPrefs::SetString(RestrictAdsManager::AdAmountKey, "0");
        Messages().AdCoinMessage(true);
        t.Frames(1);
        sdk.SetLoaded(Rewarded(), true);
        // The order must match addCoinPos, because the same index picks the button and the place
        // its coins should fly from.
        void (AdsManager::*buttons[])() = {&AdsManager::ShowAdCoinWin, &AdsManager::ShowAdCoinFreeCoin,
                                           &AdsManager::ShowAdCoinMessage};
        (Ads().*buttons[position])();
        sdk.CloseRewarded(Rewarded(), true);
        t.Frames(1);
        auto* flying = Scene().FindFirst<CoinObjectManager>();
        ASSERT_NE(flying, nullptr);
        std::vector<CoinObject*> coins;
        flying->Object().GetComponentsInChildren(coins);
        ASSERT_FALSE(coins.empty()) << position;
        auto from = Ads().addCoinPos[static_cast<std::size_t>(position)]->WorldPosition();
        auto at = coins.back()->Object().WorldPosition();
        EXPECT_NEAR(at.x, from.x, 1) << position;
        EXPECT_NEAR(at.y, from.y, 1) << position;
        EXPECT_TRUE(Has(Sounds(), "RewardCoin"));
        // Only the third button belongs to the advert coin dialog, so only that one closes it.
        EXPECT_EQ(Messages().IsClosing(M::AdCoin), position == 2) << position;
        // FindFirst could otherwise return coins left over from this round, which started from
        // another place.
        t.Seconds(3);
    }
}

TEST_F(AdsManagerTest, CoinAndAnswerAdvertsAskForANetworkAndTheQuotaFirst) {
    sdk.SetLoaded(Rewarded(), true);
    // The advert is loaded, so the missing network is the only reason why nothing is shown.
    network.SetReachable(false);
    Ads().ShowAdCoinWin();
    Ads().ShowAdWheelOfFortune();
    t.Frames(1);
    EXPECT_TRUE(Open(M::Internet));
    EXPECT_TRUE(sdk.shown.empty()) << "nothing is shown without a network";

    network.SetReachable(true);
    // Fills the coin quota with real watches; after that both coin buttons are refused while the
    // wheel still gets its advert.
    for (int i = 0; i < RestrictAdsManager::adMaxAmount; ++i) WatchCoinAdvert();
    ASSERT_FALSE(Quota().CanWatchAd());
    sdk.shown.clear();
    sdk.SetLoaded(Rewarded(), true);
    Ads().ShowAdCoinWin();
    Ads().ShowAdCoinMessage();
    EXPECT_TRUE(sdk.shown.empty()) << "a locked quota shows nothing";
    Ads().ShowAdWheelOfFortune();
    EXPECT_EQ(sdk.shown.size(), 1u) << "the wheel advert has no quota";
}

TEST_F(AdsManagerTest, TheShowAnswerAdvertRevealsTheAnswerAndRestsADayOnTheFrontierOnly) {
    SetFrontier(LevelType::Words, 3);
    // Level 2 lies below the frontier of 3, so the answer appears without an advert and the answer
    // quota stays open.
    Start(LevelType::Words, 2);
    Ads().ShowAdShowAnswer();
    t.Frames(1);
    for (Answer* cell : Cells()) EXPECT_TRUE(cell->IsTrue()) << "a replayed level shows its answer for free";
    EXPECT_TRUE(sdk.shown.empty());
    EXPECT_TRUE(Quota().CanWatchAd2());

    Start(LevelType::Words, 3);
    sdk.SetLoaded(Rewarded(), true);
    Ads().ShowAdShowAnswer();
    // On the frontier the press only starts the advert; the cells are filled after the network
    // reports a full watch.
    for (Answer* cell : Cells()) EXPECT_FALSE(cell->IsTrue()) << "nothing before the advert has paid";
    sdk.CloseRewarded(Rewarded(), true);
    t.Frames(1);
    for (Answer* cell : Cells()) EXPECT_TRUE(cell->IsTrue());
    EXPECT_FALSE(Quota().CanWatchAd2());
    EXPECT_EQ(Stored(AdsManager::RewardBasedAdKey), "1");
    // The two quotas are separate: this advert closes the one behind CanWatchAd2 and raises the
    // total of rewarded adverts, but leaves the coin amount at 0.
    EXPECT_EQ(Stored(RestrictAdsManager::AdAmountKey), "0") << "the answer advert uses no coin quota";
}

TEST_F(AdsManagerTest, TheWheelAdvertOffersAnotherTurnAndIsCounted) {
    Messages().WheelOfFortuneAdMessage(true);
    t.Frames(1);
    sdk.SetLoaded(Rewarded(), true);
    Ads().ShowAdWheelOfFortune();
    sdk.CloseRewarded(Rewarded(), true);
    t.Frames(2);
    EXPECT_TRUE(Open(M::WheelOfFortune));
    EXPECT_TRUE(Messages().IsClosing(M::WheelOfFortuneAd));
    EXPECT_TRUE(WheelOfFortuneManager::Instance().TurnButton->ActiveSelf());
    // The wheel advert has no quota but still counts towards the total of rewarded adverts.
    EXPECT_EQ(Ads().GetRewardAdAmount(), 1);
}

TEST_F(AdsManagerTest, RewardsOfOtherCallersAreNotCounted) {
    int paid = 0;
    sdk.SetLoaded(Rewarded(), true);
    // A direct caller gets its callback once despite two close reports. The total is raised for
    // the game's own buttons, not here.
    Ads().ShowRewarded([&paid] { ++paid; });
    sdk.CloseRewarded(Rewarded(), true);
    sdk.CloseRewarded(Rewarded(), true);
    t.Frames(1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Ads().GetRewardAdAmount(), 0);
}

TEST_F(AdsManagerTest, TheBannerIsRenewedEverySeventySecondsAndShowsWhenItLoads) {
    ASSERT_EQ(sdk.banners.size(), 1u);
    EXPECT_EQ(sdk.banners[0]->placement, Setting("AdBannerId"));
    EXPECT_FALSE(Ads().BannerIsShown());
    sdk.FinishBannerLoads();
    t.Frames(1);
    EXPECT_TRUE(sdk.banners[0]->shown);
    // Hides the first banner on purpose, to show below that its renewal does not inherit the
    // hidden state.
    Ads().SetActiveBannerAd(false);
    EXPECT_FALSE(sdk.banners[0]->shown);

    AdvanceTo(69.9);
    EXPECT_EQ(sdk.banners.size(), 1u);
    // Just past 70 s the old banner is destroyed and a new one is requested. The next check at
    // 140.05 is a full 70 s after that.
    AdvanceTo(70.05);
    ASSERT_EQ(sdk.banners.size(), 2u);
    EXPECT_TRUE(sdk.banners[0]->destroyed);
    sdk.FinishBannerLoads();
    t.Frames(1);
    EXPECT_TRUE(sdk.banners[1]->shown) << "a renewed banner shows even when the last one was hidden";
    AdvanceTo(140.05);
    EXPECT_EQ(sdk.banners.size(), 3u) << "renewed whether or not it loaded";
}

TEST_F(AdsManagerTest, TheNativeMessageFillsItsDialogAndComesBackAfterADismissal) {
    sdk.FinishNativeLoads("Marzel", "Emojis/1f5fa-fe0f");
    t.Frames(1);
    EXPECT_TRUE(Ads().NativeAdMessageIsShown());
    EXPECT_TRUE(Ads().AdBtnHomeObject->ActiveSelf());
    EXPECT_EQ(Ads().adHeadlineM->GetText(), "Marzel");
    EXPECT_EQ(Ads().adIconM2->sprite, "Emojis/1f5fa-fe0f");
    // Asking again while a native message is up must not start another load.
    Ads().ShowNativeAdMessage();
    EXPECT_EQ(sdk.natives.size(), 1u) << "no second load while one is up";

    Messages().NativeBannerAdMessage(true);
    t.Frames(1);
    Ads().NativeBannerAdMessageBtn();
    EXPECT_EQ(sdk.natives[0]->clicks, 1);
    t.Seconds(0.5);
    EXPECT_TRUE(Messages().IsClosing(M::NativeBannerAd));
    EXPECT_FALSE(Ads().AdBtnHomeObject->ActiveSelf());
    // With the 0.5 s above this makes 5.4 s since the click without a new load, and the next step
    // reaches 5.6 s. The 5 s wait therefore starts about half a second after the click, when the
    // message is dismissed, and not at the click itself.
    t.Seconds(4.9);
    EXPECT_EQ(sdk.natives.size(), 1u);
    t.Seconds(0.2);
    EXPECT_EQ(sdk.natives.size(), 2u) << "the next native message loads 5 s after the dismissal";
}

TEST_F(AdsManagerTest, TheNativeItemSitsInLargeAndSmallDialogsAndIsDroppedAfterThreeDisplaysOrAClick) {
    sdk.FinishBannerLoads();
    t.Frames(1);
    Ads().ShowNativeAdItem(true, true);
    // Entry 0 is the message requested at start, so the item is entry 1 and its replacement
    // further down is entry 2.
    ASSERT_EQ(sdk.natives.size(), 2u);
    EXPECT_EQ(sdk.natives[1]->placement, Setting("AdNativeItemId"));
    sdk.FinishNativeLoads();
    t.Frames(1);
    engine::GameObject& item = *Ads().AdItemObject;
    EXPECT_TRUE(item.ActiveSelf());
    EXPECT_FLOAT_EQ(item.Rect().anchoredPosition.y, Ads().ItemPositionLarge.y);
    EXPECT_FALSE(sdk.banners[0]->shown) << "the banner makes way for the item";
    // Hiding the item gives the banner its place back. This was the first of the three displays.
    Ads().ShowNativeAdItem(false, true);
    EXPECT_FALSE(item.ActiveSelf());
    EXPECT_TRUE(sdk.banners[0]->shown);

    // Starts at 2 because the large dialog above was the first display. These two use the small
    // position, so the count runs across both dialog sizes.
    for (int display = 2; display <= 3; ++display) {
        Ads().ShowNativeAdItem(true, false);
        t.Seconds(0.3);
        EXPECT_TRUE(item.ActiveSelf()) << display;
        EXPECT_FLOAT_EQ(item.Rect().anchoredPosition.y, Ads().ItemPositionSmall.y);
        Ads().ShowNativeAdItem(false, false);
    }
    EXPECT_FALSE(Ads().NativeItemAdIsShown()) << "dropped after its third display";
    // The used item is not shown again; this call only requests a new one, which appears once its
    // load finishes.
    Ads().ShowNativeAdItem(true, false);
    EXPECT_EQ(sdk.natives.size(), 3u) << "the next dialog loads a fresh one";
    sdk.FinishNativeLoads();
    t.Frames(1);
    Ads().NativeBannerAdItemBtn();
    EXPECT_EQ(sdk.natives[2]->clicks, 1);
    t.Seconds(0.5);
    EXPECT_FALSE(item.ActiveSelf());
    EXPECT_FALSE(Ads().NativeItemAdIsShown());
}

TEST_F(AdsManagerTest, AWinPastTenLevelsAsksForAnInterstitial) {
    struct Case {
        int frontier;
        bool asked;
    };
    // The gate is open at 40 s and an advert is loaded, so the level count alone decides: winning
    // level 10 asks for nothing, winning level 11 does.
    for (Case c : {Case{10, false}, Case{11, true}}) {
        RestartGame();
        SetFrontier(LevelType::Words, c.frontier);
        AdvanceTo(40);
        sdk.shown.clear();
        sdk.SetLoaded(Interstitial(), true);
        Start(LevelType::Words, c.frontier);
        Solve();
        t.Frames(1);
        EXPECT_EQ(Count(sdk.shown, Interstitial()), c.asked ? 1 : 0) << "win of level " << c.frontier;
    }
}

} // namespace

namespace {

TEST_F(AdsManagerTest, ClosingTheStoreOffersCoinsForAnAdvertOnlyWhileTheQuotaAllows) {
    // The open quota has to come first, since both rounds share one run and the watches of the
    // second round use the quota up.
    for (bool locked : {false, true}) {
        if (locked) {
            for (int i = 0; i < RestrictAdsManager::adMaxAmount; ++i) WatchCoinAdvert();
        }
        Messages().StoreMessage(true);
        t.Frames(1);
        Messages().StoreMessage(false);
        t.Frames(1);
        EXPECT_EQ(Open(M::AdCoin), !locked) << (locked ? "locked" : "open");
        // Closes the offer from the open round, so that the locked round cannot find it still
        // showing.
        Messages().AdCoinMessage(false);
        t.Seconds(0.3);
    }
}

} // namespace
