#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "puzzle/LevelStatus.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

// One entry of the season or level list: shows its number and whether it is done, current or locked, and
// opens the season's levels or starts the level when pressed.
class LevelItem : public engine::Component {
public:
    enum class ItemType { Season = 0, Level = 1 };

    ItemType itemType = ItemType::Level;
    engine::GameObject* NowBtn = nullptr;
    engine::GameObject* CompleteBtn = nullptr;
    engine::GameObject* Btn = nullptr;
    engine::GameObject* BtnBG = nullptr;
    engine::GameObject* Lock = nullptr;
    engine::Text* NumberTxt = nullptr;
    int32_t IndexNumber = 0;

    void SetValues(int number, LevelStatus status);
    void Button();

    // What the entry shows now, read back from its faces.
    LevelStatus ShownStatus() const;

private:
    void OpenLevel();
    void StartLevel();
};
