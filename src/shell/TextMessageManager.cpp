/*
 * Chooses a guided text from the level number or the completed-level total, and shows it with its
 * button group in the Text dialog. The three CheckAndShow methods end in TextMessage, which
 * switches on one text and one group, and for an announcement stores its go action in newIndex.
 * LetsGoBtn later reads newIndex to lead the player on, through the slider, the level manager and
 * the panels. Closing after a rating or a share is delayed through Invoke.
 */
#include "shell/TextMessageManager.h"

#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelTypeFacts.h"
#include "shell/GuideTextSteps.h"
#include "shell/MessageManager.h"
#include "shell/SliderManager.h"
#include "shell/UiManager.h"

namespace {

// Matches no position in a list, so ShowOnly with it hides everything.
constexpr int NoText = -1;

void ShowOnly(const std::vector<engine::GameObject*>& objects, int index) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]) objects[i]->SetActive(static_cast<int>(i) == index);
    }
}

// The button group of a text and the go action an announcement sets (-1: unchanged).
struct TextRole {
    int group;
    int go;
};

// Texts 4, 5, 6, 9 and 10 are announcements and get the go button. Text 3 gets the rate and share
// buttons, and the lessons fall to the default, the plain close button.
TextRole RoleOf(int index) {
    switch (index) {
    case 3:
        return {1, -1};
    case 4:
        return {2, TextMessageManager::ProverbsLevel1};
    case 5:
        return {2, TextMessageManager::Leaderboard};
    case 6:
        return {2, TextMessageManager::MoviesLevel1};
    case 9:
        return {2, TextMessageManager::ChallengeCard};
    case 10:
        return {2, TextMessageManager::TimedRun};
    default:
        return {0, -1};
    }
}

} // namespace

TextMessageManager& TextMessageManager::Instance() { return engine::InstanceOf<TextMessageManager>(); }

void TextMessageManager::Awake() {
    GetScene().RegisterInstance(this);
    // Invoke finds these by name, so each string must stay the same as the one passed to Invoke.
    RegisterInvokable("CheckAndShowLearnMessage_Invoke", [this] { CheckAndShowLearnMessage_Invoke(); });
    RegisterInvokable("CloseTextMessage", [this] { CloseTextMessage(); });
}

void TextMessageManager::CheckAndShowLearnMessage() { Invoke("CheckAndShowLearnMessage_Invoke", LearnDelay); }

// Level and type are read when the delay ends, not when it was asked for, so the text fits the
// level then current.
void TextMessageManager::CheckAndShowLearnMessage_Invoke() {
    const LevelManager& levels = LevelManager::Instance();
    int number = levels.LevelNumber();
    int text = NoText;
    if (levels.levelType() == LevelType::Words) {
        if (number == 1) text = 0;
        if (number == 3) text = 1;
        if (number == 5) text = 2;
    } else if (levels.levelType() == LevelType::MoviesAndSeries && number == 1) {
        text = 7;
    }
    if (text != NoText) TextMessage(text);
}

void TextMessageManager::CheckAndShowMaxMessages() {
    const LevelManager& levels = LevelManager::Instance();
    if (levels.LevelNumber() == levels.GetMax(levels.levelType())) TextMessage(3);
}

// The tests are for equality, so an announcement comes at the exact total: 20 shows text 5, while
// 21 no longer does.
void TextMessageManager::CheckAndShowNewMessages() {
    const LevelManager& levels = LevelManager::Instance();
    // Each test reads the total afresh; when two hold, the later text is the one left shown.
    if (levels.GetSumAllLevels() == LevelTypeFacts::Table[1].unlockAt) TextMessage(4);
    if (levels.GetSumAllLevels() == LeaderboardAt) TextMessage(5);
    if (levels.GetSumAllLevels() == LevelTypeFacts::Table[2].unlockAt) TextMessage(6);
    if (levels.GetSumAllLevels() == ChallengeAt) TextMessage(9);
    if (levels.GetSumAllLevels() == TimedAt) TextMessage(10);
}

// Everything is switched off first, so nothing of an earlier text remains. A number without a text
// object leaves newIndex and shownText_ unchanged, but the dialog is still asked to open.
void TextMessageManager::TextMessage(int index) {
    ShowOnly(TxtsTextMessage, NoText);
    ShowOnly(BtnsTextMessage, NoText);
    bool hasText = index >= 0 && index < static_cast<int>(TxtsTextMessage.size()) && TxtsTextMessage[index];
    if (hasText) {
        TextRole role = RoleOf(index);
        TxtsTextMessage[index]->SetActive(true);
        if (role.group < static_cast<int>(BtnsTextMessage.size()) && BtnsTextMessage[role.group]) {
            BtnsTextMessage[role.group]->SetActive(true);
        }
        // A text without a go action keeps the action of the announcement before it.
        if (role.go >= 0) newIndex = role.go;
        shownText_ = index;
    }
    MessageManager::Instance().TextMessage(true);
}

void TextMessageManager::LetsGoBtn() {
    // Closed before the action runs, as some actions open a panel or start a level.
    CloseTextMessage();
    switch (newIndex) {
    case ProverbsLevel1:
        return GoNewSeason(0);
    case Leaderboard:
        return GuideTextSteps::Instance().LeaderboardAnnounced();
    case MoviesLevel1:
        return GoNewSeason(1);
    case ChallengeCard:
        // The panel lies under the dialogs: the win dialog still open over it would hide it.
        MessageManager::Instance().YouWinMessage(false);
        return UiManager::Instance().SetActivePendoriChallengePanel(true);
    case TimedRun:
        return StartTimeLevel();
    default:
        return;
    }
}

void TextMessageManager::RateUsBtn() {
    UiManager::Instance().rateUs();
    // The dialog stays up for another half second after the hand-off.
    Invoke("CloseTextMessage", LearnDelay);
}

void TextMessageManager::ShareScreenshot() {
    GuideTextSteps::Instance().CompletedTextShared();
    Invoke("CloseTextMessage", LearnDelay);
}

void TextMessageManager::CloseTextMessage() { MessageManager::Instance().TextMessage(false); }

// 0 is Proverbs, 1 MoviesAndSeries, and other numbers Words. The slider moves first because its
// ChangeLevelType also sets the mode belonging to the card, so type and mode both stand before
// level 1 starts.
void TextMessageManager::GoNewSeason(int number) {
    LevelType type = number == 0 ? LevelType::Proverbs : number == 1 ? LevelType::MoviesAndSeries : LevelType::Words;
    SliderManager::Instance().ChangeCurrentSliderNumber(type);
    LevelManager& levels = LevelManager::Instance();
    levels.levelType(type);
    levels.StartLevel(1);
    MessageManager::Instance().YouWinMessage(false);
    UiManager::Instance().PlayAgainGamePanelAnim();
}

// The mode is announced first; then the win dialog closes and the game panel's animation plays
// over what was set up.
void TextMessageManager::StartTimeLevel() {
    GuideTextSteps::Instance().TimedModeAnnounced();
    MessageManager::Instance().YouWinMessage(false);
    UiManager::Instance().PlayAgainGamePanelAnim();
}
