/*
 * These tests open and close the game's dialogs through the message manager and watch what becomes
 * visible, and when. Opening takes effect on the next frame; closing starts its animation at once
 * and hides the dialog about 0.2 seconds later. Most tests therefore alternate a call, a step of
 * the clock and a check. Others win real levels, to check the win dialog and the delayed
 * invitations that follow it. State kept by the scene carries over between the rounds of a loop,
 * so loops close what they opened and wait before the next round.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "shell/MessageAnimation.h"
#include "shell/UiManager.h"
#include "ShellFixture.h"

namespace {

using shell_test::ShellFixture;
using M = MessageManager::Message;

struct MessageManagerTest : ShellFixture {
    MessageManager& Messages() { return MessageManager::Instance(); }
    // The lookup result is dereferenced at once, so this may be used only for listed messages
    // whose dialog has an animator.
    engine::Animator& AnimatorOf(M m) { return *Messages().Find(m)->GetComponent<engine::Animator>(); }
    int ShownSocialButtons() {
        int n = 0;
        for (auto* b : Messages().socialButtons) n += b->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(MessageManagerTest, EveryMessageOpensOnTheNextFrameAndClosesTwoTenthsOfASecondAfterItsClosing) {
    // The loop relies on the message values running from 0 to the count without gaps, so a newly
    // added message is covered without touching the test.
    for (int value = 0; value < MessageManager::MessageCount; ++value) {
        auto m = static_cast<M>(value);
        std::string name = MessageManager::MessageName(m);
        engine::GameObject* dialog = Messages().Find(m);
        ASSERT_NE(dialog, nullptr) << value;
        EXPECT_EQ(dialog->Path(), "Game/Canvas/Messages/" + name);
        EXPECT_FALSE(dialog->ActiveSelf()) << name << " starts hidden";
        ASSERT_NE(dialog->GetComponent<MessageAnimation>(), nullptr) << name;

        Messages().SetMessage(m, true);
        EXPECT_FALSE(Messages().IsShown(m)) << name << " must not show within the call";
        t.Frames(1);
        EXPECT_TRUE(Messages().IsShown(m)) << name;
        EXPECT_FALSE(Messages().IsClosing(m)) << name;
        EXPECT_TRUE(AnimatorOf(m).GetBool("Open")) << name;
        EXPECT_EQ(AnimatorOf(m).CurrentState(), "Opening") << name;
        // With every other dialog checked, a message wired to the wrong object, or one that opens
        // a second dialog, fails under its own name.
        for (int other = 0; other < MessageManager::MessageCount; ++other) {
            if (other == value) continue;
            EXPECT_FALSE(Messages().IsShown(static_cast<M>(other))) << name << " opened " << other;
        }

        Messages().SetMessage(m, false);
        EXPECT_TRUE(Messages().IsClosing(m)) << name << " plays its closing at once";
        EXPECT_FALSE(AnimatorOf(m).GetBool("Open"));
        // At 0.18 seconds the animation has already reached its end state but the object is still
        // active. The next step brings the total to 0.22, past the 0.2 second delay after which it
        // is hidden.
        t.Seconds(0.18);
        EXPECT_TRUE(Messages().IsShown(m)) << name << " stays shown while closing";
        EXPECT_EQ(AnimatorOf(m).CurrentState(), "Closed") << name << " closing lasts at most 0.2 s";
        t.Seconds(0.04);
        EXPECT_FALSE(Messages().IsShown(m)) << name;
        if (m == M::Store) {
            // A closed store offers coins for an advert while the quota allows one.
            EXPECT_TRUE(Messages().IsShown(M::AdCoin));
            // The offer must be closed again and given time to vanish, or the check on other
            // dialogs would fail in the rounds that follow.
            Messages().AdCoinMessage(false);
            t.Seconds(0.25);
        }
    }
}

TEST_F(MessageManagerTest, DialogsStackAndAValueOutsideTheListFindsNothing) {
    // Three dialogs are opened within one frame, and none of them may replace another.
    Messages().GuideMessage(true);
    Messages().StoreMessage(true);
    Messages().InternetMessage(true);
    t.Frames(1);
    for (M m : {M::Guide, M::Store, M::Internet}) EXPECT_TRUE(Messages().IsShown(m));
    EXPECT_EQ(Messages().Find(static_cast<M>(25)), nullptr);
    EXPECT_EQ(Messages().Find(static_cast<M>(-1)), nullptr);
    // Setting a message outside the list must do nothing. The frame afterwards gives any delayed
    // effect the chance to run.
    Messages().SetMessage(static_cast<M>(25), true);
    t.Frames(1);
    EXPECT_EQ(MessageManager::MessageName(static_cast<M>(25)), "");
}

TEST_F(MessageManagerTest, ClosingAnAlreadyClosedDialogIsHarmlessAndReopeningKeepsItOpen) {
    // Closing a dialog that was never opened must neither show it nor leave anything behind that
    // harms the opening further down.
    Messages().SettingsMessage(false);
    t.Seconds(0.3);
    EXPECT_FALSE(Messages().IsShown(M::Settings));
    Messages().SettingsMessage(true);
    t.Frames(1);
    Messages().SettingsMessage(false);
    t.Seconds(0.1);
    // The dialog is opened again 0.1 seconds into its closing, before the hide is due. The 0.3
    // seconds that follow outlast that delay, so a hide left over from the first closing would be
    // caught here.
    Messages().SettingsMessage(true);
    t.Seconds(0.3);
    EXPECT_TRUE(Messages().IsShown(M::Settings));
    EXPECT_FALSE(Messages().IsClosing(M::Settings));
}

TEST_F(MessageManagerTest, CloseButtonsAreBoundToTheTypedOperation) {
    Messages().InternetMessage(true);
    t.Frames(1);
    auto* close = At("Game/Canvas/Messages/Internet/Card/CloseBtn").GetComponent<engine::Button>();
    ASSERT_NE(close, nullptr);
    // The label names the operation and its argument, which shows that the button is bound to this
    // dialog's own closing and not to a general one.
    EXPECT_EQ(close->label, "MessageManager.InternetMessage(false)");
    // A queued press is handled when the next frame runs, so the closing cannot be seen before
    // then.
    t.engine.QueuePress(close->Object().Path());
    t.Frames(1);
    EXPECT_TRUE(Messages().IsClosing(M::Internet));
}

TEST_F(MessageManagerTest, PauseButtonsUnlockAtFourHundredCompletedLevels) {
    struct Case {
        int words;
        bool unlocked;
    };
    // The stored number is the level being played, one more than the levels completed. With the
    // other two types at 1, a stored 400 means 399 completed and still locked, and 401 means
    // exactly 400 and unlocked.
    for (const Case& c : {Case{400, false}, Case{401, true}}) {
        SetProgress(c.words, 1, 1);
        // The progress is set before this call because the buttons are brought up to date on
        // opening.
        Messages().PauseMessage(true);
        t.Frames(1);
        EXPECT_EQ(Messages().correctingLevelBtn->ActiveSelf(), c.unlocked)
            << LevelManager::Instance().GetSumAllLevels();
        EXPECT_EQ(Messages().newLevelBtn->ActiveSelf(), c.unlocked);
        EXPECT_EQ(Messages().correctingLevelLock->ActiveSelf(), !c.unlocked);
        EXPECT_EQ(Messages().newLevelLock->ActiveSelf(), !c.unlocked);
        Messages().PauseMessage(false);
        t.Seconds(0.3);
    }
}

TEST_F(MessageManagerTest, PurchaseAmountIsShownWithAPlusAndPersianDigits) {
    // The amount is written within the call, so the text is already right when the dialog appears
    // a frame later.
    Messages().SuccessfulPurchaseMessage(true, 500);
    EXPECT_EQ(Messages().PurchaseCoinTxt->text, "+ ۵۰۰");
    t.Frames(1);
    EXPECT_TRUE(Messages().IsShown(M::SuccessfulPurchase));
}

TEST_F(MessageManagerTest, WinDialogLayoutFollowsTheLevelTypeAndShowsOneSocialButton) {
    struct Case {
        LevelType type;
        bool proverbLayout;
    };
    for (const Case& c :
         {Case{LevelType::Words, false}, Case{LevelType::Proverbs, true}, Case{LevelType::MoviesAndSeries, false}}) {
        Messages().YouWinMessage(true, "سیب زمینی", c.type);
        t.Frames(1);
        EXPECT_TRUE(Messages().IsShown(M::YouWin));
        EXPECT_EQ(Messages().Answer2->ActiveSelf(), c.proverbLayout);
        EXPECT_EQ(Messages().Answer1->ActiveSelf(), !c.proverbLayout);
        // Both answer texts are filled whichever layout is shown, so neither can hold the answer
        // of an earlier win.
        EXPECT_EQ(Messages().AnswerTxt1->text, "سیب زمینی");
        EXPECT_EQ(Messages().AnswerTxt2->text, "سیب زمینی");
        EXPECT_TRUE(Messages().NextLevelBtn1->interactable);
        EXPECT_EQ(ShownSocialButtons(), 1);
        Messages().YouWinMessage(false);
        // The next level buttons are switched off as soon as the closing begins. The dialog is
        // still visible then, and a second press during those 0.2 seconds would otherwise count.
        EXPECT_FALSE(Messages().NextLevelBtn1->interactable);
        EXPECT_FALSE(Messages().NextLevelBtn2->interactable);
        t.Seconds(0.3);
        EXPECT_FALSE(Messages().IsShown(M::YouWin));
    }
    Messages().YouWinMessage(true, "سیب", LevelType::Words);
    // Opening and closing without a frame in between must leave no social button on, so the reset
    // belongs to the call and not to the animation.
    Messages().YouWinMessage(false, "سیب", LevelType::Words);
    EXPECT_EQ(ShownSocialButtons(), 0);
}

TEST_F(MessageManagerTest, WinDialogWithoutNetworkShowsTheOtherButtons) {
    // The network state is read each time the dialog is opened, so the second round must swap the
    // button groups although the dialog was never closed.
    for (bool reachable : {true, false}) {
        network.SetReachable(reachable);
        Messages().YouWinMessage(true, "سیب", LevelType::Words);
        EXPECT_EQ(Messages().InternetButtons->ActiveSelf(), reachable);
        EXPECT_EQ(Messages().NotInternetButtons->ActiveSelf(), !reachable);
    }
}

TEST_F(MessageManagerTest, NativeAdvertCloseButtonAppearsFiveSecondsAfterOpening) {
    Messages().NativeBannerAdMessage(true);
    // The delay counts from the opening: at 4.9 seconds the button is still missing, at 5.1 it is
    // there.
    t.Seconds(4.9);
    EXPECT_TRUE(Messages().IsShown(M::NativeBannerAd));
    EXPECT_FALSE(Messages().NativeBannerAdMessageCloseBtn->ActiveSelf());
    t.Seconds(0.2);
    EXPECT_TRUE(Messages().NativeBannerAdMessageCloseBtn->ActiveSelf());
    Messages().NativeBannerAdMessage(false);
    // The button is hidden together with the closing, so the next advert starts its own five
    // seconds without it.
    EXPECT_FALSE(Messages().NativeBannerAdMessageCloseBtn->ActiveSelf());
}

TEST_F(MessageManagerTest, LoadingOverlayShowsAtOnceWithoutAnimation) {
    Messages().LoadingMessage(true);
    EXPECT_TRUE(Messages().LoadigPanel->ActiveSelf());
    Messages().LoadingMessage(false);
    EXPECT_FALSE(Messages().LoadigPanel->ActiveSelf());
}

TEST_F(MessageManagerTest, ListDialogsOpenScrolledToTheTop) {
    // The content is moved away from the top first; otherwise the check would pass even if opening
    // did not scroll at all.
    Messages().ScrollContentSeasons->SetLocalPosition({0, -300, 0});
    Messages().SeasonsMessage(true);
    EXPECT_EQ(Messages().ScrollContentSeasons->LocalPosition(), (engine::Vec3{0, 0, 0}));
}

// The rate-us invitation follows the win of Words level 6 and of level 10 of the other two types.
TEST_F(MessageManagerTest, RateUsFollowsTheRightWinsHalfASecondLater) {
    // The frontier is the stored progress and the level is the one won. A level equal to the
    // frontier is a first win, a lower one is a replay.
    struct Case {
        LevelType type;
        int level;
        int frontier;
        bool rateUs;
    };
    // Nothing is kept about an invitation shown: a replay of the level invites again.
    for (const Case& c : {Case{LevelType::Words, 6, 6, true}, Case{LevelType::Words, 10, 10, false},
                          Case{LevelType::Proverbs, 10, 10, true}, Case{LevelType::MoviesAndSeries, 10, 10, true},
                          Case{LevelType::Proverbs, 6, 6, false}, Case{LevelType::Words, 6, 9, true},
                          Case{LevelType::MoviesAndSeries, 10, 12, true}, Case{LevelType::Words, 7, 9, false}}) {
        SetProgress(c.frontier, c.frontier, c.frontier);
        StartAndSolve(c.type, c.level);
        std::string where = std::to_string(static_cast<int>(c.type)) + "/" + std::to_string(c.level) + " of " +
                            std::to_string(c.frontier);
        t.Frames(1);
        EXPECT_TRUE(Messages().IsShown(M::YouWin)) << where;
        // One frame and 0.45 seconds stay just below half a second. The 0.1 seconds added next go
        // past it, so the two checks enclose the delay from both sides.
        t.Seconds(0.45);
        EXPECT_FALSE(Messages().IsShown(M::RateUs)) << where;
        t.Seconds(0.1);
        EXPECT_EQ(Messages().IsShown(M::RateUs), c.rateUs) << where;
        // Both dialogs are closed whatever the case expected, so an invitation cannot leak into
        // the next round.
        Messages().RateUsMessage(false);
        Messages().YouWinMessage(false);
        t.Seconds(0.3);
    }
}

TEST_F(MessageManagerTest, RateUsIsAboutTheLevelWonEvenWhenThePlayerMovesOnAtOnce) {
    SetProgress(6, 1, 1);
    StartAndSolve(LevelType::Words, 6);
    t.Frames(1);
    // Moving on makes level 7 current while the check is still waiting. Level 7 brings no
    // invitation, so this passes only if the check remembers the level that was won.
    LevelManager::Instance().GoNextLevel();
    ASSERT_EQ(LevelManager::Instance().LevelNumber(), 7);
    t.Seconds(0.6);
    EXPECT_TRUE(Messages().IsShown(M::RateUs));
}

// Delayed calls address operations by name, so the names are part of the components' interface.
TEST_F(MessageManagerTest, DelayedCallsAreReachableByTheirNames) {
    struct Case {
        engine::Component* component;
        const char* name;
    };
    const Case cases[] = {
        {&Messages(), "CheckAndShowMessages_Invoke"},
        {&Messages(), "CheckAndShowNewMessages_Invoke"},
        {&Messages(), "ActiveNativeBannerAdMessageCloseBtn"},
        {&UiManager::Instance(), "CloseRateUsMessage"},
        {&UiManager::Instance(), "CloseCorrectingLevelMessagr"},
    };
    // A misspelt or renamed operation would not fail to compile, since the name is only text, so
    // each name is looked up on its component.
    for (const Case& c : cases) EXPECT_TRUE(c.component->HasInvokable(c.name)) << c.name;
}

TEST_F(MessageManagerTest, AReplayedLevelSchedulesOnlyTheRateUsCheck) {
    SetProgress(8, 1, 1);
    LevelManager& levels = LevelManager::Instance();
    for (int number : {8, 3}) {
        levels.StartLevel(number);
        // The count is taken after the level has started, so the difference holds only what the
        // one call below adds. No frame runs in between that could use up a pending call.
        std::size_t before = Scene().PendingInvokeCount();
        Messages().CheckAndShowMessages();
        // Level 8 is the frontier and schedules two delayed checks; level 3 is a replay and
        // schedules one.
        EXPECT_EQ(Scene().PendingInvokeCount() - before, number == 8 ? 2u : 1u) << number;
    }
}

TEST_F(MessageManagerTest, WinningALevelOpensTheWinDialogAndPlaysTheWinSound) {
    StartAndSolve(LevelType::Words, 1);
    EXPECT_FALSE(Messages().IsShown(M::YouWin));
    t.Frames(1);
    EXPECT_TRUE(Messages().IsShown(M::YouWin));
    EXPECT_EQ(Messages().AnswerTxt1->text, GameManager::Instance().CurrentLevel().Answer);
    std::vector<int> played = audio.Drain();
    // Only the win clip is counted, because the presses that solve the level leave their own clips
    // in the same recording.
    EXPECT_EQ(std::count(played.begin(), played.end(), 4), 1) << "one win sound";
    std::vector<platform::HapticService::Kind> given = haptics.Drain();
    EXPECT_EQ(std::count(given.begin(), given.end(), platform::HapticService::Kind::Success), 1);
    // Winning the frontier level moves the stored progress on from 1 to 2.
    EXPECT_EQ(LevelManager::Instance().GetLast(LevelType::Words), 2);
}

} // namespace
