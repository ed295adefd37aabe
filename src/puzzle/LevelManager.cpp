/*
 * Keeps the current type, mode and level number in memory and each type's frontier as decimal text
 * in SafePlayerPrefs. StartLevel checks the frontier and the lock before it moves the screen and
 * loads. After a win AddLevel raises the frontier, and GoNextLevel then loads the following level
 * or opens the level panel. Start writes the first "1" for each type, which the reading methods
 * rely on.
 */
#include "puzzle/LevelManager.h"

#include <stdexcept>

#include "engine/Instance.h"
#include "puzzle/ConvertLevelNumber.h"
#include "puzzle/GameManager.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/LevelSteps.h"
#include "puzzle/LevelTypeFacts.h"
#include "puzzle/LevelTypes.h"
#include "storage/SafePlayerPrefs.h"

namespace {

// At most nine digits are accepted, so stoi cannot overflow an int: 999999999 still fits. A sign,
// a space or an empty text is refused with the key in the message.
int ParseLevel(const std::string& key, const std::string& text) {
    bool digits = !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) throw std::runtime_error("stored " + key + " \"" + text + "\" is not a level number");
    return std::stoi(text);
}

} // namespace

LevelManager& LevelManager::Instance() { return engine::InstanceOf<LevelManager>(); }

void LevelManager::Awake() { GetScene().RegisterInstance(this); }

void LevelManager::Start() { InitializationLevelsPayerPrefs(); }

void LevelManager::StartBtn() { StartLevel(GetLevelNumber()); }

void LevelManager::StartLevel(int number) {
    // With a frontier of 7, level 7 passes and level 8 returns without effect.
    if (GetLast() < number || !IsTypeUnlocked(levelType())) return;
    // A level whose content cannot be played is refused before anything on screen moves, so a failed start
    // leaves the player where they were.
    GameManager::Instance().CheckLevel(number, levelType(), gameMode());
    levelNumber = number;
    ChangeButtonPanels();
    LevelSteps::Instance().ShowGamePanel();
    GameManager::Instance().LoadLevel(levelNumber, levelType(), gameMode());
}

void LevelManager::SatrtFirstLevel(LevelType type) {
    // The type is set first because StartLevel reads it from the member; it stays set even when
    // the start is refused.
    levelType(type);
    StartLevel(1);
}

// Hides all three panels before showing one, so a change of mode or type cannot leave two visible.
// The type matters only in the letter and timed modes, where films and series get the larger set.
void LevelManager::ChangeButtonPanels() {
    LettersBtns->SetActive(false);
    LettersBigBtns->SetActive(false);
    WordsBtns->SetActive(false);
    if (gameMode() == GameMode::Letters || gameMode() == GameMode::Time) {
        (levelType() == LevelType::MoviesAndSeries ? LettersBigBtns : LettersBtns)->SetActive(true);
    } else if (gameMode() == GameMode::Words) {
        WordsBtns->SetActive(true);
    }
}

void LevelManager::AddLevel() {
    // Winning an older level changes nothing: with the frontier at 12, a win on level 5 returns
    // here and a win on level 12 stores 13. At the type's maximum nothing is stored or reported.
    if (CheckLevelPlayerPrefsIsMax() || !CheckLevelNowIsLast()) return;
    SafePlayerPrefs::SetString(GetKeyLevelType(levelType()), std::to_string(GetLevelNumber() + 1));
    LevelSteps::Instance().ReportLevelComplete();
}

void LevelManager::GoNextLevel() {
    LevelSteps& steps = LevelSteps::Instance();
    // Once AddLevel has raised the frontier, the level just won is no longer the last and the next
    // one loads. The two are still equal when the frontier did not move, as at the type's maximum,
    // and the level panel opens instead.
    if (CheckLevelNowIsLast()) {
        steps.ShowLevelPanel();
    } else {
        levelNumber += 1;
        try {
            GameManager::Instance().LoadLevel(levelNumber, levelType(), gameMode());
        } catch (...) {
            // The win message stays open on the level just won, so the player can try again.
            levelNumber -= 1;
            throw;
        }
        steps.ReplayGamePanel();
        steps.NativeAdAfterNextLevel();
    }
    steps.CloseWinMessage();
}

bool LevelManager::CheckLevelPlayerPrefsIsMax() const { return CheckLevelPlayerPrefsIsMax(levelType()); }

// True as soon as the type's last level is unlocked, whether or not it has been won.
bool LevelManager::CheckLevelPlayerPrefsIsMax(LevelType lv) const { return StoredLevel(lv) >= GetMax(lv); }

bool LevelManager::CheckLevelNowIsLast() const { return levelNumber == GetLevelNumber(); }

bool LevelManager::CheckLevelNowIsMax() const { return levelNumber == GetMax(levelType()); }

bool LevelManager::CheckAllLevelNowIsMax() const { return CheckLevelNowIsMax() && CheckAllLevelIsMax(); }

bool LevelManager::CheckAllLevelIsMax() const {
    for (LevelType t : LevelTypes::All) {
        if (!CheckLevelPlayerPrefsIsMax(t)) return false;
    }
    return true;
}

bool LevelManager::IsTypeUnlocked(LevelType type) const {
    const LevelTypeFact* fact = LevelTypeFacts::Find(type);
    if (!fact) return false;
    // A type open from the start is open without reading the progress of the others.
    return fact->unlockAt == 0 || GetSumAllLevels() >= fact->unlockAt;
}

void LevelManager::ShowSeasonsList(LevelType type) {
    // GetLast and GetSeasonsAmount below read the selected type, so it has to be set before the
    // list is filled.
    levelType(type);
    LevelSteps::Instance().OpenSeasonList();
    LevelSteps::Instance().FillSeasonList(ConvertLevelNumber::ToSeasonNumber(GetLast()), GetSeasonsAmount());
}

int LevelManager::GetMax(LevelType type) const { return LevelInfo::SeasonsAmount(type) * 25; }

int LevelManager::GetLast() const { return GetLast(levelType()); }

int LevelManager::GetLast(LevelType type) const {
    std::string key = GetKeyLevelType(type);
    // Missing progress counts as 0 here, which makes StartLevel refuse level 1 and above.
    // StoredLevel has no such fallback: it parses whatever the store returns and throws for a type
    // without a key.
    if (key.empty() || !SafePlayerPrefs::HasKey(key)) return 0;
    return ParseLevel(key, SafePlayerPrefs::GetString(key));
}

int LevelManager::GetSumAllLevels() const {
    // A frontier is one above the number of levels completed, so one is taken off per type:
    // frontiers of 10, 4 and 1 give 12, just enough to open proverbs.
    return GetLast(LevelType::Words) + GetLast(LevelType::Proverbs) + GetLast(LevelType::MoviesAndSeries) - 3;
}

int LevelManager::GetSumAllMaxLevels() const {
    // Takes off the same three, so the total compares directly with GetSumAllLevels: 1250 + 500 +
    // 250 - 3 = 1997.
    return GetMax(LevelType::Words) + GetMax(LevelType::Proverbs) + GetMax(LevelType::MoviesAndSeries) - 3;
}

std::array<int, 3> LevelManager::GetAllLevels() const {
    return {GetLast(LevelType::Words) - 1, GetLast(LevelType::Proverbs) - 1, GetLast(LevelType::MoviesAndSeries) - 1};
}

std::string LevelManager::GetLevelTypesString() const {
    return "Wd: " + std::to_string(GetLast(LevelType::Words)) +
           ", Pr: " + std::to_string(GetLast(LevelType::Proverbs)) +
           ", MS: " + std::to_string(GetLast(LevelType::MoviesAndSeries)) +
           ", BS: " + std::to_string(LevelSteps::Instance().TimedBestScore());
}

std::string LevelManager::GetLevelTypesStringOnlyNumbers() const {
    return std::to_string(GetLast(LevelType::Words)) + ", " + std::to_string(GetLast(LevelType::Proverbs)) + ", " +
           std::to_string(GetLast(LevelType::MoviesAndSeries));
}

std::string LevelManager::GetLvelNowInfo() const {
    return LevelTypes::Name(levelType()) + " " + std::to_string(levelNumber);
}

int LevelManager::GetSeasonsAmount() const { return LevelInfo::SeasonsAmount(levelType()); }

std::string LevelManager::GetKeyLevelType(LevelType type) {
    const LevelTypeFact* fact = LevelTypeFacts::Find(type);
    return fact ? std::string(fact->progressKey) : std::string();
}

void LevelManager::InitializationLevelsPayerPrefs() {
    for (LevelType t : LevelTypes::All) {
        // Writing only a missing key keeps existing progress across starts. The value 1 means the
        // first level is open and none is completed.
        if (!SafePlayerPrefs::HasKey(GetKeyLevelType(t))) SafePlayerPrefs::SetString(GetKeyLevelType(t), "1");
    }
}

int LevelManager::GetLevelNumber() const { return StoredLevel(levelType()); }

int LevelManager::StoredLevel(LevelType type) const {
    std::string key = GetKeyLevelType(type);
    if (key.empty())
        throw std::logic_error("no progress is kept for level type " + std::to_string(static_cast<int>(type)));
    return ParseLevel(key, SafePlayerPrefs::GetString(key));
}
