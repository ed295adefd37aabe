#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "puzzle/GameMode.h"
#include "puzzle/LevelType.h"

// The player's progress and place in the game: the type, mode and level being played, and per type the
// highest unlocked level, kept in the protected store; starts levels, advances progress after a win and
// answers what the rest of the game asks about progress.
class LevelManager : public engine::Component {
public:
    engine::GameObject* LettersBtns = nullptr;
    engine::GameObject* LettersBigBtns = nullptr;
    engine::GameObject* WordsBtns = nullptr;

    static LevelManager& Instance();
    void Awake() override;
    void Start() override;

    LevelType levelType() const { return _levelType; }
    void levelType(LevelType value) { _levelType = value; }
    GameMode gameMode() const { return _gameMode; }
    void gameMode(GameMode value) { _gameMode = value; }
    int LevelNumber() const { return levelNumber; }

    void StartBtn();
    // A level above the frontier or of a type still locked is refused silently; one that cannot be loaded
    // leaves the player where they were and throws.
    void StartLevel(int number);
    void SatrtFirstLevel(LevelType levelType);
    void ChangeButtonPanels();
    void AddLevel();
    void GoNextLevel();
    bool CheckLevelPlayerPrefsIsMax() const;
    bool CheckLevelPlayerPrefsIsMax(LevelType lv) const;
    bool CheckLevelNowIsLast() const;
    bool CheckLevelNowIsMax() const;
    bool CheckAllLevelNowIsMax() const;
    bool CheckAllLevelIsMax() const;
    // The completed-level total has reached the type's threshold (proverbs at 12, films at 24).
    bool IsTypeUnlocked(LevelType levelType) const;
    void ShowSeasonsList(LevelType levelType);
    int GetMax(LevelType levelType) const;
    int GetLast() const;
    int GetLast(LevelType levelType) const;
    int GetSumAllLevels() const;
    int GetSumAllMaxLevels() const;
    std::array<int, 3> GetAllLevels() const;
    std::string GetLevelTypesString() const;
    std::string GetLevelTypesStringOnlyNumbers() const;
    std::string GetLvelNowInfo() const;
    int GetSeasonsAmount() const;

    static std::string GetKeyLevelType(LevelType levelType);

private:
    void InitializationLevelsPayerPrefs();
    int GetLevelNumber() const;
    int StoredLevel(LevelType levelType) const;

    LevelType _levelType = LevelType::Words;
    GameMode _gameMode = GameMode::Letters;
    int levelNumber = 1;
};
