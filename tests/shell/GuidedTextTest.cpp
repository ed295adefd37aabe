/*
 * Tests the texts that guide a player: lessons after a level loads, announcements after a win at
 * certain totals, the text for a completed type, the go buttons and the help prompt. Each test
 * sets the progress, loads or solves a level and then moves game time. Where a delay matters, it
 * stops just before and just after it, so a text that comes too early fails as well as one that
 * comes too late. Dialogs and countdowns carry over within a test, so rounds close what they
 * opened.
 */
#include <string>
#include <vector>

#include "puzzle/LevelTypes.h"
#include "shell/HelpMessageManager.h"
#include "shell/ShellFixture.h"
#include "shell/SliderManager.h"
#include "shell/TextMessageManager.h"
#include "shell/UiManager.h"

namespace shell_test {
namespace {

using Message = MessageManager::Message;

struct GuidedTextTest : ShellFixture {
    TextMessageManager& Texts() { return TextMessageManager::Instance(); }
    bool TextOpen() { return MessageManager::Instance().IsShown(Message::Text); }
    // The numbers of the texts shown in the dialog, and of the button groups.
    std::vector<int> ShownTexts() {
        std::vector<int> shown;
        // All active entries are collected, so comparing with a single number also proves that no
        // other text is showing. An entry may be null; it is skipped but keeps its place, so the
        // index remains the text's number.
        for (std::size_t i = 0; i < Texts().TxtsTextMessage.size(); ++i) {
            if (Texts().TxtsTextMessage[i] && Texts().TxtsTextMessage[i]->ActiveSelf()) shown.push_back(int(i));
        }
        return shown;
    }
    std::vector<int> ShownGroups() {
        std::vector<int> shown;
        // There is no null check here, so every group has to be set in the scene.
        for (std::size_t i = 0; i < Texts().BtnsTextMessage.size(); ++i) {
            if (Texts().BtnsTextMessage[i]->ActiveSelf()) shown.push_back(int(i));
        }
        return shown;
    }
    // Closes the win message as well, since a solved level may have opened it, and lets half a
    // second pass so the next round starts without either.
    void CloseText() {
        MessageManager::Instance().TextMessage(false);
        MessageManager::Instance().YouWinMessage(false);
        t.Seconds(0.5);
    }
    // The type and the mode that goes with it are set before the level starts: Proverbs are played
    // by words, the other types by letters. A failed ASSERT leaves only this helper and not the
    // test that called it.
    void Load(LevelType type, int number) {
        LevelManager& levels = LevelManager::Instance();
        levels.levelType(type);
        levels.gameMode(type == LevelType::Proverbs ? GameMode::Words : GameMode::Letters);
        levels.StartLevel(number);
        ASSERT_EQ(levels.LevelNumber(), number);
    }
};

TEST_F(GuidedTextTest, LessonsComeHalfASecondAfterTheirLevelsLoad) {
    SetProgress(10, 10, 10);
    struct Case {
        LevelType type;
        int number;
        int text; // -1: none
    };
    // The lesson depends on type and number together: level 1 brings text 0 in Words, none in
    // Proverbs and text 7 in MoviesAndSeries.
    const Case cases[] = {
        {LevelType::Words, 1, 0},     {LevelType::Words, 3, 1},           {LevelType::Words, 5, 2},
        {LevelType::Words, 2, -1},    {LevelType::Words, 4, -1},          {LevelType::Proverbs, 1, -1},
        {LevelType::Proverbs, 3, -1}, {LevelType::MoviesAndSeries, 1, 7}, {LevelType::MoviesAndSeries, 3, -1},
        {LevelType::Words, 3, 1}, // a replay shows it again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LevelTypes::Name(c.type) + " " + std::to_string(c.number));
        Load(c.type, c.number);
        // Checks at 0.4 s and 0.6 s after the load enclose the half second.
        t.Seconds(0.4);
        EXPECT_FALSE(TextOpen());
        t.Seconds(0.2);
        EXPECT_EQ(TextOpen(), c.text >= 0);
        if (c.text >= 0) {
            EXPECT_EQ(ShownTexts(), std::vector<int>{c.text});
            EXPECT_EQ(ShownGroups(), std::vector<int>{0});
        }
        CloseText();
    }
}

TEST_F(GuidedTextTest, EachAnnouncementComesWithTheWinThatBringsTheTotalToItsThresholdAndNotAgain) {
    struct Case {
        int total;
        int text; // -1: none
        int go;
    };
    // The totals next to a threshold, such as 13 after 12, show that a text belongs to one total
    // and does not come again with the following win.
    const Case cases[] = {{12, 4, TextMessageManager::ProverbsLevel1},
                          {13, -1, 0},
                          {20, 5, TextMessageManager::Leaderboard},
                          {21, -1, 0},
                          {24, 6, TextMessageManager::MoviesLevel1},
                          {40, 9, TextMessageManager::ChallengeCard},
                          {41, -1, 0},
                          {60, 10, TextMessageManager::TimedRun},
                          {61, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("total " + std::to_string(c.total));
        // Winning the frontier level T of Words, with the other types at 1, brings the total to T.
        SetProgress(c.total, 1, 1);
        // Progress is the next level to win, so a type counts one less towards the total. With 12,
        // 1 and 1 the total is 11 + 0 + 0 = 11, and winning level 12 makes it 12.
        StartAndSolve(LevelType::Words, c.total);
        ASSERT_EQ(LevelManager::Instance().GetSumAllLevels(), c.total);
        t.Seconds(0.4);
        EXPECT_FALSE(TextOpen());
        t.Seconds(0.2);
        EXPECT_EQ(TextOpen(), c.text >= 0);
        if (c.text >= 0) {
            EXPECT_EQ(ShownTexts(), std::vector<int>{c.text});
            // Group 2 holds the go button of an announcement; lessons use group 0 and the
            // completed text group 1.
            EXPECT_EQ(ShownGroups(), std::vector<int>{2});
            // NewIndex tells where the go button will lead, so it has to change with each
            // announcement.
            EXPECT_EQ(Texts().NewIndex(), c.go);
        }
        CloseText();
    }
}

TEST_F(GuidedTextTest, AReplayedWinNeverAnnouncesEvenAtAThreshold) {
    SetProgress(21, 1, 1); // a total of 20 already
    ASSERT_EQ(LevelManager::Instance().GetSumAllLevels(), 20);
    // Level 7 lies far below the frontier of 21, so the total stays at 20. That is a threshold,
    // and without the rule for replays text 5 would be shown.
    StartAndSolve(LevelType::Words, 7);
    t.Seconds(1);
    EXPECT_FALSE(TextOpen());
}

TEST_F(GuidedTextTest, TheLastLevelOfATypeShowsTheCompletedTextWithItsRateAndShareButtons) {
    int last = LevelManager::Instance().GetMax(LevelType::MoviesAndSeries);
    // With the progress equal to the last level, that level is the frontier and winning it
    // completes the type.
    SetProgress(30, 30, last);
    StartAndSolve(LevelType::MoviesAndSeries, last);
    t.Seconds(0.6);
    EXPECT_TRUE(TextOpen());
    EXPECT_EQ(ShownTexts(), std::vector<int>{3});
    EXPECT_EQ(ShownGroups(), std::vector<int>{1});
}

TEST_F(GuidedTextTest, TheFilmsGoButtonStartsFilmsLevel1AndTheChallengeGoButtonShowsTheCard) {
    SetProgress(24, 1, 1);
    StartAndSolve(LevelType::Words, 24);
    t.Seconds(0.6);
    ASSERT_EQ(ShownTexts(), std::vector<int>{6});
    // The button has to change type, mode, level and slider together and close the win message,
    // all of which is checked after half a second.
    Texts().LetsGoBtn();
    t.Seconds(0.5);
    LevelManager& levels = LevelManager::Instance();
    EXPECT_EQ(levels.levelType(), LevelType::MoviesAndSeries);
    EXPECT_EQ(levels.gameMode(), GameMode::Letters);
    EXPECT_EQ(levels.LevelNumber(), 1);
    EXPECT_EQ(SliderManager::Instance().CurrentSliderNumber, 2);
    EXPECT_FALSE(MessageManager::Instance().IsShown(Message::YouWin));
    // Films level 1 brings its own lesson.
    t.Seconds(0.2);
    // Nothing is loaded by the test here: the go button started the level, and 0.5 s and 0.2 s
    // together take it past the lesson's delay.
    EXPECT_EQ(ShownTexts(), std::vector<int>{7});
    CloseText();

    SetProgress(40, 1, 1);
    StartAndSolve(LevelType::Words, 40);
    t.Seconds(0.6);
    ASSERT_EQ(ShownTexts(), std::vector<int>{9});
    Texts().LetsGoBtn();
    t.Seconds(0.5);
    EXPECT_TRUE(Shown("Game/Canvas/Shared/PendoriChallengePanel"));
    EXPECT_FALSE(TextOpen());
}

TEST_F(GuidedTextTest, TheHelpPromptComesAfterAMinuteOfPlayAndNotWhileTheHintsAreOpen) {
    SetProgress(10, 1, 1);
    HelpMessageManager& help = HelpMessageManager::Instance();
    Load(LevelType::Words, 7);
    // 58.9 s is just short of the minute, and the 1.2 s that follow bring it to 60.1 s.
    t.Seconds(58.9);
    EXPECT_FALSE(help.helpMessageObject->ActiveSelf());
    t.Seconds(1.2);
    EXPECT_TRUE(help.helpMessageObject->ActiveSelf());

    // Opening the hints hides it and the minute starts again only once they are closed.
    MessageManager::Instance().GuideMessage(true);
    EXPECT_FALSE(help.helpMessageObject->ActiveSelf());
    // Longer than a whole countdown, so one that ran on behind the hints would have brought the
    // prompt. The time left stands at its full value instead.
    t.Seconds(90);
    EXPECT_FALSE(help.helpMessageObject->ActiveSelf());
    EXPECT_EQ(help.TimeLeft(), HelpMessageManager::Seconds);
    MessageManager::Instance().GuideMessage(false);
    // The countdown ticks once a second from wherever its second stood: 59 ticks come within 59 s.
    t.Seconds(58.9);
    // The first tick may come up to a second early, so a full count of 60 ends between 59 s and 60
    // s after the hints close. The checks at 58.9 s and 60.1 s lie on either side of that.
    EXPECT_FALSE(help.helpMessageObject->ActiveSelf());
    t.Seconds(1.2);
    EXPECT_TRUE(help.helpMessageObject->ActiveSelf());

    // A win stops the countdown and takes the prompt away.
    for (InputButton* b : GameManager::Instance().TrueInputButtons()) b->Button();
    t.Seconds(1.5);
    EXPECT_FALSE(help.helpMessageObject->ActiveSelf());
    EXPECT_FALSE(help.IsPlaying());
    // More than a full minute again, so a countdown that was only hidden by the win would show the
    // prompt by now.
    t.Seconds(70);
    EXPECT_FALSE(help.helpMessageObject->ActiveSelf());

    // So does the level panel.
    MessageManager::Instance().YouWinMessage(false);
    Load(LevelType::Words, 8);
    t.Seconds(30);
    UiManager::Instance().GoToLevelPanel();
    // 30 s of play and 40 s on the panel exceed the minute together, so a countdown that went on
    // behind the panel would be noticed. Leaving the level also puts the time left back to its
    // full value.
    t.Seconds(40);
    EXPECT_FALSE(help.helpMessageObject->ActiveSelf());
    EXPECT_EQ(help.TimeLeft(), HelpMessageManager::Seconds);
}

} // namespace
} // namespace shell_test
