#pragma once
#include <array>
#include <vector>

#include "engine/Component.h"
#include "puzzle/LevelTypeFacts.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

class SeasonsPack;

// The level screen's three level-type cards and the total progress beside them; also swaps the start button
// for a lock while the selected type is still locked.
class SeasonsPackManager : public engine::Component {
public:
    // Completed levels in total that open each type, by LevelType.
    static constexpr std::array<int, 3> StarNeeded{LevelTypeFacts::Table[0].unlockAt, LevelTypeFacts::Table[1].unlockAt,
                                                   LevelTypeFacts::Table[2].unlockAt};

    std::vector<SeasonsPack*> SeasonsPacks;
    engine::GameObject* StartButton = nullptr;
    engine::GameObject* LockButton = nullptr;
    engine::Text* TotalProgressPercentageText = nullptr;
    engine::Image* TotalProgressPercentageValue = nullptr;

    static SeasonsPackManager& Instance();
    void Awake() override;

    void ShowSeasonsPacksValues();
    void CheckStartButton(int index);

    int Sum() const { return _sum; }

private:
    void LockedBtn(bool value);
    void ShowStartLocked(std::size_t card, bool locked);

    int _sum = 0;
};
