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
    // The coins a win of the newest level pays.
    static constexpr int LevelCoins = 5;
    // Past this many completed levels a win asks for an interstitial advert.
    static constexpr int InterstitialAfterLevels = 10;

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
    // True once a level has been loaded into the panel.
    bool HasLevel() const { return hasLevel_; }

    // A season asset that cannot be read, or a record whose pieces do not fit its board and buttons, leaves
    // the panel as it was and throws.
    void LoadLevel(int levelNumber, LevelType levelType, GameMode gameMode);
    // The record LoadLevel would play; throws as LoadLevel does when it cannot be played, changing nothing.
    LevelDetails CheckLevel(int levelNumber, LevelType levelType, GameMode gameMode) const;
    void LevelWin();
    void TimeLevelWin();

private:
    void SetQuestion(const std::vector<std::string>& emojisName);
    void SetAnswer(const std::string& answer, const std::vector<std::string>& correctAnswers);
    void SetInputButtonsValue(const std::vector<std::string>& correctAnswers,
                              const std::vector<std::string>& additionalAnswers, GameMode gameMode);
    void SetMeaning(const std::string& meaning);
    void ClearAllLists();
    void SetRandomInputButtonsValue();
    void CheckChest();
    void CheckCoin();
    void CheckAndSetActiveHelpBtns(int number);
    const std::vector<InputButton*>& ButtonSetFor(GameMode gameMode) const;
    // Refuses a record that cannot be played in the mode: more pieces than buttons, or answer pieces that do
    // not match the board's cells one for one.
    void CheckPlayable(const LevelDetails& record, int levelNumber, LevelType levelType, GameMode gameMode) const;

    std::vector<std::string> _CorrectAnswerList;
    std::vector<std::string> _AdditionalAnswerList;
    std::vector<InputButton*> _TrueInputButtons;
    std::vector<InputButton*> _OtherInputButtons;
    std::vector<InputButton*> AllInputButton;
    int random = 0;
    LevelDetails levelDetails;
    bool hasLevel_ = false;
};
