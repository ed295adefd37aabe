/*
 * These tests drive the season and level lists and the row of level type cards inside the full
 * game scene, and read the results from the scene objects themselves. Stored progress or direct
 * list calls go in, the list manager fills or reuses child entries, and a shared helper compares
 * the shown entries with the status expected from each number. Lists are filled within the call,
 * while dialogs need a frame before they show, so the tests run a frame before they ask about a
 * dialog. The card row is tested both for its state right after a press and for its position after
 * it has glided.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Button.h"
#include "engine/Text.h"
#include "puzzle/LevelTypes.h"
#include "shell/LevelItem.h"
#include "shell/LevelItemListManager.h"
#include "shell/SliderManager.h"
#include "shell/UiManager.h"
#include "ShellFixture.h"

namespace {

using shell_test::ShellFixture;
using M = MessageManager::Message;
using S = LevelStatus;

// Adds list helpers to the shared scene fixture. The list manager is a singleton of the loaded
// scene, so these helpers work only while the fixture's scene is alive.
struct LevelListsTest : ShellFixture {
    LevelItemListManager& Lists() { return LevelItemListManager::Instance(); }
    // The shown entries of a list, in order.
    static std::vector<LevelItem*> Entries(engine::GameObject& parent) {
        // Hidden children are skipped because a list that shrinks keeps its surplus entries as
        // inactive objects. Counting the children directly would therefore give the longest length
        // so far, not the current one.
        std::vector<LevelItem*> out;
        for (const auto& child : parent.Children()) {
            if (child->ActiveSelf()) out.push_back(child->GetComponent<LevelItem>());
        }
        return out;
    }
    // Statuses and numbers shown: numbers first..last expected, with status by number.
    void ExpectList(engine::GameObject& parent, int first, int count, int now, const std::string& where) {
        auto entries = Entries(parent);
        // A wrong count ends this helper before the loop can index past the end of the vector. The
        // assertion returns only from the helper, so the calling test carries on with its next
        // step.
        ASSERT_EQ(static_cast<int>(entries.size()), count) << where;
        for (int i = 0; i < count; ++i) {
            int number = first + i;
            // Numbers below the current one are complete, the current one is open and those above
            // are locked. With first 26 and now 26, entry 26 is current and 27 to 50 are locked;
            // with first 1 and now 26, all of 1 to 25 are complete.
            S expected = number < now ? S::Complete : number == now ? S::Now : S::Lock;
            EXPECT_EQ(entries[i]->IndexNumber, number) << where;
            EXPECT_EQ(entries[i]->ShownStatus(), expected) << where << " entry " << number;
            // Completed entries keep their button just as the current one does, which is what lets
            // a player replay an old level.
            EXPECT_EQ(entries[i]->Btn->ActiveSelf(), expected != S::Lock) << where << " entry " << number;
            EXPECT_EQ(entries[i]->Lock->ActiveSelf(), expected == S::Lock) << where << " entry " << number;
        }
    }
};

TEST_F(LevelListsTest, EntryFacesFollowTheStatus) {
    // Furthest level 3 in season 1 gives one entry of each kind to look at: index 0 is level 1 and
    // complete, index 2 is level 3 and current, index 3 is level 4 and locked.
    Lists().SetLevelItem(3, 1);
    auto entries = Entries(*Lists().LevelsPos);
    ASSERT_EQ(entries.size(), 25u);
    LevelItem& done = *entries[0];
    LevelItem& now = *entries[2];
    LevelItem& locked = *entries[3];
    EXPECT_TRUE(done.CompleteBtn->ActiveSelf() && done.Btn->ActiveSelf() && done.BtnBG->ActiveSelf());
    EXPECT_FALSE(done.NowBtn->ActiveSelf() || done.Lock->ActiveSelf());
    EXPECT_TRUE(now.NowBtn->ActiveSelf() && now.Btn->ActiveSelf() && now.BtnBG->ActiveSelf());
    EXPECT_FALSE(now.CompleteBtn->ActiveSelf() || now.Lock->ActiveSelf());
    EXPECT_TRUE(locked.Lock->ActiveSelf());
    EXPECT_FALSE(locked.Btn->ActiveSelf() || locked.BtnBG->ActiveSelf() || locked.NowBtn->ActiveSelf() ||
                 locked.CompleteBtn->ActiveSelf());
    EXPECT_EQ(locked.NumberTxt->text, "۴");
    // Hiding the button object must also make its component refuse presses, so the lock does not
    // rest on looks alone.
    EXPECT_FALSE(locked.Btn->GetComponent<engine::Button>()->CanPress()) << "a locked entry cannot be pressed";
}

TEST_F(LevelListsTest, SeasonAndLevelStatusesAroundASeasonBorder) {
    // Furthest level 26: the second season has begun.
    Lists().SetSeasonItem(2, 50);
    ExpectList(*Lists().SeasonsPos, 1, 50, 2, "seasons at 26");
    // A season holds 25 levels, so season 2 starts at (2 - 1) * 25 + 1 = 26. The furthest level is
    // then the first entry and the other 24 are locked.
    Lists().SetLevelItem(26, 2);
    ExpectList(*Lists().LevelsPos, 26, 25, 26, "season 2 at 26");
    Lists().SetLevelItem(26, 1);
    ExpectList(*Lists().LevelsPos, 1, 25, 26, "season 1 at 26");

    // Furthest level 25: still the first season, its last level current.
    Lists().SetSeasonItem(1, 50);
    ExpectList(*Lists().SeasonsPos, 1, 50, 1, "seasons at 25");
    // Level 25 is the other side of the border: it still belongs to season 1, where 24 entries are
    // complete and the last is current. An off-by-one in the season arithmetic would show up in
    // one of these two halves.
    Lists().SetLevelItem(25, 1);
    ExpectList(*Lists().LevelsPos, 1, 25, 25, "season 1 at 25");
}

TEST_F(LevelListsTest, SeasonListOpensFromLevelProgressForTheFurthestLevel) {
    // Only the stored progress is set here, so the season has to be derived from it: level 26 must
    // lead to season 2.
    SetProgress(26, 1, 1);
    LevelManager::Instance().ShowSeasonsList(LevelType::Words);
    ExpectList(*Lists().SeasonsPos, 1, 50, 2, "words");
    // The list above could be checked at once, but the dialog opens on the next frame.
    t.Frames(1);
    EXPECT_TRUE(MessageManager::Instance().IsShown(M::Seasons));
    // The films have ten seasons against fifty for words, so this call also has to hide forty
    // entries left from the list before.
    LevelManager::Instance().ShowSeasonsList(LevelType::MoviesAndSeries);
    EXPECT_EQ(LevelManager::Instance().levelType(), LevelType::MoviesAndSeries);
    ExpectList(*Lists().SeasonsPos, 1, 10, 1, "films");
}

TEST_F(LevelListsTest, TheLastLevelOfATypeStaysCurrentAndTheSliderShowsMaxLevel) {
    // 50 seasons of 25 levels make 1250, the last Words level. The stored number stays within the
    // range after that, so the last entry is shown as current rather than complete.
    SetProgress(1250, 1, 1);
    SliderManager::Instance().ChangeCurrentSliderNumber(LevelType::Words);
    EXPECT_TRUE(SliderManager::Instance().MaxLevel->ActiveSelf());
    Lists().SetLevelItem(1250, 50);
    ExpectList(*Lists().LevelsPos, 1226, 25, 1250, "last season");
    // One step right brings the proverbs card into view, whose progress is 1, so the mark has to
    // be worked out again for the new type and not left over from Words.
    SliderManager::Instance().RightBtn();
    EXPECT_FALSE(SliderManager::Instance().MaxLevel->ActiveSelf()) << "proverbs are not done";
}

TEST_F(LevelListsTest, EntriesAreReusedAndOnlyMissingOnesMade) {
    engine::GameObject& seasons = *Lists().SeasonsPos;
    Lists().SetSeasonItem(1, 10);
    ASSERT_EQ(seasons.ChildCount(), 10u);
    // The address of the first entry is kept so that later checks can tell reuse from an entry
    // destroyed and made again in the same place.
    engine::GameObject* first = seasons.Child(0);
    Lists().SetSeasonItem(1, 20);
    EXPECT_EQ(seasons.ChildCount(), 20u) << "only the ten missing entries are made";
    EXPECT_EQ(seasons.Child(0), first) << "the first entry is reused";
    // The value is still 9 after the list has grown from ten to twenty entries, so it cannot be
    // read as the index of the last child.
    EXPECT_EQ(Lists().childSeasonCount, 9);
    Lists().SetSeasonItem(3, 10);
    EXPECT_EQ(seasons.ChildCount(), 20u);
    EXPECT_EQ(Entries(seasons).size(), 10u) << "a shorter list hides the extra entries";
    EXPECT_FALSE(seasons.Child(15)->ActiveSelf());
    // Growing again after a shorter list has to do two things: show the ten entries hidden before
    // and make the thirty that are missing.
    Lists().SetSeasonItem(3, 50);
    EXPECT_EQ(seasons.ChildCount(), 50u);
    EXPECT_EQ(Entries(seasons).size(), 50u);

    engine::GameObject& levels = *Lists().LevelsPos;
    Lists().SetLevelItem(5, 1);
    engine::GameObject* level = levels.Child(0);
    // Showing another season keeps the same 25 objects and renumbers them, so index 0 turns from
    // level 1 into level 26.
    Lists().SetLevelItem(5, 2);
    EXPECT_EQ(levels.ChildCount(), 25u);
    EXPECT_EQ(levels.Child(0), level);
    EXPECT_EQ(level->GetComponent<LevelItem>()->IndexNumber, 26);
}

TEST_F(LevelListsTest, PressingASeasonOpensItsLevelsAndPressingALevelStartsIt) {
    SetProgress(30, 1, 1);
    LevelManager::Instance().ShowSeasonsList(LevelType::Words);
    t.Frames(1);
    // Index 1 is season 2, which is current because the furthest level, 30, lies between 26 and
    // 50.
    Entries(*Lists().SeasonsPos)[1]->Button();
    EXPECT_EQ(audio.Drain(), std::vector<int>{0}) << "an entry press plays the button sound";
    t.Frames(1);
    EXPECT_TRUE(MessageManager::Instance().IsShown(M::Levels));
    ExpectList(*Lists().LevelsPos, 26, 25, 30, "season 2");

    // Index 2 in season 2 is level 26 + 2 = 28. It lies below the furthest level 30, so it is a
    // replay of a completed level.
    Entries(*Lists().LevelsPos)[2]->Button();
    // Starting a level closes both stacked dialogs at once, but they stay shown while their
    // closing plays, hence the wait before the last two checks.
    EXPECT_TRUE(MessageManager::Instance().IsClosing(M::Levels));
    EXPECT_TRUE(MessageManager::Instance().IsClosing(M::Seasons));
    EXPECT_EQ(LevelManager::Instance().LevelNumber(), 28);
    EXPECT_EQ(UiManager::Instance().activePanel, UiManager::ActivePanel::Game);
    t.Seconds(0.3);
    EXPECT_FALSE(MessageManager::Instance().IsShown(M::Levels));
    EXPECT_FALSE(MessageManager::Instance().IsShown(M::Seasons));
}

TEST_F(LevelListsTest, SliderArrowsAtBothEndsStillReapplyTheType) {
    SliderManager& s = SliderManager::Instance();
    LevelManager& levels = LevelManager::Instance();
    // This is the highest card index, not the number of cards: three cards have the indexes 0 to
    // 2.
    EXPECT_EQ(s.ItemsCount, 2);
    // One arrow press and the whole state expected after it: card index, which arrows are visible,
    // and the level type and game mode applied.
    struct Step {
        void (SliderManager::*press)();
        int index;
        bool left, right;
        LevelType type;
        GameMode mode;
    };
    // The walk starts at the left end, goes to the right end and comes back. It presses against
    // each end, where the index must stay put instead of running to -1 or 3.
    const Step steps[] = {
        {&SliderManager::LeftBtn, 0, false, true, LevelType::Words, GameMode::Letters},
        {&SliderManager::RightBtn, 1, true, true, LevelType::Proverbs, GameMode::Words},
        {&SliderManager::RightBtn, 2, true, false, LevelType::MoviesAndSeries, GameMode::Letters},
        {&SliderManager::RightBtn, 2, true, false, LevelType::MoviesAndSeries, GameMode::Letters},
        {&SliderManager::LeftBtn, 1, true, true, LevelType::Proverbs, GameMode::Words},
        {&SliderManager::LeftBtn, 0, false, true, LevelType::Words, GameMode::Letters},
        {&SliderManager::LeftBtn, 0, false, true, LevelType::Words, GameMode::Letters},
    };
    for (const Step& step : steps) {
        // Something else changed the type meanwhile: the arrow puts the card's type back even at an end.
        levels.levelType(LevelType::Proverbs == step.type ? LevelType::Words : LevelType::Proverbs);
        // None of the cards uses this mode, so every step must write the mode again for its check
        // to pass.
        levels.gameMode(GameMode::Time);
        (s.*step.press)();
        EXPECT_EQ(s.CurrentSliderNumber, step.index);
        EXPECT_EQ(s.LeftButton->ActiveSelf(), step.left) << step.index;
        EXPECT_EQ(s.RightButton->ActiveSelf(), step.right) << step.index;
        EXPECT_EQ(levels.levelType(), step.type) << step.index;
        EXPECT_EQ(levels.gameMode(), step.mode) << step.index;
    }
}

TEST_F(LevelListsTest, SliderRowGlidesToItsCard) {
    SliderManager& s = SliderManager::Instance();
    // The films card has index 2, so the row's target is two card spacings away. The target is set
    // within the call, while the row itself moves only as frames run.
    s.ChangeCurrentSliderNumber(LevelType::MoviesAndSeries);
    float target = 2.0f * static_cast<float>(s.SpaceValue);
    EXPECT_EQ(s.TargetPos.x, target);
    t.Frames(1);
    // One frame of 1/60 s at speed 6 covers a tenth of the way.
    EXPECT_NEAR(s.SliderParrent->LocalPosition().x, target * 0.1f, 0.5f);
    t.Seconds(2);
    EXPECT_NEAR(s.SliderParrent->LocalPosition().x, target, 1.0f);
    // The value 7 is no level type. The row must keep its last valid card instead of looking up a
    // position for it.
    s.ChangeCurrentSliderNumber(static_cast<LevelType>(7));
    EXPECT_EQ(s.CurrentSliderNumber, 2) << "an unknown type leaves the card in view";
}

// At rest the card in view is the only one on the screen: no edge of a neighbour (the dark veil of a locked
// one) shows beside it.
TEST_F(LevelListsTest, OnlyTheCardInViewIsOnTheScreenOnceTheRowHasSettled) {
    UiManager::Instance().GoToLevelPanel();
    SliderManager& s = SliderManager::Instance();
    // Words comes last again so that the row also has to travel back across two cards, not just
    // forward by one.
    for (LevelType shown : {LevelType::Words, LevelType::Proverbs, LevelType::MoviesAndSeries, LevelType::Words}) {
        s.ChangeCurrentSliderNumber(shown);
        t.Seconds(3);
        t.engine.UpdateLayout();
        for (LevelType type : LevelTypes::All) {
            engine::Rect card = s.SliderParrent->FindChild(LevelTypes::Name(type))->WorldRect();
            // The test covers the horizontal axis only and both comparisons are strict, so a card
            // that merely touches an edge counts as off the screen: one with x equal to the canvas
            // width is out, and one starting a single unit further left is in.
            bool onScreen = card.x < engine::Engine::CanvasWidth && card.x + card.w > 0;
            EXPECT_EQ(onScreen, type == shown) << LevelTypes::Name(type) << " with " << LevelTypes::Name(shown)
                                               << " in view: x " << card.x << " to " << card.x + card.w;
        }
    }
}

} // namespace
