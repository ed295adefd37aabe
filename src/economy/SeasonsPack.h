#pragma once
#include "engine/Component.h"
#include "puzzle/LevelType.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

class ShowEmoji;

// One level-type card of the level screen: the frontier level and how far through the type it is, that
// level's emojis as its picture, and the lock that the completed-level total lifts.
class SeasonsPack : public engine::Component {
public:
    LevelType levelType = LevelType::Words;
    engine::Text* LevelTxt = nullptr;
    engine::Text* StarTxt = nullptr;
    ShowEmoji* theShowEmoji = nullptr;
    engine::Text* Title1 = nullptr;
    engine::Text* Title2 = nullptr;
    engine::GameObject* LockPanel = nullptr;
    engine::Button* SeasonsPackButton = nullptr;
    engine::Text* ProgressPercentageText = nullptr;
    engine::Image* ProgressPercentageValue = nullptr;
    // The card's own start button and the lock shown in its place while the type is locked, for a level
    // screen that gives every card its start button.
    engine::GameObject* StartButton = nullptr;
    engine::GameObject* LockButton = nullptr;

    void ShowValues(bool locked, int starAmount);
    // Covers the card with its lock, as a card whose gate cannot be read stays.
    void ShowLocked();
    void OpenSeasonsList();
    // Shows the card's lock button in place of its start button exactly when value.
    void LockedBtn(bool value);
    // The start button answers presses only on the card in view, as it starts the type that card shows.
    void SetStartLive(bool live);

    // p with one decimal place, a point as separator, in Persian digits, followed by the percent sign.
    static std::string PercentText(float p);

private:
    void ShowTxts();
    void SetLastQuestion();
    void Locked(bool value);
};
