/*
 * Drives the shell through the UI manager's public methods and checks what is left on screen: the
 * active panel, the elements the panels share, the home features that are unlocked and the dialogs
 * that are open. Panel state is read straight after a call. Dialog state is read after t.Frames()
 * or t.Seconds() has moved the engine on, since dialogs open and close over time. Progress set
 * through SetProgress() changes the home buttons at the next switch to the home panel, so the
 * tests write progress first and switch afterwards.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Animator.h"
#include "shell/MessageManager.h"
#include "shell/SliderManager.h"
#include "shell/UiManager.h"
#include "ShellFixture.h"

namespace {

using shell_test::ShellFixture;
using Panel = UiManager::ActivePanel;

// Ui() looks the instance up on each call, so no test holds a UiManager reference across
// Restart().
struct UiManagerTest : ShellFixture {
    UiManager& Ui() { return UiManager::Instance(); }
    // Enters the game panel with its back button, the variant that also shows the game ad button.
    // A later switch then has both of them to turn off.
    void GoTo(Panel panel) {
        if (panel == Panel::Home) Ui().GoToHomePanel();
        if (panel == Panel::Level) Ui().GoToLevelPanel();
        if (panel == Panel::Game) Ui().GoToGamePanel(true);
    }
};

TEST_F(UiManagerTest, SceneStartsOnTheHomePanelWithoutASwitch) {
    EXPECT_EQ(Ui().activePanel, Panel::Home);
    EXPECT_TRUE(Shown("Game/Canvas/HomePanel"));
    EXPECT_FALSE(Shown("Game/Canvas/LevelPanel"));
    EXPECT_FALSE(Shown("Game/Canvas/GamePanel"));
    EXPECT_TRUE(Ui().AdBtnHome->ActiveSelf());
    EXPECT_FALSE(Ui().AdBtnGame->ActiveSelf());
    EXPECT_FALSE(Ui().BackBtnObject->ActiveSelf());
    EXPECT_EQ(Ui().uiAnim->GetInteger("PanelIndex"), 0);
}

// Every switch, from every panel, sets the same shared elements.
TEST_F(UiManagerTest, PanelSwitchTable) {
    // One row gives the call to make and the complete state expected after it. That state must not
    // depend on the panel the call started from.
    struct Case {
        const char* name;
        std::function<void(UiManager&)> go;
        int panelIndex;
        const char* shownPanel;
        bool back, adHome, adGame, star;
        Panel active;
    };
    // The two game rows share animator index 2 and differ in back and adGame, which both follow
    // the argument of GoToGamePanel().
    const Case cases[] = {
        {"home", [](UiManager& u) { u.GoToHomePanel(); }, 0, "HomePanel", false, true, false, true, Panel::Home},
        {"level", [](UiManager& u) { u.GoToLevelPanel(); }, 1, "LevelPanel", true, true, false, true, Panel::Level},
        {"game with back", [](UiManager& u) { u.GoToGamePanel(true); }, 2, "GamePanel", true, false, true, false,
         Panel::Game},
        {"game without back", [](UiManager& u) { u.GoToGamePanel(false); }, 2, "GamePanel", false, false, false, false,
         Panel::Game},
    };
    // Three starting panels times four calls make twelve switches, including a panel to itself. An
    // element that a switch forgets to reset shows up here: coming from the game panel, the home
    // row must turn the game ad button off again.
    for (Panel from : {Panel::Home, Panel::Level, Panel::Game}) {
        for (const Case& c : cases) {
            GoTo(from);
            c.go(Ui());
            std::string where = std::string(c.name) + " from " + UiManager::PanelName(from);
            EXPECT_EQ(Ui().uiAnim->GetInteger("PanelIndex"), c.panelIndex) << where;
            // Checks the two other panels as well, so a switch that shows the new panel without
            // hiding the old one fails.
            for (const char* p : {"HomePanel", "LevelPanel", "GamePanel"}) {
                EXPECT_EQ(Shown(std::string("Game/Canvas/") + p), std::string(p) == c.shownPanel) << where << " " << p;
            }
            EXPECT_EQ(Ui().BackBtnObject->ActiveSelf(), c.back) << where;
            EXPECT_EQ(Ui().AdBtnHome->ActiveSelf(), c.adHome) << where;
            EXPECT_EQ(Ui().AdBtnGame->ActiveSelf(), c.adGame) << where;
            EXPECT_EQ(Ui().StarObject->ActiveSelf(), c.star) << where;
            EXPECT_EQ(Ui().activePanel, c.active) << where;
        }
    }
}

TEST_F(UiManagerTest, LevelPanelReappliesTheSlidersTypeAndMode) {
    // The slider is set first and the level manager is then given different values. The switch
    // therefore has something to overwrite, and the expectations cannot pass on values that were
    // already there.
    SliderManager::Instance().ChangeCurrentSliderNumber(LevelType::Proverbs);
    LevelManager::Instance().levelType(LevelType::Words);
    LevelManager::Instance().gameMode(GameMode::Time);
    Ui().GoToLevelPanel();
    EXPECT_EQ(LevelManager::Instance().levelType(), LevelType::Proverbs);
    EXPECT_EQ(LevelManager::Instance().gameMode(), GameMode::Words);
}

TEST_F(UiManagerTest, BackButtonGoesHomeFromTheLevelPanelAndPausesElsewhere) {
    Ui().GoToLevelPanel();
    Ui().BackBtn();
    EXPECT_EQ(Ui().activePanel, Panel::Home);
    // A frame passes before the check, so that a pause message opened by mistake would have had
    // time to show.
    t.Frames(1);
    EXPECT_FALSE(MessageManager::Instance().IsShown(MessageManager::Message::Pause));

    for (Panel panel : {Panel::Game, Panel::Home}) {
        GoTo(panel);
        Ui().BackBtn();
        t.Frames(1);
        EXPECT_EQ(Ui().activePanel, panel);
        EXPECT_TRUE(MessageManager::Instance().IsShown(MessageManager::Message::Pause)) << UiManager::PanelName(panel);
        MessageManager::Instance().PauseMessage(false);
        // Lets the pause message finish closing. Otherwise the check for the next panel could pass
        // on the message left from this one.
        t.Seconds(0.3);
    }
}

TEST_F(UiManagerTest, HomeButtonsUnlockAtTwentyFortyAndSixtyOnTheNextHomeSwitch) {
    struct Case {
        int total;
        bool leaderboard, challenge, timed;
    };
    // The totals lie on both sides of each threshold and rise from row to row, so a row starts
    // with the buttons as the row before left them.
    for (const Case& c : {Case{19, false, false, false}, Case{20, true, false, false}, Case{39, true, false, false},
                          Case{40, true, true, false}, Case{59, true, true, false}, Case{60, true, true, true}}) {
        Ui().GoToLevelPanel();
        // Spread over the three types: the total counts them all.
        SetProgress(1 + c.total / 2, 1 + c.total - c.total / 2, 1);
        // SetProgress() takes one more than the levels done in each type. A total of 19 gives the
        // arguments 10, 11 and 1, which is 9 + 10 + 0 levels done.
        EXPECT_EQ(LevelManager::Instance().GetSumAllLevels(), c.total);
        // In the row for 20 this is still false, left from 19, although the new total already
        // reaches the threshold. The switch to the game panel must leave it so.
        bool before = Ui().LeaderboardBtn->ActiveSelf();
        Ui().GoToGamePanel(true);
        EXPECT_EQ(Ui().LeaderboardBtn->ActiveSelf(), before) << "only the home switch tests the locks";
        Ui().GoToHomePanel();
        EXPECT_EQ(Ui().LeaderboardBtn->ActiveSelf(), c.leaderboard) << c.total;
        EXPECT_EQ(Ui().LeaderboardLock->ActiveSelf(), !c.leaderboard) << c.total;
        EXPECT_EQ(Ui().PendoriChallengeBtn->ActiveSelf(), c.challenge) << c.total;
        EXPECT_EQ(Ui().PendoriChallengeLock->ActiveSelf(), !c.challenge) << c.total;
        EXPECT_EQ(Ui().TimeLevelBtn->ActiveSelf(), c.timed) << c.total;
        EXPECT_EQ(Ui().TimeLevelLock->ActiveSelf(), !c.timed) << c.total;
    }
}

// A damaged progress value makes every gate that reads the completed-level total fail; what it guards stays
// locked, both at start and on a later switch after the features had been opened.
TEST_F(UiManagerTest, AFeatureWhoseGateCannotBeReadStaysLocked) {
    // Checks the button and its lock separately, because a switch that fails halfway could leave
    // both hidden or both shown.
    auto expectLocked = [this](const char* when) {
        EXPECT_FALSE(Ui().LeaderboardBtn->ActiveSelf()) << when;
        EXPECT_TRUE(Ui().LeaderboardLock->ActiveSelf()) << when;
        EXPECT_FALSE(Ui().PendoriChallengeBtn->ActiveSelf()) << when;
        EXPECT_TRUE(Ui().PendoriChallengeLock->ActiveSelf()) << when;
        EXPECT_FALSE(Ui().TimeLevelBtn->ActiveSelf()) << when;
        EXPECT_TRUE(Ui().TimeLevelLock->ActiveSelf()) << when;
    };
    SetProgress(201, 201, 1); // 400 done: the home and pause buttons are all open
    Restart();
    // The features must be open before the value is damaged, or the later checks would merely see
    // a state that had never changed.
    ASSERT_TRUE(Ui().TimeLevelBtn->ActiveSelf());
    MessageManager& messages = MessageManager::Instance();
    messages.PauseMessage(true);
    ASSERT_TRUE(messages.newLevelBtn->ActiveSelf());
    messages.PauseMessage(false);

    // The middle character is the letter O, not a zero, so the text is not a number.
    SafePlayerPrefs::SetString("WordsLevel", "2O1");
    // The exception reaches the caller, so the features opened above must already be locked again
    // by the time it leaves the switch.
    EXPECT_ANY_THROW(Ui().GoToHomePanel());
    expectLocked("on the home switch");
    // The same rule holds for the pause message: newLevelBtn was active a moment ago and must be
    // hidden even though the call throws.
    EXPECT_ANY_THROW(messages.PauseMessage(true));
    EXPECT_FALSE(messages.correctingLevelBtn->ActiveSelf());
    EXPECT_FALSE(messages.newLevelBtn->ActiveSelf());

    Restart();
    expectLocked("at start");
}

TEST_F(UiManagerTest, AllLevelsDoneNoticeFollowsTheHomeSwitch) {
    Ui().GoToHomePanel();
    EXPECT_FALSE(Ui().AllLevelIsMax->ActiveSelf());
    SetProgress(1250, 500, 250);
    Ui().GoToHomePanel();
    EXPECT_TRUE(Ui().AllLevelIsMax->ActiveSelf());
    // One level less in a single type takes the notice down, so the home switch has to clear it as
    // well as set it.
    SetProgress(1250, 499, 250);
    Ui().GoToHomePanel();
    EXPECT_FALSE(Ui().AllLevelIsMax->ActiveSelf());
}

TEST_F(UiManagerTest, ReplayingTheGamePanelAnimationRestartsItsStateOnly) {
    Ui().GoToGamePanel(true);
    // Lets the state run past 0.5, so that the 0 read after the replay shows a restart and not an
    // animation that had barely begun.
    t.Seconds(1);
    ASSERT_EQ(Ui().uiAnim->CurrentState(), "Game Panel");
    EXPECT_GT(Ui().uiAnim->StateTime(), 0.5);
    Ui().PlayAgainGamePanelAnim();
    EXPECT_EQ(Ui().uiAnim->CurrentState(), "Game Panel");
    EXPECT_EQ(Ui().uiAnim->StateTime(), 0);
    EXPECT_EQ(Ui().activePanel, Panel::Game);
    EXPECT_TRUE(Shown("Game/Canvas/GamePanel"));
}

TEST_F(UiManagerTest, HandOffButtonsCloseTheirDialogHalfASecondLater) {
    using M = MessageManager::Message;
    MessageManager& m = MessageManager::Instance();
    m.RateUsMessage(true);
    t.Frames(1);
    Ui().RateUsBtn();
    // The checks at 0.45 and 0.55 seconds enclose the half-second delay. At 0.8 seconds the
    // closing itself must be over too.
    t.Seconds(0.45);
    EXPECT_FALSE(m.IsClosing(M::RateUs));
    t.Seconds(0.1);
    EXPECT_TRUE(m.IsClosing(M::RateUs));
    t.Seconds(0.25);
    EXPECT_FALSE(m.IsShown(M::RateUs));

    m.CorrectingLevelMessage(true);
    t.Frames(1);
    Ui().CorrectingLevel();
    t.Seconds(0.8);
    EXPECT_FALSE(m.IsShown(M::CorrectingLevel));
    EXPECT_FALSE(m.IsShown(M::Internet));
}

TEST_F(UiManagerTest, WithoutNetworkTheMailButtonsOpenTheInternetNotice) {
    using M = MessageManager::Message;
    MessageManager& m = MessageManager::Instance();
    network.SetReachable(false);
    m.CorrectingLevelMessage(true);
    t.Frames(1);
    Ui().CorrectingLevel();
    // Waits longer than the 0.8 seconds after which the dialog is gone in the test above, so
    // finding it open means that no close is still pending.
    t.Seconds(1);
    EXPECT_TRUE(m.IsShown(M::CorrectingLevel)) << "the report dialog stays open under the notice";
    EXPECT_TRUE(m.IsShown(M::Internet));
    // The first notice is closed and given time to go, so the last check can pass only on a notice
    // opened by NewLevelBtn().
    m.InternetMessage(false);
    t.Seconds(0.3);
    Ui().NewLevelBtn();
    t.Frames(1);
    EXPECT_TRUE(m.IsShown(M::Internet));
}

TEST_F(UiManagerTest, ChallengePanelIsShownAndHiddenOnItsOwn) {
    Ui().SetActivePendoriChallengePanel(true);
    EXPECT_TRUE(Ui().pendoriChallengePanel->ActiveSelf());
    // The challenge panel is not among the panels a switch shows or hides, so it must survive this
    // one. Hiding it must in turn leave activePanel alone.
    Ui().GoToLevelPanel();
    EXPECT_TRUE(Ui().pendoriChallengePanel->ActiveSelf());
    Ui().SetActivePendoriChallengePanel(false);
    EXPECT_FALSE(Ui().pendoriChallengePanel->ActiveSelf());
    EXPECT_EQ(Ui().activePanel, Panel::Level);
}

TEST_F(UiManagerTest, GuideStoreButtonOpensTheStoreGuide) {
    Ui().GuideStoreBtn();
    t.Frames(1);
    EXPECT_TRUE(MessageManager::Instance().IsShown(MessageManager::Message::GuideStore));
}

} // namespace
