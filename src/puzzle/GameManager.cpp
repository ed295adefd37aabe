/*
 * Loads a level into the panel and settles its win. LoadLevel fetches and checks the record before
 * the panel's content changes, then sets the emojis, builds the board through AnswerManager and
 * deals the pieces onto buttons. When the board is right, AnswerManager calls LevelWin or
 * TimeLevelWin. Rewards in LevelWin depend on LevelManager's progress, so they come before
 * AddLevel. Messages, hints, coins and the chest themselves are carried out by LevelSteps.
 */
#include "puzzle/GameManager.h"

#include <stdexcept>
#include <tuple>

#include "engine/Engine.h"
#include "puzzle/AnswerManager.h"
#include "puzzle/ConvertLevelNumber.h"
#include "puzzle/InputButton.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelTypes.h"
#include "puzzle/ShowEmoji.h"
#include "engine/Utf8.h"
#include "storage/PersianNumbers.h"
#include "feedback/SoundManager.h"
#include "puzzle/LevelSteps.h"

namespace {

bool LetterModes(GameMode mode) { return mode == GameMode::Letters || mode == GameMode::Time; }

} // namespace

GameManager& GameManager::Instance() {
    engine::Scene* scene = engine::Engine::Current().ActiveScene();
    if (!scene) throw std::logic_error("no scene is loaded, so there is no GameManager");
    GameManager* found = scene->GetInstance<GameManager>();
    // Searches the scene when nothing is registered or the registered object has been destroyed,
    // then registers the result so later calls skip the search. Without a scene or a GameManager
    // in it, it throws std::logic_error.
    if (!found || found->Object().IsDestroyed()) {
        found = scene->FindFirst<GameManager>();
        if (!found) throw std::logic_error("the scene has no GameManager");
        scene->RegisterInstance(found);
    }
    return *found;
}

void GameManager::LoadLevel(int levelNumber, LevelType levelType, GameMode gameMode) {
    // The lists and the number are put back when the record cannot be had, so a failed load changes nothing.
    auto savedLists = std::make_tuple(_CorrectAnswerList, _AdditionalAnswerList, _TrueInputButtons, _OtherInputButtons,
                                      AllInputButton);
    std::string savedNumber = LevelNumberTxt->GetText();
    // Dealing appends to the button lists, so the previous level's entries have to go first.
    ClearAllLists();
    LevelNumberTxt->SetText(PersianNumbers::ToPersianNumber(levelNumber));
    try {
        // The assignment happens only if CheckLevel returns, so after a throw levelDetails still
        // holds the previous record.
        levelDetails = CheckLevel(levelNumber, levelType, gameMode);
        hasLevel_ = true;
    } catch (...) {
        std::tie(_CorrectAnswerList, _AdditionalAnswerList, _TrueInputButtons, _OtherInputButtons, AllInputButton) =
            savedLists;
        LevelNumberTxt->SetText(savedNumber);
        throw;
    }
    SetQuestion(levelDetails.Emojis);
    SetAnswer(levelDetails.Answer, levelDetails.CorrectAnswers);
    SetInputButtonsValue(levelDetails.CorrectAnswers, levelDetails.AdditionalAnswers, gameMode);
    LevelSteps& steps = LevelSteps::Instance();
    if (levelType == LevelType::Proverbs) SetMeaning(levelDetails.Meaning);
    // Timed levels skip the side information, bought hints, learn message, help buttons and start
    // report.
    if (gameMode == GameMode::Time) {
        steps.HideOtherInfo();
    } else {
        steps.SetUpOtherInfo(levelType, levelDetails.OtherInfo, levelNumber);
        steps.RestoreBoughtHints(levelType);
        steps.ShowLearnMessage();
        CheckAndSetActiveHelpBtns(levelNumber);
        steps.ReportLevelStart();
    }
    steps.SetIdleHelp(true);
    for (auto* o : normalLevelObjects) o->SetActive(gameMode != GameMode::Time);
    for (auto* o : timeLevelObjects) o->SetActive(gameMode == GameMode::Time);
    // The coin a paying win showed belongs to that win, not to the level that follows it.
    if (LevelCoinObject) LevelCoinObject->SetActive(false);
}

// Fetching and checking sit together here, so a caller asking ahead gets the same verdict as
// LoadLevel.
LevelDetails GameManager::CheckLevel(int levelNumber, LevelType levelType, GameMode gameMode) const {
    LevelDetails record = LevelInfo::GetLevelIfo(levelNumber, levelType);
    CheckPlayable(record, levelNumber, levelType, gameMode);
    return record;
}

void GameManager::LevelWin() {
    LevelManager& levels = LevelManager::Instance();
    LevelSteps& steps = LevelSteps::Instance();
    steps.OpenWinMessage(levelDetails.Answer, levels.levelType());
    // The follow-up messages and the hints ask whether the won level is the newest one, and so do coins and
    // chest, so all of them run before progress moves on.
    steps.ScheduleFollowUpMessages();
    steps.ForgetLevelHints(levels.levelType());
    CheckCoin();
    CheckChest();
    levels.AddLevel();
    SoundManager::Instance().PlayLevelWin();
    // The comparison is strict: a total of 10 doesn't ask, 11 does.
    if (levels.GetSumAllLevels() > InterstitialAfterLevels) steps.AskForInterstitial();
    steps.SetIdleHelp(false);
}

// Pays no coins, touches no chest and adds no progress here; the timed run takes over.
void GameManager::TimeLevelWin() { LevelSteps::Instance().PassToTimedRun(); }

void GameManager::SetQuestion(const std::vector<std::string>& emojisName) { theShowEmoji->SetEmojis(emojisName); }

void GameManager::SetAnswer(const std::string& answer, const std::vector<std::string>& correctAnswers) {
    AnswerManager::Instance().SetAnswerCells(answer, correctAnswers);
}

void GameManager::SetInputButtonsValue(const std::vector<std::string>& correctAnswers,
                                       const std::vector<std::string>& additionalAnswers, GameMode gameMode) {
    // A copy, because dealing erases from AllInputButton and the panel's own button sets must stay
    // whole.
    AllInputButton = ButtonSetFor(gameMode);
    _CorrectAnswerList = correctAnswers;
    _AdditionalAnswerList = additionalAnswers;
    SetRandomInputButtonsValue();
}

void GameManager::SetMeaning(const std::string& meaning) { LevelSteps::Instance().HoldMeaning(meaning); }

// The big letter buttons depend on LevelManager's current type, not on the type given to LoadLevel
// or CheckLevel, so the two have to agree before either is called.
const std::vector<InputButton*>& GameManager::ButtonSetFor(GameMode gameMode) const {
    if (gameMode == GameMode::Words) return WordsButtons;
    return LevelManager::Instance().levelType() == LevelType::MoviesAndSeries ? LettersBigButtons : LettersButtons;
}

void GameManager::CheckPlayable(const LevelDetails& record, int levelNumber, LevelType levelType,
                                GameMode gameMode) const {
    std::string level = "level " + std::to_string(levelNumber) + " of " + LevelTypes::Name(levelType);
    std::size_t pieces = record.CorrectAnswers.size() + record.AdditionalAnswers.size();
    std::size_t buttons = ButtonSetFor(gameMode).size();
    // Each piece takes a button of its own: 12 pieces on 10 buttons would leave the deal drawing
    // from an empty list.
    if (pieces > buttons)
        throw std::runtime_error(level + " has " + std::to_string(pieces) + " pieces for " + std::to_string(buttons) +
                                 " buttons");
    // Cell i is built from the answer and filled from true button i, so the two must agree one for one.
    std::size_t cells = 0;
    if (LetterModes(gameMode)) {
        // Counts as AddAnswerCells builds: "ab cd" makes four cells, so the record needs four
        // correct pieces.
        for (const auto& c : engine::Utf8::Characters(record.Answer)) cells += c == " " ? 0 : 1;
    } else {
        // Outside the letter modes each correct piece is itself a cell, so only an empty list can
        // fail the test below.
        cells = record.CorrectAnswers.size();
    }
    // A level without cells is refused because CheckAnswer ignores an empty board, so it could
    // never be won.
    if (cells == 0 || cells != record.CorrectAnswers.size())
        throw std::runtime_error(level + " has " + std::to_string(record.CorrectAnswers.size()) +
                                 " answer pieces for " + std::to_string(cells) + " board cells");
}

void GameManager::ClearAllLists() {
    _CorrectAnswerList.clear();
    _AdditionalAnswerList.clear();
    _TrueInputButtons.clear();
    _OtherInputButtons.clear();
    AllInputButton.clear();
}

// Draws without replacement, so no button gets two pieces. With 8 buttons, 3 correct pieces and 2
// decoys, 5 buttons are dealt and 3 stay in AllInputButton without a value from here.
void GameManager::SetRandomInputButtonsValue() {
    engine::Random& rng = GetEngine().GetRandom();
    auto draw = [&](std::vector<InputButton*>& into) {
        random = rng.Range(0, static_cast<int>(AllInputButton.size()));
        into.push_back(AllInputButton.at(static_cast<std::size_t>(random)));
        AllInputButton.erase(AllInputButton.begin() + random);
    };
    for (std::size_t i = 0; i < _CorrectAnswerList.size(); ++i) draw(_TrueInputButtons);
    for (std::size_t i = 0; i < _AdditionalAnswerList.size(); ++i) draw(_OtherInputButtons);
    // The buttons are random but the list order isn't: true button i carries correct piece i,
    // which belongs to cell i.
    for (std::size_t i = 0; i < _TrueInputButtons.size(); ++i) _TrueInputButtons[i]->SetValue(_CorrectAnswerList[i]);
    for (std::size_t i = 0; i < _OtherInputButtons.size(); ++i)
        _OtherInputButtons[i]->SetValue(_AdditionalAnswerList[i]);
}

// Progress shows only for a win on the newest level while the maximum isn't reached; a replay
// closes the display. Winning level 50 shows 25 of 25 and gives the chest, while 51 shows 1 of 25.
void GameManager::CheckChest() {
    LevelManager& levels = LevelManager::Instance();
    if (levels.CheckLevelNowIsLast() && !levels.CheckLevelPlayerPrefsIsMax()) {
        LevelSteps& steps = LevelSteps::Instance();
        steps.ShowChestProgress(ConvertLevelNumber::ToLevelNumber(levels.LevelNumber()), 25);
        if (levels.LevelNumber() % 25 == 0) steps.GiveSeasonChest();
    } else {
        LevelSteps::Instance().CloseChestProgress();
    }
}

// Uses the same test as CheckChest, so replaying an older level pays nothing and hides the coin.
void GameManager::CheckCoin() {
    LevelManager& levels = LevelManager::Instance();
    if (levels.CheckLevelNowIsLast() && !levels.CheckLevelPlayerPrefsIsMax()) {
        LevelCoinObject->SetActive(true);
        LevelSteps::Instance().PayLevelCoins(LevelCoins, LevelCoinObject);
    } else {
        LevelCoinObject->SetActive(false);
    }
}

// Both buttons go off first, so nothing carries over from the previous level. Only the Words type
// brings them in gradually: none on levels 1 and 2, the first on 3 and 4, both from 5.
void GameManager::CheckAndSetActiveHelpBtns(int number) {
    HelpBtns[0]->SetActive(false);
    HelpBtns[1]->SetActive(false);
    if (LevelManager::Instance().levelType() != LevelType::Words) {
        HelpBtns[0]->SetActive(true);
        HelpBtns[1]->SetActive(true);
        return;
    }
    if (number >= 3) HelpBtns[0]->SetActive(true);
    if (number >= 5) HelpBtns[1]->SetActive(true);
}
