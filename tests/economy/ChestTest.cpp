/*
 * Plays Words levels to a win and checks what the chest's progress bar and panel do afterwards. A
 * test first stores the frontier, the highest level reached, then starts and solves a level.
 * Stepping the engine's clock makes the bar's animation and the panel's closing happen. The stored
 * coin total shows what the win and the chest have paid.
 */
#include "economy/EconomyFixture.h"

#include "engine/Image.h"
#include "engine/Text.h"

namespace economy_test {
namespace {

using Chest = EconomyFixture;

ChestManager& TheChest() { return ChestManager::Instance(); }

// A season is 25 levels, so 37 lies in the one from 26 to 50. Before the win 36 levels are done,
// 11 of them in this season; the win makes it 12.
TEST_F(Chest, WinningLevel37FillsTheBarFrom11To12OfASeasonAndGivesNoChest) {
    SetFrontier(LevelType::Words, 37);
    Start(LevelType::Words, 37);
    Solve();
    EXPECT_EQ(Frontier(LevelType::Words), 38);
    ChestManager& chest = TheChest();
    EXPECT_TRUE(chest.BarObject->ActiveSelf());
    // The text shows the new count at once, while the bar's value is still climbing towards it.
    EXPECT_EQ(chest.Txt->GetText(), "۱۲ / ۲۵");
    // The routine has taken its first step in the call: from 11 of 25, by tenths.
    EXPECT_NEAR(chest.Value(), 11.1f, 1e-4);
    EXPECT_NEAR(chest.BarValue->fillAmount, 11.1f / 25, 1e-4);
    t.Seconds(0.25);
    EXPECT_GT(chest.Value(), 11.3f);
    EXPECT_LT(chest.Value(), 12.0f);
    t.Seconds(0.5);
    EXPECT_NEAR(chest.Value(), 12.0f, 0.11f);
    EXPECT_NEAR(chest.BarValue->fillAmount, 12.0f / 25, 0.005f);
    EXPECT_FALSE(chest.ChestPanel->ActiveSelf());
}

TEST_F(Chest, WinningLevel50BringsTheClosedChestThatPays20AndLeaves3SecondsLater) {
    SetFrontier(LevelType::Words, 50);
    Start(LevelType::Words, 50);
    SetCoins(100);
    Solve();
    ChestManager& chest = TheChest();
    EXPECT_EQ(chest.Txt->GetText(), "۲۵ / ۲۵");
    EXPECT_TRUE(chest.ChestPanel->ActiveSelf());
    EXPECT_TRUE(chest.CloseChestObject->ActiveSelf());
    EXPECT_FALSE(chest.OpenChestObject->ActiveSelf());
    // Long enough for the bar to fill and the win's own coins to land, so the 5 coins for the win
    // (100 to 105) are settled before the chest is opened.
    t.Seconds(2);
    EXPECT_NEAR(chest.BarValue->fillAmount, 1.0f, 1e-4);
    EXPECT_EQ(CoinObjectManager::Instance().CoinsInTheAir(), 0u);
    EXPECT_EQ(StoredCoins(), "105");
    // Empties the sound record, so that the sounds checked below come from pressing the chest.
    Sounds();

    auto* button = chest.CloseChestObject->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->label, "ChestManager.OpenChest");
    button->Press();
    EXPECT_EQ(StoredCoins(), "125");
    EXPECT_FALSE(chest.CloseChestObject->ActiveSelf());
    EXPECT_TRUE(chest.OpenChestObject->ActiveSelf());
    auto sounds = Sounds();
    EXPECT_TRUE(Has(sounds, "OpenChest"));
    EXPECT_TRUE(Has(sounds, "RewardCoin"));
    // The 20 coins are already stored while the coin is still flying; the flight is only for show.
    EXPECT_EQ(CoinObjectManager::Instance().CoinsInTheAir(), 1u);
    // The two waits straddle the three seconds: 2.9 is still inside, 3.1 is past them.
    t.Seconds(2.9);
    EXPECT_TRUE(chest.ChestPanel->ActiveSelf());
    t.Seconds(0.2);
    EXPECT_FALSE(chest.ChestPanel->ActiveSelf());
    EXPECT_EQ(StoredCoins(), "125");
}

TEST_F(Chest, AWinOnAnOlderLevelOrAtTheLastLevelHidesTheBarAndPaysNothing) {
    struct Case {
        int frontier;
        int played;
    };
    // Level 26 is behind the frontier of 40, and 1250 has no level after it, so neither win moves
    // the frontier.
    for (Case c : {Case{40, 26}, Case{1250, 1250}}) {
        SetFrontier(LevelType::Words, c.frontier);
        SetCoins(100);
        // Shown on purpose, so that finding it hidden later proves that the win hid it.
        TheChest().BarObject->SetActive(true);
        Start(LevelType::Words, c.played);
        Solve();
        EXPECT_FALSE(TheChest().BarObject->ActiveSelf()) << c.played;
        EXPECT_FALSE(TheChest().ChestPanel->ActiveSelf()) << c.played;
        EXPECT_EQ(StoredCoins(), "100") << c.played;
        EXPECT_EQ(Frontier(LevelType::Words), c.frontier) << c.played;
        // The win dialog is closed and given time to go before the next case starts on the same
        // scene.
        MessageManager::Instance().YouWinMessage(false);
        t.Seconds(0.5);
    }
}

} // namespace
} // namespace economy_test
