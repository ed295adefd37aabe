#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RtlText.h"
#include "puzzle/GameMode.h"
#include "puzzle/LevelDetails.h"
#include "puzzle/LevelType.h"

class InputButton;
class ShowEmoji;

// Runs one level on the game panel: fetches the record, shows the emojis, has the board built, deals the
// pieces and decoys onto random buttons, and carries out the win.
class GameManager : public engine::Component {
public:
    bool disableLevelShuffle = false;
    ShowEmoji* theShowEmoji = nullptr;
    std::vector<InputButton*> LettersButtons;
    std::vector<InputButton*> LettersBigButtons;
    std::vector<InputButton*> WordsButtons;
    std::vector<engine::GameObject*> normalLevelObjects;
    std::vector<engine::GameObject*> timeLevelObjects;
    engine::GameObject* LevelCoinObject = nullptr;
    engine::RtlText* LevelNumberTxt = nullptr;
    std::array<engine::GameObject*, 2> HelpBtns{};

    // Finds itself on first use (inactive objects included) rather than registering at creation.
    static GameManager& Instance();

    bool DisableLevelShuffle() const { return disableLevelShuffle; }
    const std::vector<std::string>& CurrentEmojis() const { return levelDetails.Emojis; }
    const std::vector<InputButton*>& TrueInputButtons() const { return _TrueInputButtons; }
    const std::vector<InputButton*>& OtherInputButtons() const { return _OtherInputButtons; }
    // The record of the level loaded last.
    const LevelDetails& CurrentLevel() const { return levelDetails; }

    // A season asset that cannot be read leaves the panel as it was and throws.
    void LoadLevel(int levelNumber, LevelType levelType, GameMode gameMode);
    void LevelWin();
    void TimeLevelWin();

private:
    void SetQuestion(const std::vector<std::string>& emojisName);
    void SetAnswer(const std::string& answer, const std::vector<std::string>& correctAnswers);
    void SetInputButtonsValue(const std::vector<std::string>& correctAnswers,
                              const std::vector<std::string>& additionalAnswers, GameMode gameMode);
    void ClearAllLists();
    void SetRandomInputButtonsValue();
    void CheckCoin();
    void CheckAndSetActiveHelpBtns(int number);
    const std::vector<InputButton*>& ButtonSetFor(GameMode gameMode) const;

    std::vector<std::string> _CorrectAnswerList;
    std::vector<std::string> _AdditionalAnswerList;
    std::vector<InputButton*> _TrueInputButtons;
    std::vector<InputButton*> _OtherInputButtons;
    std::vector<InputButton*> AllInputButton;
    int random = 0;
    LevelDetails levelDetails;
};
