/*
 * Plays levels on the loaded game scene and checks what starting, winning and moving on do to the
 * stored progress, the panels, the buttons and the coins. Progress is one number per level type,
 * the frontier, which is the newest open level; the levels before it count as completed. The tests
 * set frontiers, choose a type and mode with Play, start a level through the level manager and
 * then often win it with Solve. Frontiers must be set before starting, because a locked level or
 * type is refused without an error and the previous level stays current.
 */
#include <gtest/gtest.h>

#include <set>

#include "PuzzleFixture.h"
#include "economy/CoinManager.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/ShowEmoji.h"
#include "storage/PersianNumbers.h"

namespace {

using puzzle_testing::GameFixture;

struct PlayFixture : GameFixture {
    engine::GameObject& GamePanel() { return Find("Game/Canvas/GamePanel"); }
    engine::GameObject& LevelPanel() { return Find("Game/Canvas/LevelPanel"); }
    // Index 0 is the help that opens first and index 1 the one that opens later.
    bool HelpShown(int i) { return Game().HelpBtns[static_cast<std::size_t>(i)]->ActiveSelf(); }
    // Returns a set so that a test can demand exactly one button set. It looks at each set's own
    // flag, so the answer does not depend on whether the game panel above it is visible.
    std::set<std::string> ShownSets() {
        std::set<std::string> out;
        for (const char* name : {"LettersBtns", "LettersBigBtns", "WordsBtns"}) {
            if (Find(std::string("Game/Canvas/GamePanel/") + name).ActiveSelf()) out.insert(name);
        }
        return out;
    }
};

} // namespace

TEST_F(PlayFixture, AFreshPlayerStartsEveryTypeAtLevelOne) {
    for (LevelType type : LevelTypes::All) EXPECT_EQ(StoredFrontier(type), "1") << LevelTypes::Name(type);
    EXPECT_EQ(LevelManager::GetKeyLevelType(LevelType::Words), "WordsLevel");
    EXPECT_EQ(LevelManager::GetKeyLevelType(LevelType::Proverbs), "ProverbsLevel");
    EXPECT_EQ(LevelManager::GetKeyLevelType(LevelType::MoviesAndSeries), "MoviesAndSeriesLevel");
    EXPECT_EQ(LevelManager::GetKeyLevelType(static_cast<LevelType>(3)), "");
    // The frontier itself is not completed, so a stored "1" counts as 0 levels done.
    EXPECT_EQ(Levels().GetSumAllLevels(), 0);
    EXPECT_EQ(Levels().GetAllLevels(), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(Levels().GetLevelTypesStringOnlyNumbers(), "1, 1, 1");
    EXPECT_EQ(Levels().LevelNumber(), 1);
    // The progress keys are in the protected store only: the plain preferences hold none of their names.
    EXPECT_FALSE(t.engine.Prefs().HasKey("WordsLevel"));
}

TEST_F(PlayFixture, ProgressQuestionsFollowTheStoredFrontiers) {
    SetFrontier(LevelType::Words, 40);
    SetFrontier(LevelType::Proverbs, 3);
    SetFrontier(LevelType::MoviesAndSeries, 250);
    // Each type counts one less than its frontier: 39 + 2 + 249 = 290.
    EXPECT_EQ(Levels().GetSumAllLevels(), 290);
    EXPECT_EQ(Levels().GetAllLevels(), (std::array<int, 3>{39, 2, 249}));
    EXPECT_EQ(Levels().GetLevelTypesStringOnlyNumbers(), "40, 3, 250");
    // rfind with start 0 only matches at the beginning, so this checks the prefix and leaves the
    // text after "BS: " open.
    EXPECT_EQ(Levels().GetLevelTypesString().rfind("Wd: 40, Pr: 3, MS: 250, BS: ", 0), 0u);
    // The last level of a type never counts as completed, so the highest sum is 1249 + 499 + 249 =
    // 1997 and not 2000.
    EXPECT_EQ(Levels().GetSumAllMaxLevels(), 1997);
    EXPECT_EQ(Levels().GetMax(LevelType::Words), 1250);
    EXPECT_EQ(Levels().GetMax(LevelType::Proverbs), 500);
    EXPECT_EQ(Levels().GetMax(LevelType::MoviesAndSeries), 250);
    EXPECT_EQ(Levels().GetMax(static_cast<LevelType>(5)), 0);
    // With an argument levelType sets the current type, and without one it returns it. The
    // questions below that take no type answer for the current one.
    Levels().levelType(LevelType::MoviesAndSeries);
    EXPECT_TRUE(Levels().CheckLevelPlayerPrefsIsMax());
    EXPECT_FALSE(Levels().CheckLevelPlayerPrefsIsMax(LevelType::Words));
    EXPECT_EQ(Levels().GetLast(), 250);
    // An unknown type can be made current, and the questions about it then answer 0 instead of
    // throwing.
    Levels().levelType(static_cast<LevelType>(5));
    EXPECT_EQ(Levels().GetSeasonsAmount(), 0);
    EXPECT_EQ(Levels().GetLast(), 0);

    struct Case {
        int words, proverbs, movies;
        bool allMax;
    };
    // One type a single level short is enough to make the answer false, whichever type it is.
    for (Case c : {Case{1250, 500, 250, true}, Case{1249, 500, 250, false}, Case{1250, 499, 250, false},
                   Case{1250, 500, 249, false}}) {
        SetFrontier(LevelType::Words, c.words);
        SetFrontier(LevelType::Proverbs, c.proverbs);
        SetFrontier(LevelType::MoviesAndSeries, c.movies);
        EXPECT_EQ(Levels().CheckAllLevelIsMax(), c.allMax) << c.words << " " << c.proverbs << " " << c.movies;
    }
    // The last case above is still stored: 1249 + 499 + 248 = 1996. Moving films to 250 adds the
    // missing one.
    EXPECT_EQ(Levels().GetSumAllLevels(), 1996);
    SetFrontier(LevelType::MoviesAndSeries, 250);
    EXPECT_EQ(Levels().GetSumAllLevels(), Levels().GetSumAllMaxLevels());
}

TEST_F(PlayFixture, TheCurrentLevelAsText) {
    Play(LevelType::Proverbs, GameMode::Words);
    SetFrontier(LevelType::Words, 2); // with 11 proverbs done the proverbs card is open
    SetFrontier(LevelType::Proverbs, 12);
    // Level 12 is the proverbs frontier, so it is the last open level, but the type's maximum is
    // 500, so it is not the final one.
    Levels().StartLevel(12);
    EXPECT_EQ(Levels().GetLvelNowInfo(), "Proverbs 12");
    EXPECT_TRUE(Levels().CheckLevelNowIsLast());
    EXPECT_FALSE(Levels().CheckLevelNowIsMax());
    EXPECT_FALSE(Levels().CheckAllLevelNowIsMax());
}

TEST_F(PlayFixture, LockedLevelsAreRefusedSilently) {
    SetFrontier(LevelType::Words, 4);
    struct Case {
        int number;
        bool starts;
    };
    for (Case c : {Case{5, false}, Case{1250, false}, Case{4, true}, Case{2, true}}) {
        // The panel is hidden before each case, so finding it shown afterwards means that this
        // StartLevel opened it.
        Find("Game/Canvas/GamePanel").SetActive(false);
        // A refused start must leave the old number in place, so the value is remembered first.
        int before = Levels().LevelNumber();
        Levels().StartLevel(c.number);
        EXPECT_EQ(Levels().LevelNumber(), c.starts ? c.number : before) << c.number;
        EXPECT_EQ(GamePanel().ActiveSelf(), c.starts) << c.number;
        if (c.starts) {
            EXPECT_EQ(Game().LevelNumberTxt->text, PersianNumbers::ToPersianNumber(c.number));
            EXPECT_EQ(Game().CurrentLevel(), LevelInfo::GetLevelIfo(c.number, LevelType::Words));
        }
    }
}

// A type whose card is locked starts from no button: the start button, the first-level button and a level
// entry all go through the same refusal, at 11 completed levels for proverbs and 23 for films.
TEST_F(PlayFixture, ALockedLevelTypeNeverStarts) {
    struct Case {
        int wordsFrontier;
        LevelType type;
        bool starts;
    };
    using Start = void (*)(LevelManager&);
    // The lambdas capture nothing and so convert to plain function pointers, which lets one loop
    // try the three ways to start.
    const std::pair<const char*, Start> starts[] = {
        {"StartBtn", [](LevelManager& l) { l.StartBtn(); }},
        {"StartLevel(1)", [](LevelManager& l) { l.StartLevel(1); }},
        {"SatrtFirstLevel", [](LevelManager& l) { l.SatrtFirstLevel(l.levelType()); }},
    };
    // Completed levels are one less than the frontier, and the other types add none here. Words at
    // 12 means 11 done and proverbs still locked, at 13 it means 12 done and open; films open at
    // 24 done in the same way.
    for (Case c : {Case{12, LevelType::Proverbs, false}, Case{13, LevelType::Proverbs, true},
                   Case{24, LevelType::MoviesAndSeries, false}, Case{25, LevelType::MoviesAndSeries, true}}) {
        for (const auto& [name, start] : starts) {
            SetFrontier(LevelType::Words, c.wordsFrontier);
            Play(LevelType::Words, GameMode::Letters);
            // A words level is started first so that the current level is known. If the start
            // under test is refused, this level remains and cannot be mistaken for the first level
            // of the locked type.
            Levels().StartLevel(1);
            ASSERT_EQ(Game().CurrentLevel(), LevelInfo::GetLevelIfo(1, LevelType::Words));
            Play(c.type, LevelTypes::ModeOf(c.type));
            start(Levels());
            bool started = Game().HasLevel() && Game().CurrentLevel() == LevelInfo::GetLevelIfo(1, c.type);
            EXPECT_EQ(started, c.starts) << name << " with " << c.wordsFrontier - 1 << " done, "
                                         << LevelTypes::Name(c.type);
        }
    }
}

TEST_F(PlayFixture, StartBtnStartsTheFrontierOfTheCurrentType) {
    // The completed levels of the types are added up for the unlock: 18 words and 6 films make the
    // 24 that films need.
    SetFrontier(LevelType::Words, 19); // 24 levels done open the films card
    SetFrontier(LevelType::MoviesAndSeries, 7);
    Play(LevelType::MoviesAndSeries, GameMode::Letters);
    Levels().StartBtn();
    EXPECT_EQ(Levels().LevelNumber(), 7);
    EXPECT_EQ(Game().CurrentLevel(), LevelInfo::GetLevelIfo(7, LevelType::MoviesAndSeries));
    // Starting the first level also switches the current type, and it goes to level 1 although the
    // words frontier is 19.
    Levels().SatrtFirstLevel(LevelType::Words);
    EXPECT_EQ(Levels().levelType(), LevelType::Words);
    EXPECT_EQ(Levels().LevelNumber(), 1);
}

TEST_F(PlayFixture, EachModeShowsItsButtonSetAndDealsEveryPieceOntoIt) {
    struct Case {
        LevelType type;
        GameMode mode;
        const char* set;
        std::size_t buttons;
    };
    for (Case c : {Case{LevelType::Words, GameMode::Letters, "LettersBtns", 16},
                   Case{LevelType::MoviesAndSeries, GameMode::Letters, "LettersBigBtns", 24},
                   Case{LevelType::Proverbs, GameMode::Words, "WordsBtns", 12},
                   Case{LevelType::Words, GameMode::Time, "LettersBtns", 16}}) {
        Play(c.type, c.mode);
        Levels().ChangeButtonPanels();
        // LoadLevel is called directly, so films and proverbs load here although a fresh player
        // has not unlocked them. The panels are switched first, so that the set of this type and
        // mode is the one in use.
        Game().LoadLevel(1, c.type, c.mode);
        EXPECT_EQ(ShownSets(), std::set<std::string>{c.set}) << c.set;
        const LevelDetails& level = Game().CurrentLevel();
        const auto& trues = Game().TrueInputButtons();
        const auto& others = Game().OtherInputButtons();
        ASSERT_EQ(trues.size(), level.CorrectAnswers.size());
        ASSERT_EQ(others.size(), level.AdditionalAnswers.size());
        // Correct and additional pieces together must match the button count exactly, so no button
        // of the set stays without a piece.
        EXPECT_EQ(trues.size() + others.size(), c.buttons) << c.set;
        std::set<InputButton*> dealt;
        for (std::size_t i = 0; i < trues.size(); ++i) {
            EXPECT_EQ(trues[i]->Value(), level.CorrectAnswers[i]);
            // Button i, cell i and correct answer i belong together; the order of the true buttons
            // is the order of the answer.
            EXPECT_EQ(Cells()[i]->TrueValue(), level.CorrectAnswers[i]);
            dealt.insert(trues[i]);
        }
        for (std::size_t i = 0; i < others.size(); ++i) {
            EXPECT_EQ(others[i]->Value(), level.AdditionalAnswers[i]);
            dealt.insert(others[i]);
        }
        // The set drops repeated pointers, so reaching the full count proves that no button
        // received two pieces.
        EXPECT_EQ(dealt.size(), c.buttons);
        for (InputButton* b : dealt) {
            EXPECT_TRUE(b->Btn->ActiveSelf());
            EXPECT_FALSE(b->Disabled);
            EXPECT_EQ(b->Txt->text, b->Value());
            EXPECT_EQ(b->Object().Parent()->Name(), c.set);
        }
        EXPECT_EQ(Game().theShowEmoji->ShownNames(), level.Emojis);
    }
}

TEST_F(PlayFixture, EveryLoadDealsAfreshAndReturnsUsedButtons) {
    Levels().StartLevel(1);
    std::set<std::vector<InputButton*>> deals;
    for (int i = 0; i < 6; ++i) {
        // One button is disabled and another is pressed before each reload, so the checks below
        // see whether a new deal brings used buttons back.
        Game().OtherInputButtons()[0]->Disable();
        Game().TrueInputButtons()[0]->Button();
        Levels().StartLevel(1);
        // The buttons are recorded in answer order, so two deals are equal only when each piece
        // landed on the same button.
        deals.insert(Game().TrueInputButtons());
        for (InputButton* b : Game().LettersButtons) EXPECT_TRUE(b->Btn->ActiveSelf());
        for (InputButton* b : Game().LettersButtons) EXPECT_FALSE(b->Disabled);
    }
    EXPECT_GT(deals.size(), 1u);
}

TEST_F(PlayFixture, HelpButtonsUnlockOnWordsLevelsThreeAndFive) {
    struct Case {
        LevelType type;
        int number;
        bool first, second;
    };
    // StartLevel refuses numbers above the frontier, so 6 is needed for the highest words level
    // below.
    SetFrontier(LevelType::Words, 6);
    for (Case c : {Case{LevelType::Words, 1, false, false}, Case{LevelType::Words, 2, false, false},
                   Case{LevelType::Words, 3, true, false}, Case{LevelType::Words, 4, true, false},
                   Case{LevelType::Words, 5, true, true}, Case{LevelType::Words, 6, true, true},
                   Case{LevelType::Proverbs, 1, true, true}, Case{LevelType::MoviesAndSeries, 1, true, true}}) {
        Play(c.type, LevelTypes::ModeOf(c.type));
        Levels().StartLevel(c.number);
        EXPECT_EQ(HelpShown(0), c.first) << LevelTypes::Name(c.type) << " " << c.number;
        EXPECT_EQ(HelpShown(1), c.second) << LevelTypes::Name(c.type) << " " << c.number;
    }
}

// Only a win at the frontier moves it and shows the coin. The test then replays an older level to
// show that neither happens there.
TEST_F(PlayFixture, WinningTheFrontierAdvancesItAndShowsTheLevelCoins) {
    SetFrontier(LevelType::Words, 12);
    Levels().StartLevel(12);
    Solve();
    EXPECT_EQ(StoredFrontier(LevelType::Words), "13");
    EXPECT_TRUE(Game().LevelCoinObject->ActiveSelf());
    // The coin belongs to that win: the next level does not show it.
    Levels().GoNextLevel();
    EXPECT_FALSE(Game().LevelCoinObject->ActiveSelf());

    // An older level pays nothing and moves nothing.
    Levels().StartLevel(7);
    Solve();
    EXPECT_EQ(StoredFrontier(LevelType::Words), "13");
    EXPECT_FALSE(Game().LevelCoinObject->ActiveSelf());

    // The next level after a replayed one is the following level, even when it is older than the frontier.
    Levels().GoNextLevel();
    // The next level is the played one plus one, 7 + 1 = 8, and not the frontier 13.
    EXPECT_EQ(Levels().LevelNumber(), 8);
    EXPECT_EQ(Game().CurrentLevel(), LevelInfo::GetLevelIfo(8, LevelType::Words));
    EXPECT_EQ(Game().LevelNumberTxt->text, "۸");
}

TEST_F(PlayFixture, TheNextLevelLoadsInPlaceUntilTheLastLevelOfTheType) {
    SetFrontier(LevelType::Words, 24);
    Levels().StartLevel(24);
    Solve();
    EXPECT_EQ(StoredFrontier(LevelType::Words), "25");
    Levels().GoNextLevel();
    EXPECT_EQ(Levels().LevelNumber(), 25);
    EXPECT_TRUE(GamePanel().ActiveSelf());
    // Level 25 is index 24 of season one, which is played in authored order, so it can be compared
    // with the season list directly.
    EXPECT_EQ(Game().CurrentLevel(), LevelInfo::GetSeasonIfo(1, LevelType::Words)[24]);

    // The last level of a type is never counted as completed: its win writes nothing and ends on the list.
    SetFrontier(LevelType::Words, 1250);
    Levels().StartLevel(1250);
    Solve();
    EXPECT_EQ(StoredFrontier(LevelType::Words), "1250");
    EXPECT_FALSE(Game().LevelCoinObject->ActiveSelf());
    // At 1250 there is no following level, so the number stays and the level list replaces the
    // game panel.
    Levels().GoNextLevel();
    EXPECT_EQ(Levels().LevelNumber(), 1250);
    EXPECT_TRUE(LevelPanel().ActiveSelf());
    EXPECT_FALSE(GamePanel().ActiveSelf());
}

TEST_F(PlayFixture, TimedLevelsShowTheTimedObjectsAndWinNothingHere) {
    SetFrontier(LevelType::Words, 30);
    Play(LevelType::Words, GameMode::Letters);
    Levels().StartLevel(30);
    // Words level 30 shows both helps, while level 2 is below both unlock levels. Loading level 2
    // in timed mode must keep these values, which shows that the unlock rule is not applied there.
    bool helpBefore[2] = {HelpShown(0), HelpShown(1)};
    Play(LevelType::Words, GameMode::Time);
    Levels().ChangeButtonPanels();
    Game().LoadLevel(2, LevelType::Words, GameMode::Time);
    for (auto* o : Game().normalLevelObjects) EXPECT_FALSE(o->ActiveSelf()) << o->Name();
    for (auto* o : Game().timeLevelObjects) EXPECT_TRUE(o->ActiveSelf()) << o->Name();
    EXPECT_EQ(HelpShown(0), helpBefore[0]);
    EXPECT_EQ(HelpShown(1), helpBefore[1]);
    // Hidden by hand so that a coin left from earlier cannot pass for one shown by the timed win.
    Game().LevelCoinObject->SetActive(false);
    Solve();
    EXPECT_EQ(StoredFrontier(LevelType::Words), "30");
    EXPECT_FALSE(Game().LevelCoinObject->ActiveSelf());

    Play(LevelType::Words, GameMode::Letters);
    // A normal load has to swap the two groups of objects back, since they stay as the last load
    // left them.
    Game().LoadLevel(3, LevelType::Words, GameMode::Letters);
    for (auto* o : Game().normalLevelObjects) EXPECT_TRUE(o->ActiveSelf()) << o->Name();
    for (auto* o : Game().timeLevelObjects) EXPECT_FALSE(o->ActiveSelf()) << o->Name();
}

TEST_F(PlayFixture, AStoredFrontierThatIsNotANumberFailsTheAskingOperation) {
    Levels().StartLevel(1);
    // Only plain decimal digits are accepted, so a sign, a leading space or a trailing letter
    // fails as much as a word does.
    for (const char* bad : {"", "abc", "12a", "-3", " 4"}) {
        SafePlayerPrefs::SetString("WordsLevel", bad);
        EXPECT_THROW(Levels().CheckLevelNowIsLast(), std::runtime_error) << bad;
        EXPECT_THROW(Levels().StartBtn(), std::runtime_error) << bad;
        // The text is left as it was: unlike a damaged shuffle key, a damaged frontier is neither
        // replaced nor reset.
        EXPECT_EQ(SafePlayerPrefs::GetString("WordsLevel"), bad);
    }
}

TEST_F(PlayFixture, TheInstanceIsFoundOnFirstUseAndAfterItsObjectIsGone) {
    GameManager* first = &Game();
    EXPECT_EQ(first, t.engine.ActiveScene()->FindFirst<GameManager>());
    EXPECT_EQ(&Game(), first);
    first->Object().Destroy();
    // A frame is run after Destroy before the instance is asked for again. The old pointer must
    // not be used from here on.
    t.Frames(1);
    // With no manager left in the scene the lookup throws instead of returning the destroyed
    // object.
    EXPECT_THROW(Game(), std::logic_error);
}

TEST_F(PlayFixture, OnlyAWinOfTheNewestLevelPaysTheLevelCoins) {
    struct Case {
        int frontier, played, paid;
        const char* after;
    };
    // The columns are the frontier, the level played, the coins paid and the frontier afterwards.
    // The win at 50 shows that crossing into a new season changes nothing, and 1250 pays nothing
    // because a type's last level is never completed.
    for (Case c : {Case{37, 37, 5, "38"}, Case{50, 50, 5, "51"}, Case{40, 12, 0, "40"}, Case{1250, 1250, 0, "1250"}}) {
        SetFrontier(LevelType::Words, c.frontier);
        Levels().StartLevel(c.played);
        // Coins add up over the cases, so only the difference around this win is compared.
        int before = CoinManager::Instance().GetCoinAmount();
        Solve();
        EXPECT_EQ(CoinManager::Instance().GetCoinAmount() - before, c.paid) << c.played;
        EXPECT_EQ(Game().LevelCoinObject->ActiveSelf(), c.paid > 0) << c.played;
        EXPECT_EQ(StoredFrontier(LevelType::Words), c.after) << c.played;
        t.Seconds(3);
    }
}

TEST(LevelProgressStart, WritesOnlyTheProgressKeysThatAreMissing) {
    // Uses the bare engine instead of the fixture, because the keys have to be stored before the
    // game scene is loaded.
    testing_support::TestEngine t;
    SafePlayerPrefs::SetString("WordsLevel", "30");
    SafePlayerPrefs::SetString("MoviesAndSeriesLevel", "7");
    // Guards the setup: if the proverbs key already existed, the "1" expected below would prove
    // nothing.
    ASSERT_FALSE(SafePlayerPrefs::HasKey("ProverbsLevel"));
    GameScene::Register(t.engine);
    t.engine.LoadScene(GameScene::Name);
    t.Frames(1);
    EXPECT_EQ(SafePlayerPrefs::GetString("WordsLevel"), "30");
    EXPECT_EQ(SafePlayerPrefs::GetString("ProverbsLevel"), "1");
    EXPECT_EQ(SafePlayerPrefs::GetString("MoviesAndSeriesLevel"), "7");
    EXPECT_EQ(LevelManager::Instance().GetSumAllLevels(), 29 + 0 + 6);
    // The stored words frontier is 30, but the level number still begins at 1 until a level is
    // started.
    EXPECT_EQ(LevelManager::Instance().LevelNumber(), 1);
}

TEST_F(PlayFixture, TheLastLevelQuestionsNeedTheLevelBeingPlayed) {
    struct Case {
        int words, proverbs, movies, played;
        bool nowIsMax, allNowIsMax;
    };
    // The frontiers and the played level are varied apart. With all types at their maximum,
    // playing 1249 or 1 still answers false, and with proverbs at 499 only the question about all
    // types turns false.
    for (Case c : {Case{1250, 500, 250, 1250, true, true}, Case{1250, 499, 250, 1250, true, false},
                   Case{1250, 500, 250, 1249, false, false}, Case{1250, 500, 250, 1, false, false}}) {
        SetFrontier(LevelType::Words, c.words);
        SetFrontier(LevelType::Proverbs, c.proverbs);
        SetFrontier(LevelType::MoviesAndSeries, c.movies);
        Play(LevelType::Words, GameMode::Letters);
        Levels().StartLevel(c.played);
        // A refused start makes no noise, so the played number is confirmed before the answers are
        // judged.
        ASSERT_EQ(Levels().LevelNumber(), c.played);
        EXPECT_EQ(Levels().CheckLevelNowIsMax(), c.nowIsMax) << c.played << " " << c.proverbs;
        EXPECT_EQ(Levels().CheckAllLevelNowIsMax(), c.allNowIsMax) << c.played << " " << c.proverbs;
        // This question compares the played level with the frontier, which equals the type's last
        // level here only because words stands at 1250.
        EXPECT_EQ(Levels().CheckLevelNowIsLast(), c.played == c.words) << c.played;
    }
}
