/*
 * Checks the JSON that the `state` command prints, first on the home screen and then on a started
 * level. Both tests send commands through the fixture's driver and read the parsed report, so they
 * cover the wiring between driver and report as well as the values. The second also compares parts
 * of the report with each other: board, answer and buttons must agree.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/StateReport.h"
#include "app/DriverFixture.h"

namespace {

// What docs/automation.md promises of `state`, driven through the driver as a script would.
using StateReportTest = DriverFixture;

} // namespace

TEST_F(StateReportTest, HomeScreenReportsEveryPromisedKeyWithItsType) {
    nlohmann::json s = State();
    using T = nlohmann::json::value_t;
    // The parser marks a whole number without a minus sign as unsigned, so integer keys list both
    // kinds. "time" allows only a float and must be printed with a fraction even when it is whole:
    // 0.0, not 0.
    const std::vector<std::pair<std::string, std::vector<T>>> promised{
        {"frame", {T::number_unsigned, T::number_integer}},
        {"time", {T::number_float}},
        {"localTime", {T::string}},
        {"scene", {T::string}},
        {"panel", {T::string}},
        {"dialogs", {T::array}},
        {"closingDialogs", {T::array}},
        {"loading", {T::boolean}},
        {"sounds", {T::array}},
        {"haptics", {T::array}},
        {"slider", {T::number_integer, T::number_unsigned}},
        {"soundOn", {T::boolean}},
        {"hapticOn", {T::boolean}},
        {"homeButtons", {T::object}},
        {"backButton", {T::boolean}},
        {"level", {T::object}},
        {"progress", {T::object}},
        {"board", {T::array}},
        {"buttons", {T::array}},
        {"emojis", {T::array}},
        {"coins", {T::number_integer, T::number_unsigned}},
        {"coinText", {T::string}},
        {"flyingCoins", {T::object}},
        {"chest", {T::object}},
        {"wheel", {T::object}},
        {"dailyReward", {T::string, T::null}},
        {"hints", {T::object}},
        {"seasonPacks", {T::object}},
    };
    for (const auto& [key, types] : promised) {
        // Must come before s[key], which on a non-const object would insert a missing key as null.
        ASSERT_TRUE(s.contains(key)) << key << " missing from " << s.dump();
        EXPECT_NE(std::find(types.begin(), types.end(), s[key].type()), types.end()) << key << ": " << s[key].dump();
    }
    EXPECT_EQ(s["scene"], "Game");
    EXPECT_EQ(s["panel"], "Home");
    EXPECT_EQ(s["localTime"], "2026-03-20 10:00:00");
    EXPECT_EQ(s["progress"], (nlohmann::json{{"Words", 1}, {"Proverbs", 1}, {"MoviesAndSeries", 1}}));
    EXPECT_EQ(s["homeButtons"],
              (nlohmann::json{{"Leaderboard", false}, {"PendoriChallenge", false}, {"TimeLevel", false}}));
    EXPECT_EQ(s["coins"], 200);
    for (const char* key : {"type", "mode", "number", "answer"}) EXPECT_TRUE(s["level"].contains(key)) << key;
}

TEST_F(StateReportTest, AStartedLevelReportsItsBoardButtonsAndEmojis) {
    Do("press @UiManager.GoToLevelPanel");
    // Gives the panel change half a second of game time before the next press.
    Do("wait 0.5");
    Do("press @LevelManager.StartBtn");
    Do("wait 0.5");
    nlohmann::json s = State();
    EXPECT_EQ(s["panel"], "Game");
    EXPECT_EQ(s["level"]["type"], "Words");
    EXPECT_EQ(s["level"]["mode"], "Letters");
    EXPECT_EQ(s["level"]["number"], 1);
    // An empty board would let the loop below pass without checking a cell.
    ASSERT_FALSE(s["board"].empty());
    std::string answer;
    for (const auto& cell : s["board"]) {
        for (const char* key : {"true", "entered", "fill", "isTrue", "selected", "look"})
            EXPECT_TRUE(cell.contains(key)) << key;
        EXPECT_EQ(cell["look"], "Default");
        // The cells' true letters, joined in board order, must give back the reported answer.
        answer += cell["true"].get<std::string>();
    }
    EXPECT_EQ(s["level"]["answer"], answer);
    int trueButtons = 0;
    for (const auto& b : s["buttons"]) {
        for (const char* key : {"path", "value", "shown", "disabled", "cell"}) EXPECT_TRUE(b.contains(key)) << key;
        // A button that belongs to the answer names its cell and a decoy has null, so the count
        // must equal the number of cells.
        if (!b["cell"].is_null()) ++trueButtons;
    }
    EXPECT_EQ(trueButtons, static_cast<int>(s["board"].size()));
    EXPECT_FALSE(s["emojis"].empty());
}
