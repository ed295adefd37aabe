/*
 * Plays timed runs through the whole scene: start, solved and skipped levels, the clock running
 * out, the one-time extension, and the results with coins and best score. A run counts solved
 * levels and shows five points for each. When time is up the extension is offered first; declining
 * it, or running out again after it, leads to the results panel, which pays the coins. Stored
 * bests are read by a fresh scene, so tests that set one restart before they start a run.
 */
#include <algorithm>
#include <set>

#include "engine/Button.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/GameMode.h"
#include "shell/UiManager.h"
#include "timed/TimeLevelManager.h"
#include "timed/TimedFixture.h"
#include "storage/PersianNumbers.h"

namespace timed_test {
namespace {

using TimedRun = TimedFixture;

TEST(TimedClock, ShowsWholeMinutesAndSecondsInPersianDigits) {
    struct Case {
        double seconds;
        const char* shown;
    };
    // Fractions are cut off, not rounded, so 89.5 shows 01:29 and the display reaches 00:00 while
    // the run still has a moment left; negative time is shown as zero.
    const Case cases[] = {{90, "۰۱:۳۰"}, {89.5, "۰۱:۲۹"}, {59.9, "۰۰:۵۹"}, {0.1, "۰۰:۰۰"}, {0, "۰۰:۰۰"}, {-3, "۰۰:۰۰"}};
    for (const Case& c : cases) EXPECT_EQ(TimeLevelManager::FormatClock(c.seconds), c.shown) << c.seconds;
}

TEST_F(TimedRun, TheHomeButtonStartsARunOfWordLevelsOnTheGamePanel) {
    engine::GameObject& start = At("Game/Canvas/HomePanel/TimeLevelBtn/StartTimeBtn");
    ASSERT_TRUE(Shown(&start));
    start.GetComponent<engine::Button>()->Press();
    Frames(1);
    EXPECT_TRUE(Run().IsRunning());
    EXPECT_EQ(UiManager::Instance().activePanel, UiManager::ActivePanel::Game);
    EXPECT_FALSE(Shown(UiManager::Instance().BackBtnObject));
    LevelManager& levels = LevelManager::Instance();
    EXPECT_EQ(levels.gameMode(), GameMode::Time);
    EXPECT_EQ(levels.levelType(), LevelType::Words);
    // The clock and score stand where the level number and the help buttons stand in other levels.
    EXPECT_TRUE(Shown(&At("Game/Canvas/GamePanel/TimeLevelObjects")));
    EXPECT_FALSE(Shown(&At("Game/Canvas/GamePanel/LevelNumber")));
    EXPECT_FALSE(Shown(&At("Game/Canvas/GamePanel/HelpBtns")));
    // The board must show the first drawn level, so the order of the draw is the order of play.
    EXPECT_EQ(GameManager::Instance().CurrentLevel().Answer,
              LevelInfo::GetLevelIfo(Run().RandomLevels()[0], LevelType::Words).Answer);
    EXPECT_TRUE(Shown(Run().skipLevelButton));
    EXPECT_EQ(Run().skipPriceText->GetText(), "۱۰۰");
    EXPECT_EQ(Run().extraTimeText->GetText(), "+۶۰ ثانیه");
    EXPECT_EQ(Run().scoreText->GetText(), "۰");

    // The drawn levels are all different word levels, as many as the ladder is long.
    const std::vector<int>& drawn = Run().RandomLevels();
    EXPECT_EQ(static_cast<int>(drawn.size()), Awards().GetMaxLevel());
    // A set drops duplicates, so equal sizes prove that no level was drawn twice.
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), drawn.size());
    EXPECT_TRUE(std::all_of(drawn.begin(), drawn.end(), [](int n) { return n >= 1 && n <= 912; }));

    // A solved level scores one frame later and the next drawn level is on the board.
    Solve();
    // The score is kept in levels and only the text is in points: 1 level shows as 5.
    EXPECT_EQ(Run().CurrentScore(), 1);
    EXPECT_EQ(Run().scoreText->GetText(), "۵");
    EXPECT_EQ(GameManager::Instance().CurrentLevel().Answer, LevelInfo::GetLevelIfo(drawn[1], LevelType::Words).Answer);
}

TEST_F(TimedRun, TheClockRunsOutAtZeroNotBefore) {
    StartRun();
    struct Step {
        double seconds;
        const char* shown;
        bool running;
    };
    // One frame of the run has passed: then 89.48 s are left, 59.86 s, 0.11 s, and at last exactly none.
    const Step steps[] = {
        {0.5, "۰۱:۲۹", true}, {29.625, "۰۰:۵۹", true}, {59.75, "۰۰:۰۰", true}, {0.125 - FrameSeconds, "۰۰:۰۰", false}};
    ASSERT_EQ(Run().TimeLeft(), 90 - FrameSeconds);
    for (const Step& s : steps) {
        Pass(s.seconds);
        EXPECT_EQ(Run().timerText->GetText(), s.shown) << s.seconds;
        EXPECT_EQ(Run().IsRunning(), s.running) << s.seconds;
        EXPECT_EQ(Shown(Run().extraTimePanel), !s.running) << s.seconds;
    }
}

TEST_F(TimedRun, TheExtensionIsOfferedOnceAndRunsSixtySecondsFromTheAdvert) {
    StartRun();
    ASSERT_EQ(GameManager::Instance().CurrentLevel().Answer.empty(), false);
    // Enough for the skip at 100 coins, which hides the button; the test needs it hidden to see
    // the extension bring it back.
    SetCoins(300);
    Run().SkipLevel();
    Frames(2);
    ASSERT_FALSE(Shown(Run().skipLevelButton));
    Pass(91);
    ASSERT_TRUE(Shown(Run().extraTimePanel));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"WrongAnswer"});

    // No advert ready: nothing changes and the offer stays.
    advertReady = false;
    Run().WatchAdForExtraTime();
    // The failed attempt still counts as a request, which is why the total is 2 after the advert
    // that works.
    EXPECT_EQ(rewardedAsked, 1);
    EXPECT_TRUE(Shown(Run().extraTimePanel));
    EXPECT_FALSE(Run().IsRunning());

    advertReady = true;
    Pass(30); // the clock is stopped while the offer is open
    Run().WatchAdForExtraTime();
    EXPECT_TRUE(Run().IsRunning());
    EXPECT_TRUE(Run().HasExtended());
    EXPECT_FALSE(Shown(Run().extraTimePanel));
    EXPECT_TRUE(Shown(Run().skipLevelButton)); // a second skip after the extension
    // A fresh 60 seconds: neither the time past zero nor the 30 seconds spent on the offer is
    // taken off.
    EXPECT_NEAR(Run().TimeLeft(), 60, 1e-9);

    Pass(60.5);
    EXPECT_FALSE(Run().IsRunning());
    // With the extension used, the second end skips the offer and goes straight to the results.
    EXPECT_FALSE(Shown(Run().extraTimePanel));
    EXPECT_TRUE(Shown(Run().resultsPanel));
    Run().WatchAdForExtraTime();
    // Still 2: after the extension a further call does not even ask for an advert.
    EXPECT_EQ(rewardedAsked, 2);
    EXPECT_FALSE(Run().IsRunning());
}

TEST_F(TimedRun, DecliningTheExtensionAsksForAnInterstitialAndEndsTheRun) {
    StartRun();
    Pass(90);
    Pass(0.1);
    ASSERT_TRUE(Shown(Run().extraTimePanel));
    Run().SkipExtraTime();
    Frames(1);
    // Declining asks for an interstitial, not a rewarded advert, and the results follow without
    // any reward being needed.
    EXPECT_EQ(interstitialsAsked, 1);
    EXPECT_EQ(rewardedAsked, 0);
    EXPECT_FALSE(Shown(Run().extraTimePanel));
    EXPECT_TRUE(Shown(Run().resultsPanel));
    Run().CloseResultPanel();
    Frames(1);
    EXPECT_FALSE(Shown(Run().resultsPanel));
    EXPECT_EQ(UiManager::Instance().activePanel, UiManager::ActivePanel::Home);
}

TEST_F(TimedRun, TheLadderPaysItsHighestStepReached) {
    struct Case {
        int solved;
        int coins;
        bool endsByItself;
        const char* firstStepMissing;
        const char* secondStepMissing;
        const char* sound;
    };
    // The steps end at 5, 10 and 20 levels. Only the highest one reached pays, so 12 solved levels
    // give 30 coins and not 10 + 30. Missing levels are counted within each step: with 4 solved
    // the first lacks 1 and the second all 5 of its own, while with 7 solved the second lacks 10 -
    // 7 = 3.
    const Case cases[] = {
        {4, 0, false, "۱", "۵", "WrongAnswer"},
        {7, 10, false, "", "۳", "LevelWin"},
        {12, 30, false, "", "", "LevelWin"},
        {20, 100, true, "", "", "LevelWin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solved);
        SetCoins(0);
        // Each pair is the number of levels in a step and the coins it pays, 20 levels in all.
        UseLadder({{5, 10}, {5, 30}, {10, 100}});
        StartRun();
        ASSERT_EQ(Run().TotalLevels(), 20);
        for (int i = 0; i < c.solved; ++i) Solve();
        EXPECT_EQ(Run().CurrentScore(), c.solved);
        // Solving the last drawn level ends the run at once, with no offer of extra time, so only
        // the shorter runs need the clock below.
        EXPECT_EQ(Run().IsRunning(), !c.endsByItself);
        if (!c.endsByItself) {
            // The wrong-answer sound of a run that ends with nothing is its own.
            Sounds();
            Run().SkipLevel(); // no coins: nothing happens
            Frames(2);
            EXPECT_EQ(Run().CurrentScore(), c.solved);
            Pass(91);
            // Reading the sounds also clears them, so the check below sees just what the end of
            // the run plays.
            Sounds();
            Run().SkipExtraTime();
        }
        Frames(1);
        std::vector<std::string> sounds = Sounds();
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), c.sound), sounds.end());
        EXPECT_TRUE(Shown(Run().resultsPanel));
        EXPECT_EQ(Run().resultsCoinText->GetText(), PersianNumbers::ToPersianNumber(c.coins));
        EXPECT_EQ(Run().resultsScoreText->GetText(), PersianNumbers::ToPersianNumber(c.solved * 5));
        EXPECT_EQ(Coins(), c.coins);
        // The levels a step still misses, shown under its lock until it is reached, as the results panel shows.
        EXPECT_EQ(Awards().timeAwardItems[0]->levelText->GetText(), c.firstStepMissing);
        EXPECT_EQ(Awards().timeAwardItems[1]->levelText->GetText(), c.secondStepMissing);
        // The text is empty once the step is reached, so its first character tells whether the
        // lock should still show.
        EXPECT_EQ(Awards().timeAwardItems[1]->lockObject->ActiveSelf(), *c.secondStepMissing != 0);
        Run().CloseResultPanel();
        Frames(1);
    }
}

TEST_F(TimedRun, ASkipCostsItsPriceAndScoresOnlyWithEnoughCoins) {
    struct Case {
        int coins;
        int scored;
        int left;
        bool buttonAfter;
    };
    // The price is 100: exactly 100 is enough, and 99 leaves coins, score and button untouched. A
    // paid skip hides the button, so it cannot be used again in the same stretch of the run.
    const Case cases[] = {{100, 1, 0, false}, {99, 0, 99, true}, {250, 1, 150, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        SetCoins(c.coins);
        StartRun();
        Run().SkipLevel();
        Frames(2);
        EXPECT_EQ(Run().CurrentScore(), c.scored);
        EXPECT_EQ(Coins(), c.left);
        EXPECT_EQ(Shown(Run().skipLevelButton), c.buttonAfter);
    }
}

TEST_F(TimedRun, TheBestIsStoredOnlyWhenBeaten) {
    struct Case {
        const char* stored; // nullptr: nothing stored
        int solved;
        const char* after;
        int bestScore;
    };
    // The best is stored in levels and reported in points, 12 * 5 = 60, with a ceiling of 150 that
    // 40 levels would pass. Text that is no number counts as no best, so 2 replaces it, while a
    // run with nothing solved stores nothing. The case without a stored value must stay first,
    // because the key is not removed between cases.
    const Case cases[] = {
        {nullptr, 0, nullptr, 0}, {"10", 12, "12", 60}, {"12", 5, "12", 60}, {"abc", 2, "2", 10}, {"40", 3, "40", 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        if (c.stored) SafePlayerPrefs::SetString("BestTimeScore", c.stored);
        // The manager is made afresh here and so starts from the best just stored.
        Restart();
        StartRun();
        for (int i = 0; i < c.solved; ++i) Solve();
        Pass(91);
        Run().SkipExtraTime();
        Frames(1);
        if (c.after) {
            EXPECT_EQ(SafePlayerPrefs::GetString("BestTimeScore"), c.after);
        } else {
            EXPECT_FALSE(SafePlayerPrefs::HasKey("BestTimeScore"));
        }
        EXPECT_EQ(Run().BestScore(), c.bestScore);
        Run().CloseResultPanel();
        Frames(1);
    }
}

TEST_F(TimedRun, ABeatenBestShowsTheStarAndTheNextRunStartsTheBarAtIt) {
    SafePlayerPrefs::SetString("BestTimeScore", "1");
    Restart();
    StartRun();
    EXPECT_FALSE(Shown(Run().starObject));
    Solve();
    // Reaching the best is enough for the star; the second solve below then raises the best from 1
    // to 2.
    EXPECT_TRUE(Shown(Run().starObject)); // equals the best
    Solve();
    Pass(91);
    Run().SkipExtraTime();
    Frames(1);
    Run().CloseResultPanel();
    Frames(1);
    StartRun();
    // The bar is measured in levels, from the new best of 2 up to the length of the ladder, while
    // the text beside it shows 2 * 5 = 10 points.
    EXPECT_FLOAT_EQ(Run().bestScoreSlider->value, 2);
    EXPECT_FLOAT_EQ(Run().bestScoreSlider->maxValue, static_cast<float>(Awards().GetMaxLevel()));
    EXPECT_EQ(Run().bestScoreText->GetText(), "۱۰");
}

TEST_F(TimedRun, TheRunsBestCarriesIntoTheProgressText) {
    SafePlayerPrefs::SetString("BestTimeScore", "7");
    // The value is set without a restart, so the text has to take it from the store when asked: 7
    // * 5 = 35.
    EXPECT_EQ(LevelManager::Instance().GetLevelTypesString(), "Wd: 61, Pr: 1, MS: 1, BS: 35");
}

} // namespace
} // namespace timed_test
