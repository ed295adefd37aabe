/*
 * Checks how stars are counted from level progress and the best timed run, and when the counter on
 * screen follows a change. Progress and the best are written first, then a restart or a panel
 * change makes the manager show them. The expected texts are in Persian digits.
 */
#include "engine/Button.h"
#include "engine/Text.h"
#include "shell/UiManager.h"
#include "timed/StarManager.h"
#include "timed/TimedFixture.h"

namespace timed_test {
namespace {

using Stars = TimedFixture;

TEST_F(Stars, AreCompletedLevelsPlusTheCappedTimedBest) {
    struct Case {
        int words, proverbs, films;
        const char* best;     // nullptr: no run yet
        const char* shown[5]; // words, proverbs, films, timed, total
    };
    // A frontier is the next level to play, so 31 gives 30 stars. A best of 12 gives 12 * 5 = 60
    // and a total of 30 + 5 + 0 + 60 = 95; a best of 40 would give 200 but stops at 150. The case
    // without a best must come first, as nothing removes the stored key.
    const Case cases[] = {
        {1, 1, 1, nullptr, {"۰", "۰", "۰", "۰", "۰"}},
        {31, 6, 1, "12", {"۳۰", "۵", "۰", "۶۰", "۹۵"}},
        {31, 6, 1, "40", {"۳۰", "۵", "۰", "۱۵۰", "۱۸۵"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        SetFrontier(LevelType::Words, c.words);
        SetFrontier(LevelType::Proverbs, c.proverbs);
        SetFrontier(LevelType::MoviesAndSeries, c.films);
        if (c.best) SafePlayerPrefs::SetString("BestTimeScore", c.best);
        Restart();
        StarManager& stars = StarManager::Instance();
        // The counter on the home screen is right from the start.
        EXPECT_EQ(stars.StarTxt->GetText(), c.shown[4]);
        At("Game/Canvas/Shared/StarObject").GetComponent<engine::Button>()->Press();
        EXPECT_TRUE(Shown(stars.StarMessage));
        const engine::Text* texts[] = {stars.WordsStarTxt, stars.ProverbsStarTxt, stars.MoviesAndSeriesStarTxt,
                                       stars.BestScoreSeriesStarTxt, stars.TotalStarTxt};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(texts[i]->GetText(), c.shown[i]) << i;
        stars.CloseStarMessage();
        EXPECT_FALSE(Shown(stars.StarMessage));
    }
}

TEST_F(Stars, TheCounterFollowsAWinWhenTheLevelPanelIsShown) {
    SetFrontier(LevelType::Words, 5);
    UiManager::Instance().GoToLevelPanel();
    EXPECT_EQ(StarManager::Instance().StarTxt->GetText(), "۴");
    SafePlayerPrefs::SetString("BestTimeScore", "2");
    UiManager::Instance().GoToHomePanel();
    // Four completed word levels plus 2 * 5 for the new best.
    EXPECT_EQ(StarManager::Instance().StarTxt->GetText(), "۱۴");
}

} // namespace
} // namespace timed_test
