/*
 * Checks the coin balance from the outside. The balance is decimal text under
 * CoinManager::CoinKey, read afresh by each operation, and a grant with a source object also sends
 * a CoinObject flying to the counter. Tests compare the stored text, the label in Persian digits
 * and the coins still in the air. The money is stored by the time the call returns, while the
 * flight is display that needs frames to pass.
 */
#include "economy/EconomyFixture.h"

#include "economy/CoinObject.h"
#include "engine/Text.h"

namespace economy_test {
namespace {

using Wallet = EconomyFixture;

CoinManager& Coins() { return CoinManager::Instance(); }

// A destroyed child may still be listed, so it is skipped rather than counted as a coin in flight.
// Results follow child order, which lets a test match the first coin to the first grant.
std::vector<CoinObject*> Flying() {
    std::vector<CoinObject*> coins;
    for (const auto& child : CoinObjectManager::Instance().Object().Children()) {
        if (!child->IsDestroyed()) {
            if (auto* c = child->GetComponent<CoinObject>()) coins.push_back(c);
        }
    }
    return coins;
}

TEST_F(Wallet, FirstRunWrites200AndAKeptBalanceIsNotReset) {
    EXPECT_EQ(StoredCoins(), "200");
    EXPECT_EQ(Coins().GetCoinAmount(), 200);
    EXPECT_EQ(Coins().CoinTxt->GetText(), "۲۰۰");
    // A negative balance is still a balance: the restart must not take it for a first run and put
    // 200 back.
    SetCoins(-7);
    Restart();
    EXPECT_EQ(StoredCoins(), "-7");
    EXPECT_EQ(Coins().CoinTxt->GetText(), "-۷");
}

TEST_F(Wallet, CheckAmountCoinHoldsAtExactlyTheBalanceAndRemoveCoinThenLeavesZero) {
    for (int n : {0, 1, 35, 200}) {
        SetCoins(n);
        // For n = 35 a price of 35 is affordable and 36 is not, and paying 35 leaves exactly 0.
        EXPECT_TRUE(Coins().CheckAmountCoin(n)) << n;
        EXPECT_FALSE(Coins().CheckAmountCoin(n + 1)) << n;
        Coins().RemoveCoin(n);
        EXPECT_EQ(StoredCoins(), "0") << n;
        EXPECT_EQ(Coins().CoinTxt->GetText(), "۰") << n;
    }
    // The wallet never refuses: a spender that skips the test drives the balance below zero.
    Coins().RemoveCoin(15);
    EXPECT_EQ(StoredCoins(), "-15");
    EXPECT_FALSE(Coins().CheckAmountCoin(0));
}

TEST_F(Wallet, EveryOperationReadsTheStoreAfresh) {
    // The store is written behind CoinManager's back. A balance cached from 1200 would make the
    // last sum 1205 instead of 10 + 5 = 15.
    SafePlayerPrefs::SetString(CoinManager::CoinKey, "1234");
    EXPECT_EQ(Coins().GetCoinAmount(), 1234);
    Coins().RemoveCoin(34);
    EXPECT_EQ(StoredCoins(), "1200");
    SafePlayerPrefs::SetString(CoinManager::CoinKey, "10");
    Coins().AddCoin(5, nullptr, false);
    EXPECT_EQ(StoredCoins(), "15");
}

TEST_F(Wallet, RemoveCoinMovesNoCoinAndPlaysNothing) {
    Coins().RemoveCoin(30);
    t.Seconds(2);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(CoinObjectManager::Instance().CoinsArrived(), 0u);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(Wallet, AGrantFliesAFlyingCoinThatWaitsGlidesAndSoundsOnArrival) {
    engine::GameObject& from = At("Game/Canvas/GamePanel/LevelCoinObject");
    Coins().AddCoin(20, &from, false);
    EXPECT_EQ(StoredCoins(), "220");
    EXPECT_EQ(Coins().CoinTxt->GetText(), "۲۲۰");
    auto coins = Flying();
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]->txt->GetText(), "+ ۲۰");
    engine::GameObject& coin = coins[0]->Object();
    engine::Vec3 start = coin.LocalPosition();
    engine::Vec3 target = CoinObjectManager::Instance().TargetPos()->LocalPosition();
    float dx = target.x - start.x, dy = target.y - start.y;
    double distance = std::sqrt(dx * dx + dy * dy);
    ASSERT_GT(distance, 30);

    // The coin is still at its start after 0.55 s and has moved for about 0.2 s by 0.8 s, so it
    // waits near 0.6 s before gliding.
    t.Seconds(0.55);
    EXPECT_EQ(coin.LocalPosition().x, start.x);
    EXPECT_EQ(coin.LocalPosition().y, start.y);
    t.Seconds(0.25);
    engine::Vec3 moved = coin.LocalPosition();
    double gone = std::hypot(moved.x - start.x, moved.y - start.y);
    // About 0.2 s of travel at 300 units a second, give or take a frame.
    EXPECT_NEAR(gone, std::min(distance, 60.0), 6.0);
    EXPECT_FALSE(Has(Sounds(), "RewardCoin"));

    t.Seconds(distance / CoinObject::Speed + 0.1);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(CoinObjectManager::Instance().CoinsArrived(), 1u);
    auto sounds = Sounds();
    EXPECT_TRUE(Has(sounds, "Coin"));
    EXPECT_FALSE(Has(sounds, "RewardCoin"));
    EXPECT_TRUE(Has(HapticNames(), "Coin"));
    // Arrival must not pay a second time, as the 20 was added at the grant.
    EXPECT_EQ(StoredCoins(), "220");
}

TEST_F(Wallet, TwoGrantsInOneFrameFlyTwoCoinsAndTheBalanceHasBothAtOnce) {
    Coins().AddCoin(20, &At("Game/Canvas/GamePanel/LevelCoinObject"), true);
    Coins().AddCoin(30, &At("Game/Canvas/Shared"), true);
    EXPECT_EQ(StoredCoins(), "250");
    auto coins = Flying();
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0]->txt->GetText(), "+ ۲۰");
    EXPECT_EQ(coins[1]->txt->GetText(), "+ ۳۰");
    auto sounds = Sounds();
    // The third argument of AddCoin asks for the RewardCoin sound, one for each grant; the flight
    // test above passes false and hears none.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "RewardCoin"), 2);
    t.Seconds(0.7);
    EXPECT_EQ(Flying().size(), 2u);
    EXPECT_EQ(StoredCoins(), "250");
    t.Seconds(3);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(CoinObjectManager::Instance().CoinsArrived(), 2u);
    sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Coin"), 2);
}

TEST_F(Wallet, ABalanceThatIsNotANumberFailsTheOperationAndIsKept) {
    for (const char* bad : {"", "12a", "1.5", " 12", "99999999999"}) {
        SafePlayerPrefs::SetString(CoinManager::CoinKey, bad);
        // Each text breaks the strict whole-number form, the last by exceeding 32 bits. An
        // operation must fail before it writes, so the text stays as it was.
        EXPECT_THROW(Coins().GetCoinAmount(), std::runtime_error) << bad;
        EXPECT_THROW(Coins().AddCoin(5, nullptr, false), std::runtime_error) << bad;
        EXPECT_THROW(Coins().RemoveCoin(5), std::runtime_error) << bad;
        EXPECT_EQ(StoredCoins(), bad);
    }
    EXPECT_TRUE(Flying().empty());
}

TEST_F(Wallet, ASumOutsideTheThirtyTwoBitRangeIsRefusedNotWrapped) {
    SetCoins(2147483600);
    // 2147483600 + 100 passes the limit of 2147483647 by 53, while + 47 lands exactly on it and is
    // accepted.
    EXPECT_THROW(Coins().AddCoin(100, nullptr, false), std::overflow_error);
    EXPECT_EQ(StoredCoins(), "2147483600");
    Coins().AddCoin(47, nullptr, false);
    EXPECT_EQ(StoredCoins(), "2147483647");
}

TEST_F(Wallet, AWinsCoinsHintsAndProgressReachDiskInOneSave) {
    Start(LevelType::Words, 1);
    std::vector<InputButton*> buttons = TrueButtons();
    ASSERT_GE(buttons.size(), 2u);
    // All buttons but the last are pressed in a frame of their own, so the counts taken next cover
    // only the winning frame.
    for (std::size_t i = 0; i + 1 < buttons.size(); ++i) t.engine.QueuePress(buttons[i]->Btn->Path());
    t.Frames(1);
    const auto before = t.engine.Prefs().Status();

    // The last letter wins: the frame's writes (hints forgotten, coins, progress) go to disk together.
    t.engine.QueuePress(buttons.back()->Btn->Path());
    t.Frames(1);
    const auto after = t.engine.Prefs().Status();
    EXPECT_GE(after.requests - before.requests, 3u);
    EXPECT_EQ(after.saves - before.saves, 1u);
    engine::Log quiet;
    quiet.SetSink(nullptr);
    // A second store object reads the file itself, so equality with the live entries shows that
    // nothing waits only in memory.
    const engine::PlayerPrefs disk(t.engine.Prefs().File(), quiet);
    EXPECT_EQ(disk.Entries(), t.engine.Prefs().Entries());
    EXPECT_EQ(StoredCoins(), "205");
    EXPECT_EQ(Frontier(LevelType::Words), 2);
}

TEST_F(Wallet, AGrantSurvivesAnImmediateRestart) {
    Coins().AddCoin(20, nullptr, true);
    Restart();
    EXPECT_EQ(Coins().GetCoinAmount(), 220);
    EXPECT_EQ(Coins().CoinTxt->GetText(), "۲۲۰");
}

} // namespace
} // namespace economy_test
