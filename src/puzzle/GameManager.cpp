#include "puzzle/GameManager.h"

#include <stdexcept>
#include <tuple>

#include "engine/Engine.h"
#include "puzzle/AnswerManager.h"
#include "puzzle/InputButton.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelTypes.h"
#include "puzzle/ShowEmoji.h"
#include "storage/PersianNumbers.h"

GameManager& GameManager::Instance() {
    engine::Scene* scene = engine::Engine::Current().ActiveScene();
    if (!scene) throw std::logic_error("no scene is loaded, so there is no GameManager");
    GameManager* found = scene->GetInstance<GameManager>();
    if (!found || found->Object().IsDestroyed()) {
        found = scene->FindFirst<GameManager>();
        if (!found) throw std::logic_error("the scene has no GameManager");
        scene->RegisterInstance(found);
    }
    return *found;
}

void GameManager::LoadLevel(int levelNumber, LevelType levelType, GameMode gameMode) {
    // The lists and the number are put back when the record cannot be had, so a failed load changes nothing.
    auto savedLists = std::make_tuple(_CorrectAnswerList, _AdditionalAnswerList, _TrueInputButtons,
                                      _OtherInputButtons, AllInputButton);
    std::string savedNumber = LevelNumberTxt->GetText();
    ClearAllLists();
    LevelNumberTxt->SetText(PersianNumbers::ToPersianNumber(levelNumber));
    try {
        LevelDetails record = LevelInfo::GetLevelIfo(levelNumber, levelType);
        std::size_t pieces = record.CorrectAnswers.size() + record.AdditionalAnswers.size();
        std::size_t buttons = ButtonSetFor(gameMode).size();
        if (pieces > buttons)
            throw std::runtime_error("level " + std::to_string(levelNumber) + " of " + LevelTypes::Name(levelType) +
                                     " has " + std::to_string(pieces) + " pieces for " + std::to_string(buttons) +
                                     " buttons");
        levelDetails = std::move(record);
    } catch (...) {
        std::tie(_CorrectAnswerList, _AdditionalAnswerList, _TrueInputButtons, _OtherInputButtons, AllInputButton) =
            savedLists;
        LevelNumberTxt->SetText(savedNumber);
        throw;
    }
    SetQuestion(levelDetails.Emojis);
    SetAnswer(levelDetails.Answer, levelDetails.CorrectAnswers);
    SetInputButtonsValue(levelDetails.CorrectAnswers, levelDetails.AdditionalAnswers, gameMode);
    if (gameMode != GameMode::Time) CheckAndSetActiveHelpBtns(levelNumber);
    for (auto* o : normalLevelObjects) o->SetActive(gameMode != GameMode::Time);
    for (auto* o : timeLevelObjects) o->SetActive(gameMode == GameMode::Time);
}

void GameManager::LevelWin() {
    CheckCoin();
    LevelManager::Instance().AddLevel();
}

void GameManager::TimeLevelWin() {}

void GameManager::SetQuestion(const std::vector<std::string>& emojisName) { theShowEmoji->SetEmojis(emojisName); }

void GameManager::SetAnswer(const std::string& answer, const std::vector<std::string>& correctAnswers) {
    AnswerManager::Instance().SetAnswerCells(answer, correctAnswers);
}

void GameManager::SetInputButtonsValue(const std::vector<std::string>& correctAnswers,
                                       const std::vector<std::string>& additionalAnswers, GameMode gameMode) {
    AllInputButton = ButtonSetFor(gameMode);
    _CorrectAnswerList = correctAnswers;
    _AdditionalAnswerList = additionalAnswers;
    SetRandomInputButtonsValue();
}

const std::vector<InputButton*>& GameManager::ButtonSetFor(GameMode gameMode) const {
    if (gameMode == GameMode::Words) return WordsButtons;
    return LevelManager::Instance().levelType() == LevelType::MoviesAndSeries ? LettersBigButtons : LettersButtons;
}

void GameManager::ClearAllLists() {
    _CorrectAnswerList.clear();
    _AdditionalAnswerList.clear();
    _TrueInputButtons.clear();
    _OtherInputButtons.clear();
    AllInputButton.clear();
}

void GameManager::SetRandomInputButtonsValue() {
    engine::Random& rng = GetEngine().GetRandom();
    auto draw = [&](std::vector<InputButton*>& into) {
        random = rng.Range(0, static_cast<int>(AllInputButton.size()));
        into.push_back(AllInputButton.at(static_cast<std::size_t>(random)));
        AllInputButton.erase(AllInputButton.begin() + random);
    };
    for (std::size_t i = 0; i < _CorrectAnswerList.size(); ++i) draw(_TrueInputButtons);
    for (std::size_t i = 0; i < _AdditionalAnswerList.size(); ++i) draw(_OtherInputButtons);
    for (std::size_t i = 0; i < _TrueInputButtons.size(); ++i) _TrueInputButtons[i]->SetValue(_CorrectAnswerList[i]);
    for (std::size_t i = 0; i < _OtherInputButtons.size(); ++i)
        _OtherInputButtons[i]->SetValue(_AdditionalAnswerList[i]);
}

void GameManager::CheckCoin() {
    LevelManager& levels = LevelManager::Instance();
    LevelCoinObject->SetActive(levels.CheckLevelNowIsLast() && !levels.CheckLevelPlayerPrefsIsMax());
}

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
