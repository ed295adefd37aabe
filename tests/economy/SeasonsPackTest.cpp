/*
 * Checks the three level type cards on the level panel: their locks, their progress and which of
 * their buttons can be pressed. The stored frontiers feed everything: each type has completed one
 * level fewer than its frontier, and the sum decides which cards are open. Entering the level
 * panel redraws the cards from storage, so tests write the frontiers first. Selecting a card
 * through the slider then settles whether it offers a start button or a lock.
 */
#include "economy/EconomyFixture.h"

#include "economy/SeasonsPack.h"
#include "economy/SeasonsPackManager.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "online/MarzelBannerManager.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/LevelTypes.h"
#include "puzzle/ShowEmoji.h"
#include "shell/SliderManager.h"
#include "shell/UiManager.h"
#include "storage/SafePlayerPrefs.h"

namespace economy_test {
namespace {

using Packs = EconomyFixture;

SeasonsPackManager& Manager() { return SeasonsPackManager::Instance(); }
// The card's place in the list is the numeric value of its type, so the order of the list must
// match the enum. A missing card throws instead of reading past the end.
SeasonsPack& Card(LevelType type) { return *Manager().SeasonsPacks.at(static_cast<std::size_t>(type)); }

// The text is rounded to one decimal, not cut off: 0.08 becomes 0.1 and 12.34 becomes 12.3. No
// scene is needed, so this is a plain TEST.
TEST(SeasonsPackText, PercentagesHaveOneDecimalPersianDigitsAndThePercentSign) {
    EXPECT_EQ(SeasonsPack::PercentText(0.08f), "۰.۱٪");
    EXPECT_EQ(SeasonsPack::PercentText(0), "۰.۰٪");
    EXPECT_EQ(SeasonsPack::PercentText(100), "۱۰۰.۰٪");
    EXPECT_EQ(SeasonsPack::PercentText(12.34f), "۱۲.۳٪");
}

// A card counts the level the player stands on, so even a new player sees more than zero: 1 of
// 1250 Words levels is 0.08%, shown as 0.1, and 1 of 250 films is 0.4%. The total counts completed
// levels only and starts at 0.
TEST_F(Packs, ANewPlayerHasWordsOpenAndTheOtherTwoLockedAt12And24) {
    UiManager::Instance().GoToLevelPanel();
    ASSERT_EQ(Manager().SeasonsPacks.size(), 3u);
    // One row for each card: whether it is locked, how many completed levels it asks for, and its
    // share at level 1.
    struct Expected {
        LevelType type;
        bool locked;
        const char* needed;
        const char* percent;
    };
    for (Expected e :
         {Expected{LevelType::Words, false, "۰", "۰.۱٪"}, Expected{LevelType::Proverbs, true, "۱۲", "۰.۲٪"},
          Expected{LevelType::MoviesAndSeries, true, "۲۴", "۰.۴٪"}}) {
        SeasonsPack& card = Card(e.type);
        EXPECT_EQ(card.levelType, e.type);
        EXPECT_EQ(card.LockPanel->ActiveSelf(), e.locked) << LevelTypes::Name(e.type);
        // The lock panel and the button have to agree; a card that looks locked but still answers
        // would let the player in.
        EXPECT_EQ(card.SeasonsPackButton->interactable, !e.locked) << LevelTypes::Name(e.type);
        EXPECT_EQ(card.StarTxt->GetText(), e.needed);
        EXPECT_EQ(card.LevelTxt->GetText(), "۱");
        EXPECT_EQ(card.ProgressPercentageText->GetText(), e.percent);
        EXPECT_EQ(card.Title1->GetText(), LevelInfo::ToFarsi(e.type));
        EXPECT_EQ(card.Title2->GetText(), LevelInfo::ToFarsi(e.type));
        // The emojis belong to the frontier level, here level 1 of the type.
        EXPECT_EQ(card.theShowEmoji->ShownNames(), LevelInfo::GetLevelIfo(1, e.type).Emojis);
    }
    // The bar takes a fraction while the text takes a percentage: 1 / 1250 = 0.0008 against 0.08.
    // It is also not rounded, hence the narrow tolerance.
    EXPECT_NEAR(Card(LevelType::Words).ProgressPercentageValue->fillAmount, 0.0008f, 1e-6);
    EXPECT_EQ(Manager().TotalProgressPercentageText->GetText(), "۰.۰٪");
    EXPECT_FLOAT_EQ(Manager().TotalProgressPercentageValue->fillAmount, 0);
}

TEST_F(Packs, ProverbsOpenAt12CompletedAndFilmsAt24) {
    struct Case {
        int words;
        int proverbs;
        bool proverbsLocked;
        bool filmsLocked;
    };
    // Completed levels in turn: 12 + 0 = 12, 0 + 12 = 12, 12 + 11 = 23 and 12 + 12 = 24. The first
    // two show that it does not matter which type the levels come from, the last two stand on
    // either side of the films' gate.
    for (Case c :
         {Case{13, 1, false, true}, Case{1, 13, false, true}, Case{13, 12, false, true}, Case{13, 13, false, false}}) {
        // A frontier is the next level to play, so one is taken off for each type. Films stay at
        // frontier 1 and add 0.
        int completed = c.words - 1 + c.proverbs - 1;
        SetFrontier(LevelType::Words, c.words);
        SetFrontier(LevelType::Proverbs, c.proverbs);
        UiManager::Instance().GoToLevelPanel();
        EXPECT_EQ(Manager().Sum(), completed);
        EXPECT_EQ(Card(LevelType::Proverbs).LockPanel->ActiveSelf(), c.proverbsLocked) << completed;
        EXPECT_EQ(Card(LevelType::MoviesAndSeries).LockPanel->ActiveSelf(), c.filmsLocked) << completed;
        // Each card is selected before its buttons are checked, since the slider's change of card
        // updates its start and lock buttons.
        SliderManager::Instance().ChangeCurrentSliderNumber(LevelType::Proverbs);
        EXPECT_EQ(Card(LevelType::Proverbs).StartButton->ActiveSelf(), !c.proverbsLocked) << completed;
        EXPECT_EQ(Card(LevelType::Proverbs).LockButton->ActiveSelf(), c.proverbsLocked) << completed;
        SliderManager::Instance().ChangeCurrentSliderNumber(LevelType::MoviesAndSeries);
        EXPECT_EQ(Card(LevelType::MoviesAndSeries).StartButton->ActiveSelf(), !c.filmsLocked) << completed;
        EXPECT_EQ(Card(LevelType::MoviesAndSeries).LockButton->ActiveSelf(), c.filmsLocked) << completed;
    }
}

TEST_F(Packs, AtElevenCompletedProverbsStayLockedAndItsStartButtonIsALock) {
    // Frontier 12 means 11 completed, one short of the gate.
    SetFrontier(LevelType::Words, 12);
    UiManager::Instance().GoToLevelPanel();
    EXPECT_TRUE(Card(LevelType::Proverbs).LockPanel->ActiveSelf());
    SliderManager::Instance().ChangeCurrentSliderNumber(LevelType::Proverbs);
    EXPECT_FALSE(Card(LevelType::Proverbs).StartButton->ActiveSelf());
    EXPECT_TRUE(Card(LevelType::Proverbs).LockButton->ActiveSelf());
    // The lock takes the card's clicks.
    auto* shade = Card(LevelType::Proverbs).LockPanel->GetComponent<engine::Button>();
    ASSERT_NE(shade, nullptr);
    // The shade is a button with no action: it catches a click meant for the card beneath and does
    // nothing with it.
    EXPECT_TRUE(shade->onClick == nullptr);
}

// While the row glides from Words to Proverbs the Words card's start button is still on screen; it would start
// the selected type, so only the card in view answers.
TEST_F(Packs, OnlyTheStartButtonOfTheCardInViewIsLive) {
    SetFrontier(LevelType::Words, 13); // proverbs open, so no lock stands in the way
    UiManager::Instance().GoToLevelPanel();
    SliderManager::Instance().RightBtn();
    // A single frame starts the glide without finishing it, which is the moment under test.
    t.Frames(1);
    engine::Vec2 wordsStart = Card(LevelType::Words).StartButton->WorldRect().Center();
    // These two assertions keep the test honest: with the button already off the canvas, the click
    // below would miss for the wrong reason.
    ASSERT_GT(wordsStart.x, 0);
    ASSERT_LT(wordsStart.x, engine::Engine::CanvasWidth);
    for (LevelType type : LevelTypes::All) {
        // Proverbs is live although its card is still gliding in: the selected type decides, not
        // the position on screen.
        EXPECT_EQ(Card(type).StartButton->GetComponent<engine::Button>()->interactable, type == LevelType::Proverbs)
            << LevelTypes::Name(type);
    }
    // A queued click is handled in the next frame. Staying on the level panel shows that the Words
    // button ignored it.
    t.engine.QueueClick(wordsStart);
    t.Frames(1);
    EXPECT_EQ(UiManager::Instance().activePanel, UiManager::ActivePanel::Level);

    // Gives the glide time to end, so that the button's centre read below is its resting place.
    t.Frames(120);
    MarzelBannerManager::Instance().Close(); // past 5 completed levels the cross-promotion banner may cover the panel
    t.engine.QueueClick(Card(LevelType::Proverbs).StartButton->WorldRect().Center());
    t.Frames(1);
    EXPECT_EQ(UiManager::Instance().activePanel, UiManager::ActivePanel::Game);
    EXPECT_EQ(LevelManager::Instance().levelType(), LevelType::Proverbs);
}

// With the films card in view and locked, no start button is within reach of a click, a key or the driver: the
// card's own is swapped for its lock and the others are off the canvas.
TEST_F(Packs, ALockedCardInViewLeavesNoStartButtonToPress) {
    UiManager::Instance().GoToLevelPanel();
    SliderManager::Instance().ChangeCurrentSliderNumber(LevelType::MoviesAndSeries);
    t.Frames(120);
    // Brings the rectangles up to date after the glide, since the hit test below depends on them.
    t.engine.UpdateLayout();
    for (LevelType type : LevelTypes::All) {
        engine::Button* start = Card(type).StartButton->GetComponent<engine::Button>();
        // Aims at the centre of each start button, where a click would land, and expects to find
        // something else or nothing there.
        EXPECT_NE(t.engine.HitTest(start->Object().WorldRect().Center()), start) << LevelTypes::Name(type);
    }
}

// Opened cards close again when the total they are opened by cannot be read; Words needs no total and stays.
TEST_F(Packs, CardsWhoseGateCannotBeReadStayLocked) {
    // 29 completed levels open both gated cards, so the test starts from open cards and can see
    // them close.
    SetFrontier(LevelType::Words, 30);
    UiManager::Instance().GoToLevelPanel();
    SliderManager::Instance().ChangeCurrentSliderNumber(LevelType::MoviesAndSeries);
    ASSERT_FALSE(Card(LevelType::MoviesAndSeries).LockPanel->ActiveSelf());
    ASSERT_TRUE(Card(LevelType::MoviesAndSeries).StartButton->ActiveSelf());

    // The Proverbs frontier is part of the sum, so spoiling it breaks the gate of both Proverbs
    // and films, though the films' own value is fine.
    SafePlayerPrefs::SetString(LevelManager::GetKeyLevelType(LevelType::Proverbs), "");
    // The error still reaches the caller, so the locks must be in place by the time it leaves. A
    // card that kept its earlier state would stay open.
    EXPECT_ANY_THROW(UiManager::Instance().GoToLevelPanel());
    EXPECT_FALSE(Card(LevelType::Words).LockPanel->ActiveSelf());
    EXPECT_TRUE(Card(LevelType::Proverbs).LockPanel->ActiveSelf());
    EXPECT_TRUE(Card(LevelType::MoviesAndSeries).LockPanel->ActiveSelf());
    // Selecting the card fails in the same way, and the card must be left with its lock showing,
    // not with the start button from before.
    EXPECT_ANY_THROW(SliderManager::Instance().ChangeCurrentSliderNumber(LevelType::MoviesAndSeries));
    EXPECT_FALSE(Card(LevelType::MoviesAndSeries).StartButton->ActiveSelf());
    EXPECT_TRUE(Card(LevelType::MoviesAndSeries).LockButton->ActiveSelf());

    // The always open type still starts: its gate reads nothing.
    SliderManager::Instance().ChangeCurrentSliderNumber(LevelType::Words);
    EXPECT_TRUE(Card(LevelType::Words).StartButton->ActiveSelf());
    LevelManager::Instance().StartBtn();
    EXPECT_EQ(UiManager::Instance().activePanel, UiManager::ActivePanel::Game);
}

TEST_F(Packs, ACardsButtonOpensTheSeasonListOfItsTypeWithTheButtonSound) {
    // 24 completed levels open all three cards, so each button can be pressed.
    SetFrontier(LevelType::Words, 25);
    for (LevelType type : LevelTypes::All) {
        UiManager::Instance().GoToLevelPanel();
        t.Frames(1);
        // Drops the sounds made on the way to the panel, since the check below compares the whole
        // list and not just one name.
        Sounds();
        engine::Button* button = Card(type).SeasonsPackButton;
        ASSERT_TRUE(button && button->interactable) << LevelTypes::Name(type);
        button->Press();
        // The type is selected by the press itself, before the dialog opens, so the season list
        // knows which type to show.
        EXPECT_EQ(LevelManager::Instance().levelType(), type);
        EXPECT_EQ(Sounds(), (std::vector<std::string>{"Button"})) << LevelTypes::Name(type);
        t.Frames(1);
        EXPECT_TRUE(Open(MessageManager::Message::Seasons)) << LevelTypes::Name(type);
        // Closed and given time to go, so that the next card does not find the previous dialog
        // still open.
        MessageManager::Instance().SeasonsMessage(false);
        t.Seconds(0.5);
    }
}

TEST_F(Packs, StarsOfTheTimedModeOpenNoCard) {
    // A score of 150 is far above both gates, so a sum that counted it would open the two cards.
    SafePlayerPrefs::SetString("BestTimeScore", "150");
    UiManager::Instance().GoToLevelPanel();
    EXPECT_TRUE(Card(LevelType::Proverbs).LockPanel->ActiveSelf());
    EXPECT_TRUE(Card(LevelType::MoviesAndSeries).LockPanel->ActiveSelf());
}

TEST_F(Packs, ACardShowsTheFrontierLevelAndItsShareOfTheType) {
    // Chosen for a round share: 125 of 250 films is exactly one half. Words then moves the total
    // without touching this card.
    SetFrontier(LevelType::MoviesAndSeries, 125);
    SetFrontier(LevelType::Words, 30);
    UiManager::Instance().GoToLevelPanel();
    SeasonsPack& films = Card(LevelType::MoviesAndSeries);
    // The card shows the frontier itself, 125, not the 124 levels completed.
    EXPECT_EQ(films.LevelTxt->GetText(), "۱۲۵");
    EXPECT_EQ(films.ProgressPercentageText->GetText(), "۵۰.۰٪");
    EXPECT_NEAR(films.ProgressPercentageValue->fillAmount, 0.5f, 1e-5);
    EXPECT_EQ(films.theShowEmoji->ShownNames(), LevelInfo::GetLevelIfo(125, LevelType::MoviesAndSeries).Emojis);
    // 29 + 0 + 124 completed of 1997: 7.66...
    EXPECT_EQ(Manager().TotalProgressPercentageText->GetText(), "۷.۷٪");
}

} // namespace
} // namespace economy_test
