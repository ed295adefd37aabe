#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
} // namespace engine

class LevelItem;

// Builds the season list of a level type and the 25-entry level list of a season, reusing the entries made
// by earlier builds and making only the ones still missing.
class LevelItemListManager : public engine::Component {
public:
    static constexpr int LevelsPerSeason = 25;

    engine::Template ItemSeason;
    engine::Template ItemLevel;
    engine::GameObject* SeasonsPos = nullptr;
    engine::GameObject* LevelsPos = nullptr;
    int32_t childSeasonCount = -1;
    int32_t childLevelCount = -1;

    static LevelItemListManager& Instance();
    void Awake() override;

    void SetSeasonItem(int lastSeason, int length);
    void SetLevelItem(int lastLevel, int seasonNumber);

private:
    static int GetSeasonLevel(int seasonNumber);
    static void RemoveAllItem(engine::GameObject& tr);
    // Child index of parent, shown, or a fresh copy of the template when there is none yet.
    static LevelItem& EntryAt(engine::GameObject& parent, int index, int existing, const engine::Template& item);
};
