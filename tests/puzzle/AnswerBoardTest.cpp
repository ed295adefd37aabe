/*
 * Plays the answer board through the real game objects: how an answer is laid out in lines and
 * cells, and how pieces move between input buttons and cells. A press fills a cell, a full board
 * is tested at once, and a right one moves the stored frontier on by one, which is how the tests
 * detect a win. A wrong one starts a timed flash, so several tests step the clock across its end.
 * Hints are imitated by calling ChangeValue, ShowTrueValue and CheckAfterEnter in that order.
 */
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "platform/RecordingAudio.h"
#include "puzzle/LevelInfo.h"
#include "feedback/SoundManager.h"
#include "engine/Utf8.h"

namespace {

using puzzle_testing::GameFixture;

// The letter is a string because one Persian letter takes several bytes in UTF-8; n counts
// letters, not bytes.
std::string Letters(int n, const char* letter = "ب") {
    std::string s;
    for (int i = 0; i < n; ++i) s += letter;
    return s;
}

// Each line of the board as "c" per cell and "_" per gap.
std::vector<std::string> Shape(AnswerManager& board) {
    std::vector<std::string> lines;
    for (const auto& line : board.Board->Children()) {
        // Lines of a replaced board may still be listed among the children after being destroyed,
        // and counting them would mix two boards.
        if (line->IsDestroyed()) continue;
        std::string shape;
        for (const auto& item : line->Child(0)->Children()) shape += item->GetComponent<Answer>() ? "c" : "_";
        lines.push_back(shape);
    }
    return lines;
}

// The size is cast because the string constructor takes an unsigned count; a negative n is not
// allowed.
std::string CellRun(int n) { return std::string(static_cast<std::size_t>(n), 'c'); }

struct BoardFixture : GameFixture {
    // Starts Words level 1 ("سیب": three letters, thirteen decoys) on a fresh store.
    void StartFirstLevel() {
        Levels().StartLevel(1);
        ASSERT_EQ(Cells().size(), 3u);
    }
    InputButton& TrueButton(std::size_t i) { return *Game().TrueInputButtons().at(i); }
    InputButton& Decoy(std::size_t i) { return *Game().OtherInputButtons().at(i); }
    bool Shown(InputButton& b) { return b.Btn->ActiveSelf(); }
    std::vector<std::string> Looks() {
        std::vector<std::string> out;
        for (Answer* a : Cells()) out.push_back(a->Look());
        return out;
    }
    // The frontier is stored as text. It names the level to be played next, so a win on level 1
    // turns it from 1 into 2.
    int SelectedCell() {
        int found = -1;
        for (Answer* a : Cells()) {
            if (a->Selected->ActiveSelf()) {
                // Continues after a second highlight so that the failure is reported; the index
                // returned is then the last one found.
                EXPECT_EQ(found, -1) << "two cells highlighted";
                found = a->IndexNumber();
            }
        }
        return found;
    }
    int Frontier() { return std::stoi(StoredFrontier(LevelType::Words)); }
};

// The same board with the sounds recorded instead of played.
struct BoardSoundFixture : BoardFixture {
    platform::RecordingAudio audio;

    void SetUp() override {
        // The recorder has to be in place before the base SetUp brings up the game, so that sounds
        // go to it from the start.
        t.engine.GetServices().Provide<platform::AudioService>(&audio);
        BoardFixture::SetUp();
        StartFirstLevel();
        // Starting a level may make sounds of its own; they are dropped so that each test begins
        // with an empty record.
        audio.Drain();
    }
    // Reading also empties the record, so each call returns only what was played since the call
    // before.
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (int clip : audio.Drain()) out.push_back(SoundManager::SoundName(clip));
        return out;
    }
};

} // namespace

// Words are taken in order, and two share a line when their letters add up to eight or fewer. For
// 3, 4, 6 the first two make 7 and share, and the 6 stands alone; 4 and 5 make 9 and are split. A
// third word starts a new line even when it would fit, as 2, 2, 2 shows, and a word longer than
// eight is not broken.
TEST_F(GameFixture, LetterLinesHoldOneWordOrTwoThatFitEightLetters) {
    struct Case {
        std::vector<int> words;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {{3, 4, 6}, {CellRun(3) + "_" + CellRun(4), CellRun(6)}},
        {{4, 4}, {CellRun(4) + "_" + CellRun(4)}},
        {{4, 5}, {CellRun(4), CellRun(5)}},
        {{2, 2, 2}, {"cc_cc", "cc"}},
        {{9}, {CellRun(9)}},
        {{1, 9}, {"c", CellRun(9)}},
        {{5, 3, 3}, {CellRun(5) + "_" + CellRun(3), CellRun(3)}},
        {{4, 4, 4, 4}, {CellRun(4) + "_" + CellRun(4), CellRun(4) + "_" + CellRun(4)}},
        {{1, 1, 1, 1, 1}, {"c_c", "c_c", "c"}},
    };
    Play(LevelType::Words, GameMode::Letters);
    for (const Case& c : cases) {
        std::string answer;
        for (int n : c.words) answer += (answer.empty() ? "" : " ") + Letters(n);
        Board().SetAnswerCells(answer, {});
        EXPECT_EQ(Shape(Board()), c.lines) << answer;
        std::vector<std::string> texts;
        for (const auto& line : c.lines) {
            std::string text;
            // Turns the expected shape into text, one letter per cell and a space per gap, to show
            // that LetterLines splits the answer as the drawn board does.
            for (char ch : line) text += ch == 'c' ? "ب" : " ";
            texts.push_back(text);
        }
        EXPECT_EQ(AnswerManager::LetterLines(answer), texts) << answer;
        // A frame passes between cases so that the replaced cells can be cleaned up.
        t.Frames(1);
    }
}

// Spaces take no index, so numbering carries on over gaps and line ends. The word lengths are 3, 6
// and 2: the first two make 9 and are split, the last two make 8 and share a line.
TEST_F(GameFixture, CellIndicesRunInAnswerOrderAcrossLines) {
    Play(LevelType::MoviesAndSeries, GameMode::Letters);
    Board().SetAnswerCells("پدر خوانده دو", {});
    std::string expected = "پدرخواندهدو";
    std::vector<std::string> letters = {"پ", "د", "ر", "خ", "و", "ا", "ن", "د", "ه", "د", "و"};
    ASSERT_EQ(Cells().size(), letters.size());
    for (std::size_t i = 0; i < letters.size(); ++i) {
        EXPECT_EQ(Cells()[i]->IndexNumber(), static_cast<int>(i));
        EXPECT_EQ(Cells()[i]->TrueValue(), letters[i]);
        EXPECT_FALSE(Cells()[i]->Fill());
    }
    EXPECT_EQ(Shape(Board()), (std::vector<std::string>{"ccc", "cccccc_cc"}));
}

// In this mode a cell holds a whole word, so lines are cut by word count alone: 7 words give 5 and
// 2, and 10 give two full lines with no empty third.
TEST_F(GameFixture, WordLinesAreRunsOfFiveWordCells) {
    Play(LevelType::Proverbs, GameMode::Words);
    struct Case {
        int words;
        std::vector<std::string> lines;
    };
    for (const Case& c : {Case{2, {"cc"}}, Case{5, {CellRun(5)}}, Case{7, {CellRun(5), "cc"}},
                          Case{10, {CellRun(5), CellRun(5)}}, Case{11, {CellRun(5), CellRun(5), "c"}}}) {
        std::vector<std::string> words;
        std::string answer;
        for (int i = 0; i < c.words; ++i) {
            words.push_back("واژه" + std::to_string(i));
            answer += (i ? " " : "") + words.back();
        }
        Board().SetAnswerCells(answer, words);
        EXPECT_EQ(Shape(Board()), c.lines) << c.words;
        for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(Cells()[i]->TrueValue(), words[i]);
        t.Frames(1);
    }
}

// Up to eight letters keep full size, then the scale drops step by step to 0.675 at twelve. At
// thirteen it is 1 again. The longest word decides, wherever it stands in the answer, and word
// cells keep full size for any length.
TEST_F(GameFixture, BoardScaleFollowsTheLongestWordInLetterModesOnly) {
    struct Case {
        GameMode mode;
        std::string answer;
        float scale;
    };
    for (const Case& c : {Case{GameMode::Letters, Letters(8), 1}, Case{GameMode::Letters, Letters(9), 0.875f},
                          Case{GameMode::Letters, "بب " + Letters(10), 0.8f}, Case{GameMode::Time, Letters(11), 0.725f},
                          Case{GameMode::Letters, Letters(12) + " ب", 0.675f}, Case{GameMode::Letters, Letters(13), 1},
                          Case{GameMode::Words, Letters(10) + " " + Letters(3), 1}}) {
        Levels().gameMode(c.mode);
        Board().SetAnswerCells(c.answer, engine::Utf8::Split(c.answer, ' '));
        EXPECT_FLOAT_EQ(Board().Board->Rect().scale.x, c.scale) << c.answer;
        EXPECT_FLOAT_EQ(Board().Board->Rect().scale.y, c.scale) << c.answer;
        EXPECT_FLOAT_EQ(Board().Board->Rect().scale.z, c.scale) << c.answer;
        t.Frames(1);
    }
}

// The match applies to a piece that is a single yeh. A longer piece ending in the other form is
// still different, and so are other lookalike letters such as the two forms of kaf.
TEST(AnswerPieces, TheTwoYehFormsStandForEachOtherAndNothingElseDoes) {
    struct Case {
        const char* entered;
        const char* expected;
        bool same;
    };
    for (const Case& c : {Case{"ی", "ی", true}, Case{"ي", "ی", true}, Case{"ی", "ي", true}, Case{"ي", "ي", true},
                          Case{"ك", "ک", false}, Case{"آ", "ا", false}, Case{"ئ", "ی", false}, Case{"ه", "ة", false},
                          Case{"کتاب", "کتاب", true}, Case{"کتابی", "کتابي", false}, Case{"", "ی", false}}) {
        EXPECT_EQ(Answer::SamePiece(c.entered, c.expected), c.same) << c.entered << " for " << c.expected;
    }
}

TEST_F(BoardFixture, AYehOfEitherFormCompletesTheBoard) {
    struct Case {
        const char* answer;
        const char* pressed;
        bool wins;
    };
    Play(LevelType::Words, GameMode::Letters);
    for (const Case& c :
         {Case{"بی", "ی", true}, Case{"بی", "ي", true}, Case{"بي", "ی", true}, Case{"بک", "ك", false}}) {
        // An earlier case may have won and moved the frontier, so it is put back before each
        // board.
        SetFrontier(LevelType::Words, 1);
        Board().SetAnswerCells(c.answer, {});
        // The first two buttons are given new values, so the test does not depend on which pieces
        // the level dealt.
        Game().LettersButtons[0]->SetValue("ب");
        Game().LettersButtons[1]->SetValue(c.pressed);
        Game().LettersButtons[0]->Button();
        Game().LettersButtons[1]->Button();
        EXPECT_EQ(Frontier(), c.wins ? 2 : 1) << c.answer << " with " << c.pressed;
        EXPECT_EQ(Looks()[1], c.wins ? "Default" : "False") << c.answer << " with " << c.pressed;
        // Gives what the case set in motion, such as the wrong flash, time to pass before the next
        // board is built.
        t.Frames(40);
    }
}

TEST_F(BoardFixture, PiecesGoToTheFirstEmptyCellAndComeBackOut) {
    StartFirstLevel();
    EXPECT_EQ(SelectedCell(), 0);
    EXPECT_FALSE(Board().ClearButton->ActiveSelf());
    // A decoy goes in like a true piece, since the board is judged only when full. Cell and button
    // then point at each other, and that link is what lets either side undo the move.
    Decoy(0).Button();
    TrueButton(1).Button();
    EXPECT_EQ(Entered(), (std::vector<std::string>{Decoy(0).Value(), TrueButton(1).Value(), ""}));
    EXPECT_EQ(SelectedCell(), 2);
    EXPECT_FALSE(Shown(Decoy(0)));
    EXPECT_EQ(Decoy(0).LinkedAnswer(), Cells()[0]);
    EXPECT_EQ(Cells()[0]->LinkedButton(), &Decoy(0));
    EXPECT_TRUE(Board().ClearButton->ActiveSelf());

    // The cell's own button takes the piece out: the target moves back and the button shows again.
    Cells()[0]->ClearAnswerBtn();
    EXPECT_FALSE(Cells()[0]->Fill());
    EXPECT_FALSE(Cells()[0]->AnswerButton->Object().ActiveSelf());
    EXPECT_EQ(SelectedCell(), 0);
    EXPECT_TRUE(Shown(Decoy(0)));
    EXPECT_EQ(Decoy(0).LinkedAnswer(), nullptr);
    EXPECT_EQ(Cells()[0]->LinkedButton(), nullptr);

    // So does RemoveAnswer on the button whose piece is in a cell.
    TrueButton(1).RemoveAnswer();
    EXPECT_FALSE(Cells()[1]->Fill());
    EXPECT_TRUE(Shown(TrueButton(1)));
    EXPECT_FALSE(Board().ClearButton->ActiveSelf());
}

TEST_F(BoardFixture, AWrongFullBoardFlashesForHalfASecondAndKeepsItsPieces) {
    StartFirstLevel();
    // Switched off first, so that finding it on later shows the wrong board did it.
    Board().GuideLight->SetActive(false);
    for (std::size_t i = 0; i < 3; ++i) Decoy(i).Button();
    std::vector<std::string> wrong{Decoy(0).Value(), Decoy(1).Value(), Decoy(2).Value()};
    EXPECT_EQ(Entered(), wrong);
    EXPECT_EQ(Looks(), (std::vector<std::string>{"False", "False", "False"}));
    EXPECT_TRUE(Board().GuideLight->ActiveSelf());
    EXPECT_EQ(Frontier(), 1);
    // A full board has no empty cell to aim at, so no cell is highlighted.
    EXPECT_EQ(SelectedCell(), -1);
    // The flash lasts 0.5 s: at 0.4 s it must still show, and at 0.4 + 0.2 = 0.6 s it must be
    // over.
    t.Seconds(0.4);
    EXPECT_EQ(Looks(), (std::vector<std::string>{"False", "False", "False"}));
    t.Seconds(0.2);
    EXPECT_EQ(Looks(), (std::vector<std::string>{"Default", "Default", "Default"}));
    EXPECT_EQ(Entered(), wrong);
    for (Answer* a : Cells()) EXPECT_TRUE(a->AnswerButton->Object().ActiveSelf());
    EXPECT_TRUE(Board().ClearButton->ActiveSelf());
}

// With no empty cell left, a press swaps out the piece in the last cell and gives its button back.
// Each swap tests the board again, so a player can correct the last letter without clearing it
// first.
TEST_F(BoardFixture, OnAFullBoardAnotherPieceReplacesTheLastOneAndIsTestedAgain) {
    StartFirstLevel();
    TrueButton(0).Button();
    TrueButton(1).Button();
    Decoy(0).Button();
    EXPECT_EQ(Looks()[2], "False");
    EXPECT_EQ(Frontier(), 1);

    Decoy(1).Button();
    EXPECT_EQ(Entered()[2], Decoy(1).Value());
    EXPECT_TRUE(Shown(Decoy(0)));
    EXPECT_FALSE(Shown(Decoy(1)));
    EXPECT_EQ(Frontier(), 1);

    TrueButton(2).Button();
    EXPECT_TRUE(Shown(Decoy(1)));
    EXPECT_EQ(Entered(), (std::vector<std::string>{"س", "ی", "ب"}));
    EXPECT_EQ(Frontier(), 2);
}

TEST_F(BoardFixture, ARevealedCellIsFinal) {
    StartFirstLevel();
    Decoy(0).Button();
    Decoy(1).Button();
    // The reveal hint places the true piece, then reveals the cell and tests the board.
    Answer& last = *Cells()[2];
    // The piece has to be in the cell before the reveal, and its button is disabled so that it
    // cannot be used a second time.
    last.ChangeValue(TrueButton(2));
    TrueButton(2).Disable();
    last.ShowTrueValue();
    Board().CheckAfterEnter();
    // The first two pieces are wrong, so the board fails, but the revealed cell keeps its own look
    // through the flash.
    EXPECT_EQ(Looks(), (std::vector<std::string>{"False", "False", "True"}));
    EXPECT_FALSE(last.AnswerButton->interactable);
    EXPECT_EQ(last.Txt->text, "ب");

    // With every cell filled the target is the revealed last cell: a press places nothing.
    Decoy(2).Button();
    EXPECT_TRUE(Shown(Decoy(2)));
    EXPECT_EQ(Decoy(2).LinkedAnswer(), nullptr);
    EXPECT_EQ(Entered()[2], "ب");

    // Clearing and the select mode leave it alone; the clear button hides once only it is filled.
    last.ClearAnswer();
    last.SetActiveSelectBtn(true);
    EXPECT_TRUE(last.Fill());
    EXPECT_FALSE(last.SelectBttn->ActiveSelf());
    Board().ClearAllAnswerBtn();
    EXPECT_EQ(Entered(), (std::vector<std::string>{"", "", "ب"}));
    EXPECT_TRUE(Shown(Decoy(0)));
    EXPECT_FALSE(Shown(TrueButton(2)));
    EXPECT_FALSE(Board().ClearButton->ActiveSelf());
    EXPECT_EQ(SelectedCell(), 0);
    // Runs past the end of the flash, whose reset must not turn the revealed cell back to its
    // default look.
    t.Seconds(0.6);
    EXPECT_EQ(Looks()[2], "True");
}

TEST_F(BoardFixture, ARevealThatCompletesARightBoardWinsAtOnce) {
    StartFirstLevel();
    TrueButton(0).Button();
    TrueButton(1).Button();
    Answer& last = *Cells()[2];
    last.ChangeValue(TrueButton(2));
    last.ShowTrueValue();
    // Revealing alone does not judge the board. The win comes with CheckAfterEnter, so a hint that
    // skipped that call would leave a solved board unfinished.
    EXPECT_EQ(Frontier(), 1);
    Board().CheckAfterEnter();
    EXPECT_EQ(Frontier(), 2);
}

TEST_F(BoardFixture, SelectModeSwapsTheCellFaceForItsSelectButton) {
    StartFirstLevel();
    Answer& cell = *Cells()[1];
    cell.SetActiveSelectBtn(true);
    EXPECT_FALSE(cell.AnswerPanel->ActiveSelf());
    EXPECT_TRUE(cell.SelectBttn->ActiveSelf());
    cell.SetActiveSelectBtn(false);
    EXPECT_TRUE(cell.AnswerPanel->ActiveSelf());
    EXPECT_FALSE(cell.SelectBttn->ActiveSelf());
}

TEST_F(BoardFixture, ANewBoardDiscardsTheOldCellsAndTheirPendingFlash) {
    StartFirstLevel();
    for (std::size_t i = 0; i < 3; ++i) Decoy(i).Button();
    // Starts the level again while the flash of the old board is still running.
    Levels().StartLevel(1);
    // Goes past the moment the old flash would have ended, so a leftover timer acting on the new
    // cells would show up here.
    t.Seconds(0.6);
    EXPECT_EQ(Cells().size(), 3u);
    EXPECT_EQ(Entered(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Looks(), (std::vector<std::string>{"Default", "Default", "Default"}));
    EXPECT_FALSE(Board().GuideLight->ActiveSelf());
    EXPECT_EQ(Shape(Board()).size(), 1u);
}

TEST_F(BoardFixture, ACellRevealedDuringTheWrongFlashKeepsItsRevealedLook) {
    StartFirstLevel();
    for (std::size_t i = 0; i < 3; ++i) Decoy(i).Button();
    EXPECT_EQ(Looks(), (std::vector<std::string>{"False", "False", "False"}));
    // The chosen-cell hint reveals cell 1 while the flash is still on.
    t.Seconds(0.2);
    Answer& chosen = *Cells()[1];
    chosen.ChangeValue(TrueButton(1));
    // The decoy that sat in cell 1 was replaced by ChangeValue; the true button is hidden here
    // because its piece is now fixed.
    TrueButton(1).Disable();
    chosen.ShowTrueValue();
    Board().CheckAfterEnter();
    // The clock is now at 0.6 s. The first flash ended at 0.5 s and put cell 0 back, although the
    // board was tested again at 0.2 s.
    t.Seconds(0.4);
    EXPECT_EQ(Looks()[0], "Default");
    EXPECT_EQ(Looks()[1], "True");
    // At 1.2 s a flash begun by the second test is over as well, and the revealed cell must have
    // outlived both.
    t.Seconds(0.6);
    EXPECT_EQ(Looks(), (std::vector<std::string>{"Default", "True", "Default"}));
    EXPECT_TRUE(chosen.IsTrue());
}

TEST_F(BoardSoundFixture, EachBoardActionMakesItsOwnSound) {
    // A press places a piece and plays the select sound; the cell's own button takes it out with the remove
    // sound; the clear-all button is silent.
    Decoy(0).Button();
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Select"}));
    Cells()[0]->ClearAnswerBtn();
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Remove"}));
    Decoy(0).Button();
    Decoy(1).Button();
    // Throws away the two select sounds, so that the next check sees only what clearing does.
    Sounds();
    Board().ClearAllAnswerBtn();
    EXPECT_EQ(Sounds(), std::vector<std::string>{});
    EXPECT_EQ(Entered(), (std::vector<std::string>{"", "", ""}));

    // The press that completes a wrong board tests it inside the press: the wrong sound comes first.
    for (std::size_t i = 0; i < 3; ++i) Decoy(i).Button();
    // Three presses give four sounds: the third adds WrongAnswer, and its own Select follows only
    // after the test has returned.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Select", "Select", "WrongAnswer", "Select"}));

    // The select button of the chosen-cell mode plays the button sound.
    Board().ClearAllAnswerBtn();
    Cells()[2]->SetActiveSelectBtn(true);
    Cells()[2]->SelectBtn();
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Button"}));
}

TEST_F(BoardSoundFixture, APressOnAFullBoardEndingInARevealedCellPlacesNothingButStillSounds) {
    TrueButton(0).Button();
    Decoy(0).Button();
    Answer& last = *Cells()[2];
    last.ChangeValue(TrueButton(2));
    TrueButton(2).Disable();
    last.ShowTrueValue();
    Board().CheckAfterEnter();
    // Drops the sounds of the setup, including the wrong answer that the decoy in the second cell
    // causes.
    Sounds();
    std::vector<std::string> before = Entered();
    Decoy(1).Button();
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Select"}));
    // The target is the revealed last cell, which takes no other piece, so the press changes
    // nothing but still gives its sound.
    EXPECT_EQ(Entered(), before);
    EXPECT_TRUE(Shown(Decoy(1)));
    EXPECT_EQ(Decoy(1).LinkedAnswer(), nullptr);
}

TEST_F(BoardSoundFixture, TheWinningPressPlaysTheWinBeforeItsSelectSound) {
    for (std::size_t i = 0; i < 3; ++i) TrueButton(i).Button();
    EXPECT_EQ(Frontier(), 2);
    std::vector<std::string> sounds = Sounds();
    // Checks for at least four, because a win may add further sounds; only the order of the first
    // four is fixed.
    ASSERT_GE(sounds.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + 4),
              (std::vector<std::string>{"Select", "Select", "LevelWin", "Select"}));
}

TEST_F(BoardFixture, ABoardWithoutCellsNeverCountsAsSolved) {
    // Every cell of an empty board is trivially filled and right; it must not win the level by being built.
    for (GameMode mode : {GameMode::Letters, GameMode::Words, GameMode::Time}) {
        // Puts the frontier back to level 1 for each mode, so a wrongly counted win would show as
        // 2.
        SetFrontier(LevelType::Words, 1);
        Play(LevelType::Words, mode);
        Board().SetAnswerCells("", {});
        EXPECT_TRUE(Cells().empty());
        Board().CheckAfterEnter();
        EXPECT_EQ(Frontier(), 1) << static_cast<int>(mode);
        EXPECT_FALSE(Board().ClearButton->ActiveSelf());
        t.Frames(1);
    }
}
