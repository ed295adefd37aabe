/*
 * Runs the game against season files that are missing, malformed or inconsistent, and checks that
 * a failed load changes nothing the player sees. SetUp links the staged assets into a temporary
 * tree and leaves out one season file, which tests then write as they need. Levels 1 to 25 load
 * normally and level 26 is the first to need that file. Failures are watched both as exceptions
 * and as the log line left by a guarded button press.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PuzzleFixture.h"
#include "puzzle/LevelInfo.h"

namespace {

namespace fs = std::filesystem;

// The real game on an assets tree that is the staged one but for Words season 2, which each test replaces.
struct BrokenSeasonFixture : ::testing::Test {
    // Both directories are declared before the engine, so they outlive it: members are destroyed
    // in reverse order and the engine goes first.
    testing_support::TempDir data;
    testing_support::TempDir assets;
    std::unique_ptr<engine::Engine> engine;

    void SetUp() override {
        fs::path real = testing_support::AssetsDir();
        // Everything but Levels is linked whole. Levels gets real directories, because writing
        // into a linked one would change the staged assets.
        for (const auto& entry : fs::directory_iterator(real)) {
            if (entry.path().filename() != "Levels")
                fs::create_directory_symlink(entry.path(), assets.Path() / entry.path().filename());
        }
        for (LevelType type : LevelTypes::All) {
            std::string name = LevelTypes::Name(type);
            fs::create_directories(assets.Path() / "Levels" / name);
            for (const auto& entry : fs::directory_iterator(real / "Levels" / name)) {
                // The one file left out; until a test writes it, season 2 does not exist.
                if (name == "Words" && entry.path().filename() == "Season2.json") continue;
                fs::create_symlink(entry.path(), assets.Path() / "Levels" / name / entry.path().filename());
            }
        }
        engine::EngineOptions o = testing_support::TestEngine::Options(data.Path(), 1, "2026-03-20 10:00:00", 210);
        // Only the asset path differs from the usual test options, and it has to be set before the
        // engine is built from them.
        o.assetsDir = assets.Path();
        engine = std::make_unique<engine::Engine>(std::move(o));
        engine->GetLog().SetSink(nullptr);
        // The scene must be registered before it can be loaded by name, and one frame is run
        // before tests use it.
        GameScene::Register(*engine);
        engine->LoadScene(GameScene::Name);
        engine->Frame(1.0 / 60);
        // With 25 levels to a season, 26 is the first level of season 2, so the start button leads
        // straight to the altered file.
        SafePlayerPrefs::SetString("WordsLevel", "26");
    }
    void WriteSeason2(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the game reads it.
        std::ofstream(assets.Path() / "Levels/Words/Season2.json", std::ios::binary) << text;
    }
    std::string RealSeason2() {
        std::ifstream in(testing_support::AssetsDir() / "Levels/Words/Season2.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    LevelManager& Levels() { return LevelManager::Instance(); }
    GameManager& Game() { return GameManager::Instance(); }
    engine::GameObject& Panel(const char* name) {
        return *engine->ActiveScene()->Find(std::string("Game/Canvas/") + name);
    }
};

void Solve(GameManager& game) {
    // Copies the list first, so the loop does not depend on what a press, above all the winning
    // one, does to the game's own list.
    auto buttons = game.TrueInputButtons();
    for (InputButton* b : buttons) b->Button();
}

} // namespace

TEST_F(BrokenSeasonFixture, AMissingOrMalformedSeasonIsNamedAndTheLoadAbandoned) {
    std::string good = RealSeason2();
    nlohmann::json season = nlohmann::json::parse(good);
    // Keeps the first n records and drops the rest; 24 is one short of a full season.
    auto withRecords = [&](std::size_t n) {
        nlohmann::json s = season;
        s["LevelDetails"].erase(s["LevelDetails"].begin() + static_cast<std::ptrdiff_t>(n), s["LevelDetails"].end());
        return s.dump();
    };
    auto withRecord = [&](const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json s = season;
        // Index 3 is the fourth record, which the complaints count from one as record 4.
        change(s["LevelDetails"][3]);
        return s.dump();
    };
    struct Case {
        std::string text; // empty: no file at all
        std::string complaint;
    };
    const std::vector<Case> cases{
        {"", "season asset Levels/Words/Season2 is missing"},
        {"{\"LevelDetails\": [", "season asset Levels/Words/Season2 is malformed: not JSON"},
        {"[]", "season asset Levels/Words/Season2 is malformed: no \"LevelDetails\" array"},
        {withRecords(24), "season asset Levels/Words/Season2 is malformed: holds 24 records, not 25"},
        {withRecord([](nlohmann::json& r) { r["Difficulty"] = 3; }),
         "season asset Levels/Words/Season2 is malformed: record 4: \"Difficulty\" is not 0, 1 or 2"},
        {withRecord([](nlohmann::json& r) { r.erase("Answer"); }),
         "season asset Levels/Words/Season2 is malformed: record 4: no \"Answer\""},
        {withRecord([](nlohmann::json& r) { r["Emojis"] = "1f600"; }),
         "season asset Levels/Words/Season2 is malformed: record 4: \"Emojis\" is not an array"},
    };
    Game().disableLevelShuffle = true; // so record 4 is level 29
    Levels().StartLevel(25);
    // Taken from a good level first, so that each failed start can be compared with what was on
    // screen.
    const std::string answer25 = Game().CurrentLevel().Answer;
    for (const Case& c : cases) {
        // The file of the previous case is removed, so the case with empty text really meets a
        // missing file. Removing one that is not there is no error.
        fs::remove(assets.Path() / "Levels/Words/Season2.json");
        if (!c.text.empty()) WriteSeason2(c.text);
        // Record 4 of season 2 is level 25 + 4 = 29, so those cases ask for the broken record
        // itself. The others break the whole file and use level 26.
        int level = c.complaint.find("record 4") != std::string::npos ? 29 : 26;
        SafePlayerPrefs::SetString("WordsLevel", std::to_string(level));
        // At the event boundary the failure is one log line, and the game stays on level 25.
        engine->GetLog().Clear();
        // Guard stands for the event boundary: the exception ends there and becomes a log line
        // instead of leaving the test.
        engine->ActiveScene()->Guard("press of StartBtn", [&] { Levels().StartBtn(); });
        ASSERT_EQ(engine->GetLog().Lines().size(), 1u) << c.complaint;
        EXPECT_NE(engine->GetLog().Lines()[0].find(c.complaint), std::string::npos) << engine->GetLog().Lines()[0];
        EXPECT_EQ(Levels().LevelNumber(), 25);
        EXPECT_EQ(Game().CurrentLevel().Answer, answer25);
        // The label shows 25 in Persian digits, so it was not changed to the level that failed.
        EXPECT_EQ(Game().LevelNumberTxt->text, "۲۵");
        EXPECT_TRUE(Panel("GamePanel").ActiveSelf());
        EXPECT_EQ(Game().TrueInputButtons().size(), Game().CurrentLevel().CorrectAnswers.size());
    }
}

TEST_F(BrokenSeasonFixture, AFailedNextLevelLeavesTheWonLevelOnScreen) {
    SafePlayerPrefs::SetString("WordsLevel", "25");
    Levels().StartLevel(25);
    std::vector<Answer*> cells = AnswerManager::Instance().AnswerList();
    // Winning stores the frontier as 26 before the next level is loaded, so the win is kept even
    // though that load fails.
    Solve(Game());
    EXPECT_EQ(SafePlayerPrefs::GetString("WordsLevel"), "26");
    EXPECT_THROW(Levels().GoNextLevel(), std::runtime_error);
    EXPECT_EQ(Levels().LevelNumber(), 25);
    // Compares the cell pointers, not just their contents: the old board must still be there, not
    // an equal one built again.
    EXPECT_EQ(AnswerManager::Instance().AnswerList(), cells);
    for (Answer* a : cells) EXPECT_TRUE(a->Fill());
    // Once the season is back the same button moves on.
    WriteSeason2(RealSeason2());
    // The earlier failure must not be remembered: the season is read anew and the same call
    // succeeds.
    Levels().GoNextLevel();
    EXPECT_EQ(Levels().LevelNumber(), 26);
}

TEST_F(BrokenSeasonFixture, AStartThatFailsLeavesThePanelsAsTheyWere) {
    // Everything a start would switch on screen, compared before and after.
    auto shown = [&] {
        std::vector<bool> out;
        for (const char* path : {"Game/Canvas/HomePanel", "Game/Canvas/LevelPanel", "Game/Canvas/GamePanel",
                                 "Game/Canvas/GamePanel/LettersBtns", "Game/Canvas/Shared/BackBtn"}) {
            engine::GameObject* o = engine->ActiveScene()->Find(path);
            // An object that is not found counts as hidden, so a start that created one and showed
            // it would also be noticed.
            out.push_back(o && o->ActiveSelf());
        }
        return out;
    };
    std::vector<bool> before = shown();
    EXPECT_TRUE(Panel("HomePanel").ActiveSelf());
    EXPECT_FALSE(Panel("GamePanel").ActiveSelf());
    EXPECT_THROW(Levels().StartLevel(26), std::runtime_error);
    EXPECT_EQ(shown(), before);
    // The level number stays at its initial 1 although the stored frontier is 26, and no level or
    // cells are left half set up.
    EXPECT_EQ(Levels().LevelNumber(), 1);
    EXPECT_FALSE(Game().HasLevel());
    EXPECT_TRUE(AnswerManager::Instance().AnswerList().empty());
}

TEST_F(BrokenSeasonFixture, ARecordWhosePiecesDoNotFitIsRefused) {
    nlohmann::json season = nlohmann::json::parse(RealSeason2());
    struct Case {
        std::function<void(nlohmann::json&)> change;
        std::string complaint;
    };
    // These records have valid fields, but their counts do not agree. The first adds a seventeenth
    // piece for sixteen buttons, and the second leaves one answer piece too few for the cells. In
    // the third both counts are zero and so equal, yet a board with nothing to fill is refused
    // too.
    const std::vector<Case> cases{
        {[](nlohmann::json& r) { r["AdditionalAnswers"].push_back("ب"); }, "17 pieces for 16 buttons"},
        {[](nlohmann::json& r) { r["CorrectAnswers"].erase(r["CorrectAnswers"].begin()); }, "answer pieces for"},
        {[](nlohmann::json& r) {
             r["Answer"] = "";
             r["CorrectAnswers"] = nlohmann::json::array();
         },
         "0 answer pieces for 0 board cells"},
    };
    // Without shuffling, level 26 uses record 0 of season 2, the one changed below.
    Game().disableLevelShuffle = true;
    for (const Case& c : cases) {
        nlohmann::json s = season;
        c.change(s["LevelDetails"][0]);
        WriteSeason2(s.dump());
        try {
            Levels().StartLevel(26);
            // Reached only if the start did not throw; without it a record wrongly accepted would
            // pass unnoticed.
            ADD_FAILURE() << c.complaint;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("level 26 of Words has"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.complaint), std::string::npos) << e.what();
        }
        // Checked after each case, so a refused record does not leave a level behind for the next
        // one.
        EXPECT_FALSE(Game().HasLevel());
    }
}
