/*
 * Plays levels through the game's managers and compares exact event strings gathered by a
 * recording analytics service. The recorder is registered before the scene starts. The checks
 * drain it as they read, so an expected list covers what happened since the previous read.
 */
#include <gtest/gtest.h>

#include "economy/EconomyFixture.h"
#include "platform/RecordingAnalytics.h"

namespace monetisation_test {
namespace {

// Level play with the analytics service recorded.
struct AnalyticsTest : economy_test::EconomyFixture {
    platform::RecordingAnalytics analytics;

    void SetUp() override {
        // Registered before the base set-up so that start-up finds it; the first test expects
        // initialised to be true before it starts a level.
        t.engine.GetServices().Provide<platform::AnalyticsService>(&analytics);
        EconomyFixture::SetUp();
    }
    // Hands over the recorded events and leaves the list empty, so a second call in a row returns
    // nothing.
    std::vector<std::string> Events() { return std::exchange(analytics.events, {}); }
};

TEST_F(AnalyticsTest, AFirstWinReportsStartAndCompleteAReplayOnlyAStart) {
    EXPECT_TRUE(analytics.initialised);
    Start(LevelType::Words, 1);
    EXPECT_EQ(Events(), std::vector<std::string>{"progression start Words 1"});
    Solve();
    EXPECT_EQ(Events(), std::vector<std::string>{"progression complete Words 1"});

    Start(LevelType::Words, 1);
    Solve();
    EXPECT_EQ(Events(), std::vector<std::string>{"progression start Words 1"}) << "a replay completes nothing new";
}

TEST_F(AnalyticsTest, TheProgressionIdNamesTheTypeAndTheLevelJustWon) {
    SetFrontier(LevelType::Words, 13); // proverbs open at 12 completed levels
    SetFrontier(LevelType::Proverbs, 7);
    Start(LevelType::Proverbs, 7);
    Solve();
    EXPECT_EQ(Events(), (std::vector<std::string>{"progression start Proverbs 7", "progression complete Proverbs 7"}));
}

TEST_F(AnalyticsTest, APaidHintReportsAFailAndAFreeOneOnAReplayNothing) {
    SetFrontier(LevelType::Words, 5);
    Start(LevelType::Words, 5);
    // Drops the start event, leaving the hints' events alone in the next list.
    Events();
    GuideManager::Instance().ShowOneAnswerBtn();
    GuideManager::Instance().ShowOneAnswerBtn();
    EXPECT_EQ(Events(), (std::vector<std::string>{"progression fail Words 5", "progression fail Words 5"}));

    // Level 3 lies below the frontier of 5, so this is a replay.
    Start(LevelType::Words, 3);
    Events();
    GuideManager::Instance().ShowOneAnswerBtn();
    EXPECT_EQ(Events(), std::vector<std::string>{});
}

TEST_F(AnalyticsTest, TheTimedModeReportsNoStart) {
    LevelManager& levels = LevelManager::Instance();
    levels.levelType(LevelType::Words);
    levels.gameMode(GameMode::Time);
    levels.StartLevel(1);
    // Comparing with an empty list rules out events of other kinds too, not just a start.
    EXPECT_EQ(Events(), std::vector<std::string>{});
}

} // namespace
} // namespace monetisation_test
