#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "puzzle/LevelType.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// The five paid hints on the level being played. On the frontier level of a type they are charged and
// remembered so a restart shows them again; on a replayed level they work free and leave nothing stored.
class GuideManager : public engine::Component {
public:
    enum Hint { NextCell = 0, ChosenCell = 1, RemoveDecoys = 2, WholeAnswer = 3, OtherInfo = 4 };
    static constexpr std::array<int, 5> Prices{30, 40, 90, 100, 10};
    // Film and series levels below this show their extra information free.
    static constexpr int FreeOtherInfoBelow = 16;

    std::vector<engine::Text*> CoinTxts;
    engine::GameObject* SelectOneAnswerPanel = nullptr;
    engine::Button* RemoveAllExtraBtnObject = nullptr;
    engine::GameObject* otherInfoPanel = nullptr;
    engine::GameObject* otherInfoButton = nullptr;
    engine::Text* otherinfoTxt = nullptr;
    // The extra-information hint in the hint dialog: offered only while the buy button is, so it never charges
    // for a text the level does not show.
    engine::GameObject* OtherInfoHintButton = nullptr;

    static GuideManager& Instance();
    void Awake() override;

    void ShowOneAnswerBtn();
    void ShowOneCustomAnswerBtn();
    void SelectCustomAnswer(int index);
    void RemoveAllAdditionalButtonsBtn();
    void ShowLevelAnswerBtn();
    void ShowLevelAnswer();
    void ShowOtherInfoBtn();
    void CheckOtherInfo(LevelType levelType, const std::string& otherInfo, int levelNumber);
    void CheckGuides(LevelType levelType);
    void InactiveOtherInfo();
    void RemoveAllQuid(LevelType levelType);

    static std::string GetKeyCell(LevelType levelType);
    static std::string GetKeyExtraButtons(LevelType levelType);
    static std::string GetKeyOtherInfo(LevelType levelType);

    // The chooser of the chosen-cell hint is open.
    bool Selecting() const;

private:
    bool CanPay(int hint);
    void SetAllCoinTxts();
    void SelectOneInputButton();
    void SetOne(int index);
    void ShowOne(int index);
    void SetDisableAllAdditionalButtons();
    void ShowDsisableAllAdditionalButtons();
    void ShowAll();
    void SetActiveAllSelectBtns(bool value);
    void ShowTrueAnswerCells(const std::vector<int>& indexs, LevelType levelType);
    void RemoveCoin(int amount);
    void ShowOtherInfo(bool show);
    void SyncOtherInfoHint();
    void CloseChooser();
};
