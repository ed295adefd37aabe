/*
 * Loads words and film levels in a running scene and checks what hints do to the board, the coins
 * and the stored progress. A typical case sets the frontier, loads a level with Start, uses a
 * hint, then compares cells, buttons, the balance and the raw preference strings. The frontier
 * must be set before Start, because it decides whether a level counts as new or replayed, and so
 * whether a hint is charged and stored. A case that sets no coins begins with 200, so one 30-coin
 * reveal leaves 170. Restart followed by Start checks what comes back from storage.
 */
#include "economy/EconomyFixture.h"

#include "engine/Button.h"
#include "engine/Text.h"
#include "hints/SaveGuideManager.h"

namespace economy_test {
namespace {

using Message = MessageManager::Message;

// Words level 5 has four letters on the board.
constexpr int Level = 5;

struct Hints : EconomyFixture {
    GuideManager& Guide() { return GuideManager::Instance(); }
    void SetWordsFrontier(int level) { SetFrontier(LevelType::Words, level); }
    // Tells a key that was never written from one that holds a value, which the replay case needs
    // to prove that nothing was stored.
    static std::string Stored(const std::string& key) {
        return SafePlayerPrefs::HasKey(key) ? SafePlayerPrefs::GetString(key) : "<absent>";
    }
    bool StoreOpen() { return Open(Message::Store); }
    // One flag per cell in board order, whatever order the cells were revealed in; the stored list
    // keeps the reveal order instead.
    std::vector<bool> Revealed() {
        std::vector<bool> r;
        for (Answer* a : Cells()) r.push_back(a->IsTrue());
        return r;
    }
    // Opens the chooser and taps cell index.
    void RevealChosen(int index) {
        // Opening the chooser is what costs the 40 coins on a frontier level; the tap below is
        // free.
        Guide().ShowOneCustomAnswerBtn();
        auto* select = Cells().at(static_cast<std::size_t>(index))->SelectBttn->GetComponent<engine::Button>();
        // A failed ASSERT only leaves this helper, so the calling test runs on. It also needs the
        // helper to return void.
        ASSERT_TRUE(select && select->CanPress());
        select->Press();
    }
};

TEST_F(Hints, TheFiveHintsHaveFixedPricesShownOnTheirLabels) {
    // The index is the hint: 0 quick reveal, 1 chooser, 2 removing the decoys, 3 whole answer, 4
    // extra film information. The balances expected in the other cases are built on these numbers.
    EXPECT_EQ(GuideManager::Prices, (std::array<int, 5>{30, 40, 90, 100, 10}));
    ASSERT_EQ(Guide().CoinTxts.size(), 5u);
    // The labels use Persian digits, so they cannot be compared with the plain decimal text of the
    // prices.
    const char* shown[] = {"۳۰", "۴۰", "۹۰", "۱۰۰", "۱۰"};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(Guide().CoinTxts[i]->GetText(), shown[i]) << i;
}

TEST_F(Hints, OnTheFrontierLevelARevealIsChargedAndStoredAndTheNextOneWithoutCoinsOpensTheStore) {
    SetWordsFrontier(Level);
    Start(LevelType::Words, Level);
    // 35 covers one reveal at 30 and leaves 5, too little for a second one.
    SetCoins(35);
    MessageManager::Instance().GuideMessage(true);
    t.Frames(1);
    Guide().ShowOneAnswerBtn();
    EXPECT_EQ(StoredCoins(), "5");
    EXPECT_EQ(Revealed(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Stored("WordCells"), "0");
    // A paid hint closes the hint dialog by itself; 0.3 s gives it time to finish closing.
    t.Seconds(0.3);
    EXPECT_FALSE(Open(Message::Guide));

    MessageManager::Instance().GuideMessage(true);
    t.Frames(1);
    Guide().ShowOneAnswerBtn();
    t.Frames(1);
    EXPECT_TRUE(StoreOpen());
    // A refused hint leaves its dialog open as well as the store, and the balance, board and
    // stored list stay as they were.
    EXPECT_TRUE(Open(Message::Guide));
    EXPECT_EQ(StoredCoins(), "5");
    EXPECT_EQ(Revealed(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Stored("WordCells"), "0");
}

TEST_F(Hints, OnAReplayedLevelAHintIsFreeButNeedsThePriceAndStoresNothing) {
    SetWordsFrontier(Level + 3);
    Start(LevelType::Words, Level);
    // On a replay the balance is compared with the price but not reduced: 35 passes the 30 of a
    // reveal and fails the 90 of removing decoys, while 100 passes it and stays 100.
    SetCoins(35);
    Guide().ShowOneAnswerBtn();
    EXPECT_EQ(StoredCoins(), "35");
    EXPECT_TRUE(Cells()[0]->IsTrue());
    Guide().RemoveAllAdditionalButtonsBtn();
    t.Frames(1);
    EXPECT_TRUE(StoreOpen());
    SetCoins(100);
    Guide().RemoveAllAdditionalButtonsBtn();
    EXPECT_EQ(StoredCoins(), "100");
    for (InputButton* d : Decoys()) EXPECT_TRUE(d->Disabled);
    EXPECT_EQ(Stored("WordCells"), "<absent>");
    EXPECT_EQ(Stored("WordExtraButtons"), "<absent>");

    MessageManager::Instance().StoreMessage(false);
    t.Seconds(0.3);
    // 20 is below the 30 of a reveal, so even a free hint is refused and cell 1 stays unrevealed.
    SetCoins(20);
    Guide().ShowOneAnswerBtn();
    t.Frames(1);
    EXPECT_TRUE(StoreOpen());
    EXPECT_FALSE(Cells()[1]->IsTrue());
    EXPECT_EQ(StoredCoins(), "20");
}

TEST_F(Hints, RevealingACellHoldingAWrongPieceSendsThatButtonBack) {
    SetWordsFrontier(Level);
    Start(LevelType::Words, Level);
    InputButton* decoy = Decoys().at(0);
    // On a fresh board the pressed piece lands in cell 0, the same cell the quick reveal picks
    // next.
    decoy->Button();
    ASSERT_EQ(Cells()[0]->EnteredValue(), decoy->Value());
    ASSERT_FALSE(decoy->Btn->ActiveSelf());
    Guide().ShowOneAnswerBtn();
    // The decoy goes back to the player as a usable button; it is neither used up nor disabled by
    // the reveal.
    EXPECT_TRUE(decoy->Btn->ActiveSelf());
    EXPECT_FALSE(decoy->Disabled);
    EXPECT_TRUE(Cells()[0]->IsTrue());
    EXPECT_EQ(Cells()[0]->EnteredValue(), Cells()[0]->TrueValue());
    EXPECT_EQ(Cells()[0]->Txt->GetText(), Cells()[0]->TrueValue());
    // A reveal uses up the cell's own true button, and the cell can no longer be pressed, so the
    // revealed piece cannot be taken out again.
    EXPECT_FALSE(TrueButtons()[0]->Btn->ActiveSelf());
    EXPECT_TRUE(TrueButtons()[0]->Disabled);
    EXPECT_FALSE(Cells()[0]->AnswerButton->interactable);
    EXPECT_EQ(StoredCoins(), "170");
}

TEST_F(Hints, ATrueButtonPlacedInAnotherCellLeavesItWhenItsOwnCellIsRevealed) {
    SetWordsFrontier(Level);
    Start(LevelType::Words, Level);
    InputButton* second = TrueButtons().at(1);
    second->Button(); // lands in cell 0, the target
    ASSERT_EQ(Cells()[0]->LinkedButton(), second);
    // The piece that cell 1 needs lies in cell 0. Cell 0 must let go of it first, or one button
    // would fill two cells.
    RevealChosen(1);
    EXPECT_FALSE(Cells()[0]->Fill());
    EXPECT_TRUE(Cells()[1]->IsTrue());
    EXPECT_EQ(Cells()[1]->EnteredValue(), Cells()[1]->TrueValue());
    EXPECT_FALSE(second->Btn->ActiveSelf());
    // Cell 0 is empty again and becomes the target for the next piece.
    EXPECT_TRUE(Cells()[0]->Selected->ActiveSelf());
    EXPECT_EQ(StoredCoins(), "160");
    EXPECT_EQ(Stored("WordCells"), "1");
}

TEST_F(Hints, TheChooserChargesWhenItOpensAndHidesItselfOnceACellIsTapped) {
    SetWordsFrontier(Level);
    Start(LevelType::Words, Level);
    Guide().ShowOneAnswerBtn(); // cell 0 revealed
    Guide().ShowOneCustomAnswerBtn();
    // 200 - 30 for the quick reveal - 40 for the chooser = 130. The tap further down adds no
    // charge because the chooser was paid for on opening.
    EXPECT_EQ(StoredCoins(), "130");
    EXPECT_TRUE(Guide().Selecting());
    // A cell that is already revealed offers no selection button; the others swap their normal
    // face for one.
    EXPECT_FALSE(Cells()[0]->SelectBttn->ActiveSelf());
    for (std::size_t i = 1; i < Cells().size(); ++i) {
        EXPECT_TRUE(Cells()[i]->SelectBttn->ActiveSelf()) << i;
        EXPECT_FALSE(Cells()[i]->AnswerPanel->ActiveSelf()) << i;
    }
    // Asking for the chooser again while it is up charges nothing more.
    MessageManager::Instance().GuideMessage(true);
    t.Frames(1);
    Guide().ShowOneCustomAnswerBtn();
    EXPECT_EQ(StoredCoins(), "130");
    EXPECT_TRUE(Guide().Selecting());
    t.Seconds(0.3);
    EXPECT_FALSE(Open(Message::Guide));
    Cells()[3]->SelectBttn->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(Guide().Selecting());
    for (Answer* a : Cells()) EXPECT_FALSE(a->SelectBttn->ActiveSelf());
    EXPECT_EQ(Revealed(), (std::vector<bool>{true, false, false, true}));
    // Cells are stored in the order they were revealed: 0 by the quick reveal, then 3 by the tap.
    EXPECT_EQ(Stored("WordCells"), "0;3");
    EXPECT_EQ(StoredCoins(), "130");
}

TEST_F(Hints, AChooserLeftOpenDoesNotFollowThePlayerToTheNextLevel) {
    SetWordsFrontier(Level);
    Start(LevelType::Words, Level);
    Guide().ShowOneCustomAnswerBtn();
    EXPECT_EQ(StoredCoins(), "160");
    ASSERT_TRUE(Guide().Selecting());
    // Loading another level ends the selection without giving back the 40 coins, and the new board
    // must show no selection buttons.
    Start(LevelType::Words, Level - 1);
    EXPECT_FALSE(Guide().Selecting());
    for (Answer* a : Cells()) EXPECT_FALSE(a->SelectBttn->ActiveSelf());
    EXPECT_EQ(StoredCoins(), "160");
}

TEST_F(Hints, AfterARestartCellsTwoThenZeroAndTheDecoysAreBackWithoutASecondCharge) {
    SetWordsFrontier(Level);
    Start(LevelType::Words, Level);
    // Revealing 2 before 0 makes the stored order differ from the board order, so a sorted list
    // would be noticed. The cost is 40 + 40 + 90 = 170, which leaves 30 of 200.
    RevealChosen(2);
    RevealChosen(0);
    Guide().RemoveAllAdditionalButtonsBtn();
    EXPECT_EQ(Stored("WordCells"), "2;0");
    EXPECT_EQ(Stored("WordExtraButtons"), "1");
    EXPECT_EQ(StoredCoins(), "30");
    EXPECT_FALSE(Guide().RemoveAllExtraBtnObject->interactable);

    Restart();
    Start(LevelType::Words, Level);
    EXPECT_EQ(Revealed(), (std::vector<bool>{true, false, true, false}));
    // Restored cells must use up their true buttons too, otherwise the player could place the same
    // piece again.
    for (std::size_t i : {0u, 2u}) {
        EXPECT_EQ(Cells()[i]->EnteredValue(), Cells()[i]->TrueValue());
        EXPECT_FALSE(TrueButtons()[i]->Btn->ActiveSelf());
    }
    for (InputButton* d : Decoys()) {
        EXPECT_TRUE(d->Disabled);
        EXPECT_FALSE(d->Btn->ActiveSelf());
    }
    EXPECT_FALSE(Guide().RemoveAllExtraBtnObject->interactable);
    EXPECT_EQ(StoredCoins(), "30");
    // Restoring must not save the cells a second time; that would turn the list into 2;0;2;0.
    EXPECT_EQ(Stored("WordCells"), "2;0");
    // The target moved to the first cell still to fill.
    EXPECT_TRUE(Cells()[1]->Selected->ActiveSelf());
}

TEST_F(Hints, ACellRevealedWhileTheChooserIsOpenGetsItsFaceBackAndTheChooserStaysForTheOthers) {
    SetWordsFrontier(Level);
    Start(LevelType::Words, Level);
    Guide().ShowOneCustomAnswerBtn();
    ASSERT_TRUE(Guide().Selecting());
    // The quick reveal of the second help button, pressed over the open chooser.
    Guide().ShowOneAnswerBtn();
    EXPECT_TRUE(Cells()[0]->IsTrue());
    // The open chooser had hidden this cell's normal face, so the reveal has to bring it back and
    // remove the selection button for this cell alone.
    EXPECT_TRUE(Cells()[0]->AnswerPanel->ActiveSelf());
    EXPECT_FALSE(Cells()[0]->SelectBttn->ActiveSelf());
    EXPECT_TRUE(Guide().Selecting());
    for (std::size_t i = 1; i < Cells().size(); ++i) EXPECT_TRUE(Cells()[i]->SelectBttn->ActiveSelf()) << i;
    // Both hints are paid for: 200 - 40 - 30 = 130. The tap below then uses the selection that is
    // still open.
    EXPECT_EQ(StoredCoins(), "130");

    Cells()[2]->SelectBttn->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(Guide().Selecting());
    for (Answer* a : Cells()) {
        EXPECT_TRUE(a->AnswerPanel->ActiveSelf());
        EXPECT_FALSE(a->SelectBttn->ActiveSelf());
    }
    EXPECT_EQ(Revealed(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(Stored("WordCells"), "0;2");
    EXPECT_EQ(StoredCoins(), "130");
}

TEST_F(Hints, TheRemoveDecoysHintIsOfferedAgainOnEveryLevelWhereItIsUnused) {
    struct Step {
        int level;
        bool removeDecoys;
        bool interactableAfterLoad;
    };
    // The frontier is level 5: its removal is stored and comes back; a removal on a replayed level is forgotten
    // by the next load, and a replayed level never inherits the frontier's.
    const Step steps[] = {{Level, true, true},      {Level - 2, false, true}, {Level - 2, true, true},
                          {Level - 3, false, true}, {Level, false, false},    {Level - 1, false, true}};
    SetWordsFrontier(Level);
    // The steps share one run and one balance. Level 5 is charged, 200 - 90 = 110, and that still
    // covers the 90 which the free removal on level 3 requires. Visiting levels 3, 2 and 4 must
    // neither overwrite the stored flag nor take it over.
    for (const Step& s : steps) {
        Start(LevelType::Words, s.level);
        EXPECT_EQ(Guide().RemoveAllExtraBtnObject->interactable, s.interactableAfterLoad) << s.level;
        bool hidden = !s.interactableAfterLoad;
        for (InputButton* d : Decoys()) EXPECT_EQ(d->Disabled, hidden) << s.level;
        if (s.removeDecoys) {
            Guide().RemoveAllAdditionalButtonsBtn();
            EXPECT_FALSE(Guide().RemoveAllExtraBtnObject->interactable) << s.level;
        }
    }
    EXPECT_EQ(Stored("WordExtraButtons"), "1");
    EXPECT_EQ(StoredCoins(), "110");
}

TEST_F(Hints, StoredCellsThatDoNotFitTheBoardAreSkipped) {
    SetWordsFrontier(Level);
    // The board has cells 0 to 3, so 9, -1 and 4 are skipped and only cell 1 is restored. The bad
    // entries must not stop the good one between them, and restoring costs nothing.
    SafePlayerPrefs::SetString("WordCells", "9;-1;1;4");
    Start(LevelType::Words, Level);
    EXPECT_EQ(Revealed(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(StoredCoins(), "200");
}

TEST_F(Hints, WinningTheFrontierLevelClearsItsHintsAndTheNextLevelStartsWithNone) {
    SetWordsFrontier(Level);
    Start(LevelType::Words, Level);
    RevealChosen(1);
    Guide().RemoveAllAdditionalButtonsBtn();
    Solve();
    // The keys carry no level number. If the win did not clear them, level 6 would open with cell
    // 1 revealed and its decoys gone.
    EXPECT_EQ(Stored("WordCells"), "");
    EXPECT_EQ(Stored("WordExtraButtons"), "0");
    LevelManager::Instance().GoNextLevel();
    t.Frames(1);
    EXPECT_EQ(LevelManager::Instance().LevelNumber(), Level + 1);
    for (bool r : Revealed()) EXPECT_FALSE(r);
    EXPECT_TRUE(Guide().RemoveAllExtraBtnObject->interactable);
    for (InputButton* d : Decoys()) EXPECT_TRUE(d->Btn->ActiveSelf());
}

TEST_F(Hints, TheWholeAnswerTakes100AndWinsTheLevel) {
    SetWordsFrontier(Level);
    Start(LevelType::Words, Level);
    // Exactly the price: 100 - 100 = 0, and the win then pays 5. Unlike the reveal of a last
    // missing cell, this hint is charged although it wins the level.
    SetCoins(100);
    Guide().ShowLevelAnswerBtn();
    EXPECT_EQ(Revealed(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(Frontier(LevelType::Words), Level + 1);
    EXPECT_EQ(StoredCoins(), "5");
    EXPECT_EQ(Stored("WordCells"), "");
    t.Frames(1);
    EXPECT_TRUE(Open(Message::YouWin));
}

TEST_F(Hints, RevealingTheLastMissingCellWinsAndTakesNothingExceptOnTheLastLevel) {
    struct Case {
        int level;
        int frontierAfter;
        const char* coinsAfter;
    };
    // Level 5: the win advances the progress first, then the charge sees an older level; it pays 5. Level 1250:
    // the progress cannot advance, so the reveal is charged and nothing is paid.
    for (Case c : {Case{Level, Level + 1, "40"}, Case{1250, 1250, "5"}}) {
        SetWordsFrontier(c.level);
        Start(LevelType::Words, c.level);
        std::size_t cells = Cells().size();
        // The amount follows the number of cells, so it suits both boards. With four cells it is
        // 30 * 3 + 35 = 125, and three reveals leave 35. The last one ends at 35 + 5 = 40 on level
        // 5 and at 35 - 30 = 5 on level 1250.
        SetCoins(30 * static_cast<int>(cells - 1) + 35);
        for (std::size_t i = 0; i + 1 < cells; ++i) Guide().ShowOneAnswerBtn();
        ASSERT_EQ(StoredCoins(), "35");
        ASSERT_FALSE(Cells().back()->Fill());
        Guide().ShowOneAnswerBtn();
        EXPECT_TRUE(Cells().back()->IsTrue()) << c.level;
        EXPECT_EQ(Frontier(LevelType::Words), c.frontierAfter) << c.level;
        EXPECT_EQ(StoredCoins(), c.coinsAfter) << c.level;
        t.Frames(1);
        EXPECT_TRUE(Open(Message::YouWin)) << c.level;
        MessageManager::Instance().YouWinMessage(false);
        // Gives the win dialog time to close, so the next case does not find the old one still
        // open.
        t.Seconds(0.5);
    }
}

TEST_F(Hints, FilmLevelsShowTheirExtraInformationFreeUpTo15AndForSaleFrom16) {
    SetFrontier(LevelType::Words, 10); // 24 levels done open the films card
    // Nine words levels and fifteen film levels lie below the two frontiers, which makes the 24.
    SetFrontier(LevelType::MoviesAndSeries, 16);
    Start(LevelType::MoviesAndSeries, 15);
    EXPECT_TRUE(Guide().otherInfoPanel->ActiveSelf());
    EXPECT_TRUE(Guide().otherinfoTxt->Object().ActiveSelf());
    EXPECT_FALSE(Guide().otherInfoButton->ActiveSelf());
    EXPECT_FALSE(Guide().OtherInfoHintButton->ActiveSelf());
    EXPECT_FALSE(Guide().otherinfoTxt->GetText().empty());

    Start(LevelType::MoviesAndSeries, 16);
    EXPECT_TRUE(Guide().otherInfoButton->ActiveSelf());
    EXPECT_FALSE(Guide().otherinfoTxt->Object().ActiveSelf());
    EXPECT_TRUE(Guide().OtherInfoHintButton->ActiveSelf());
    // The information costs 10, so 200 becomes 190, and the text takes the place of the buy button
    // at once.
    Guide().otherInfoButton->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(StoredCoins(), "190");
    EXPECT_TRUE(Guide().otherinfoTxt->Object().ActiveSelf());
    EXPECT_FALSE(Guide().otherInfoButton->ActiveSelf());
    EXPECT_EQ(Stored("MoviesAndSeriesOtherInfo"), "1");

    Restart();
    // The purchase is read back from storage: the text is there without a second charge.
    Start(LevelType::MoviesAndSeries, 16);
    EXPECT_TRUE(Guide().otherinfoTxt->Object().ActiveSelf());
    EXPECT_FALSE(Guide().otherInfoButton->ActiveSelf());
    EXPECT_EQ(StoredCoins(), "190");

    // A words level has no extra information, so the panel and its hint button must go even though
    // a film level has just shown them.
    Start(LevelType::Words, 1);
    EXPECT_FALSE(Guide().otherInfoPanel->ActiveSelf());
    EXPECT_FALSE(Guide().OtherInfoHintButton->ActiveSelf());
}

TEST_F(Hints, TheHelpButtonsOpenTheHintDialogAndTheQuickReveal) {
    SetWordsFrontier(Level);
    Start(LevelType::Words, Level);
    auto* first = At("Game/Canvas/GamePanel/HelpBtns/HelpBtn0").GetComponent<engine::Button>();
    auto* second = At("Game/Canvas/GamePanel/HelpBtns/HelpBtn1").GetComponent<engine::Button>();
    ASSERT_TRUE(first && second && first->CanPress() && second->CanPress());
    first->Press();
    t.Frames(1);
    EXPECT_TRUE(Open(Message::Guide));
    // The second button skips the dialog and pays 30 for the next cell right away, even with the
    // hint dialog open.
    second->Press();
    EXPECT_TRUE(Cells()[0]->IsTrue());
    EXPECT_EQ(StoredCoins(), "170");
}

} // namespace
} // namespace economy_test
