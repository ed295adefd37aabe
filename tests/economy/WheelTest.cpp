/*
 * Checks the wheel from its easing curve and payout table up to whole turns and the messages that
 * follow them. TurnWheelBtn starts a turn, engine time carries it for four seconds, and the stop
 * pays CoinManager and stores the local time. The change of message comes about a second after the
 * payout, so tests step past the stop and past that second separately.
 */
#include "economy/EconomyFixture.h"

#include <cmath>
#include <map>

#include "economy/DailyReward.h"
#include "engine/Button.h"

namespace economy_test {
namespace {

using Wheel = EconomyFixture;

WheelOfFortuneManager& TheWheel() { return WheelOfFortuneManager::Instance(); }

TEST(WheelTable, EaseStartsAndStopsSmoothlyAndTheSectorsPayTheTable) {
    EXPECT_FLOAT_EQ(WheelOfFortuneManager::Ease(0), 0);
    EXPECT_FLOAT_EQ(WheelOfFortuneManager::Ease(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(WheelOfFortuneManager::Ease(1), 1);
    // Progress past the end is clamped, so a frame that overshoots the turn cannot carry the wheel
    // beyond its final angle.
    EXPECT_FLOAT_EQ(WheelOfFortuneManager::Ease(1.5f), 1);
    float last = 0;
    for (int i = 1; i <= 100; ++i) {
        float e = WheelOfFortuneManager::Ease(i / 100.0f);
        EXPECT_GE(e, last);
        last = e;
    }
    // Slow at both ends: the first and last hundredth cover far less than a hundredth of the way.
    EXPECT_LT(WheelOfFortuneManager::Ease(0.01f), 0.0001f);
    EXPECT_GT(WheelOfFortuneManager::Ease(0.99f), 0.9999f);
    std::map<int, int> pays;
    // Sector centres lie 36 degrees apart from 18 on, and opposite sectors pay alike: 18 and 18 +
    // 180 = 198 both give 50. Each amount thus owns two of the ten sectors.
    for (int angle : WheelOfFortuneManager::sectorsAngles) pays[angle] = WheelOfFortuneManager::CoinsForAngle(angle);
    EXPECT_EQ(pays, (std::map<int, int>{{18, 50},
                                        {198, 50},
                                        {54, 30},
                                        {234, 30},
                                        {90, 20},
                                        {270, 20},
                                        {126, 25},
                                        {306, 25},
                                        {162, 40},
                                        {342, 40}}));
    // Only exact centres pay, and only as positive angles: one degree off, or -18, gives 0.
    for (int other : {0, 17, 19, 36, 360, -18}) EXPECT_EQ(WheelOfFortuneManager::CoinsForAngle(other), 0) << other;
}

TEST_F(Wheel, ATurnAlwaysLastsFourSecondsAndStopsOnASectorCentreThatPaysIt) {
    for (int turn = 0; turn < 12; ++turn) {
        int before = CoinManager::Instance().GetCoinAmount();
        TheWheel().TurnWheelBtn();
        EXPECT_FALSE(TheWheel().TurnButton->ActiveSelf());
        EXPECT_FALSE(TheWheel().CloseButton->interactable);
        t.Seconds(3.95);
        EXPECT_TRUE(TheWheel().IsStarted()) << turn;
        EXPECT_EQ(CoinManager::Instance().GetCoinAmount(), before) << turn;
        t.Seconds(0.1);
        ASSERT_FALSE(TheWheel().IsStarted()) << turn;
        float angle = TheWheel().Angle();
        EXPECT_FLOAT_EQ(angle, TheWheel().FinalAngle());
        // The wheel turns through negative angles while the table uses positive ones, hence the
        // sign change. A stop at -1998 is five full turns and -198, so the centre is 198, (198 -
        // 18) / 36 is whole, and the payout is 50.
        int centre = -static_cast<int>(TheWheel().StartAngle());
        EXPECT_FLOAT_EQ(std::fmod(angle, 360.0f), -static_cast<float>(centre));
        EXPECT_EQ((centre - 18) % 36, 0) << centre;
        EXPECT_LT(angle, -1800.0f);
        int paid = WheelOfFortuneManager::CoinsForAngle(centre);
        EXPECT_EQ(TheWheel().LastPayout(), paid);
        EXPECT_EQ(CoinManager::Instance().GetCoinAmount(), before + paid);
        EXPECT_TRUE(TheWheel().CloseButton->interactable);
        // Lets the step that follows a payout by a second run before the next turn begins.
        t.Seconds(1.1);
    }
}

TEST_F(Wheel, PayoutsComeUpAboutOneTimeInFiveEach) {
    std::map<int, int> counts;
    constexpr int Turns = 2000;
    for (int i = 0; i < Turns; ++i) {
        TheWheel().TurnWheelBtn();
        // One frame longer than the turn finishes it at once, which keeps two thousand turns
        // cheap.
        t.engine.Frame(4.01);
        ASSERT_FALSE(TheWheel().IsStarted());
        ++counts[TheWheel().LastPayout()];
    }
    // Must come before the lookups below, because operator[] would add a missing amount with a
    // count of zero.
    ASSERT_EQ(counts.size(), 5u);
    double chi2 = 0;
    for (int amount : {50, 30, 20, 25, 40}) {
        double expected = Turns / 5.0;
        // With 400 expected of each amount, a count of 420 adds 20 * 20 / 400 = 1 to the sum.
        double d = counts[amount] - expected;
        chi2 += d * d / expected;
    }
    // Four degrees of freedom: 18.47 is the one-in-a-thousand bound of a fair wheel.
    EXPECT_LT(chi2, 18.47) << "50:" << counts[50] << " 30:" << counts[30] << " 20:" << counts[20]
                           << " 25:" << counts[25] << " 40:" << counts[40];
}

TEST_F(Wheel, TheFirstPayoutOffersAnAdvertTurnAndLaterPayoutsCloseTheWheel) {
    MessageManager::Instance().WheelOfFortuneMessage(true);
    t.Frames(1);
    TheWheel().TurnWheelBtn();
    t.Seconds(4.05);
    EXPECT_TRUE(Open(MessageManager::Message::WheelOfFortune));
    EXPECT_FALSE(Open(MessageManager::Message::WheelOfFortuneAd));
    t.Seconds(1);
    EXPECT_TRUE(Open(MessageManager::Message::WheelOfFortuneAd));
    EXPECT_TRUE(TheWheel().ShowOne());

    // The advert's reward: the wheel again, ready for a turn.
    TheWheel().CanTurnAgain();
    t.Seconds(0.3);
    EXPECT_TRUE(Open(MessageManager::Message::WheelOfFortune));
    EXPECT_FALSE(Open(MessageManager::Message::WheelOfFortuneAd));
    EXPECT_TRUE(TheWheel().TurnButton->ActiveSelf());
    // Closing stays blocked between the reward and the extra turn.
    EXPECT_FALSE(TheWheel().CloseButton->interactable);
    TheWheel().TurnWheelBtn();
    // Four seconds of turning, one until the messages change, and 0.3 s of slack.
    t.Seconds(5.3);
    EXPECT_FALSE(Open(MessageManager::Message::WheelOfFortune));
    EXPECT_FALSE(Open(MessageManager::Message::WheelOfFortuneAd));
}

TEST_F(Wheel, APayoutStoresItsLocalTime) {
    TheWheel().TurnWheelBtn();
    t.Seconds(4.05);
    auto stored = DailyReward::ParseTime(SafePlayerPrefs::GetString(DailyReward::DailyRewardKey));
    ASSERT_TRUE(stored.has_value());
    // Measured against local time: a stamp in UTC would be off by the zone offset wherever that is
    // not zero.
    double since = t.engine.GetClock().LocalNow().SecondsSince(*stored);
    EXPECT_GE(since, 0);
    EXPECT_LT(since, 1);
}

} // namespace
} // namespace economy_test
