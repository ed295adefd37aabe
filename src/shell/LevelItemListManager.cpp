/*
 * Fills the season and level lists by the same steps: count the existing children, hide them, then
 * take or create one entry per number and give it a status against the given last number. Entries
 * are hidden and not destroyed, so a shorter list simply leaves the surplus hidden.
 */
#include "shell/LevelItemListManager.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "shell/LevelItem.h"

LevelItemListManager& LevelItemListManager::Instance() { return engine::InstanceOf<LevelItemListManager>(); }

void LevelItemListManager::Awake() { GetScene().RegisterInstance(this); }

void LevelItemListManager::SetSeasonItem(int lastSeason, int length) {
    // Index of the last child before the build, -1 for an empty parent. With 3 children it is 2,
    // so entries 0 to 2 are reused and index 3 is the first new copy.
    childSeasonCount = static_cast<int32_t>(SeasonsPos->ChildCount()) - 1;
    RemoveAllItem(*SeasonsPos);
    for (int i = 0; i < length; ++i) {
        LevelItem& entry = EntryAt(*SeasonsPos, i, childSeasonCount, ItemSeason);
        int number = i + 1;
        LevelStatus status = number < lastSeason    ? LevelStatus::Complete
                             : number == lastSeason ? LevelStatus::Now
                                                    : LevelStatus::Lock;
        entry.SetValues(number, status);
    }
}

void LevelItemListManager::SetLevelItem(int lastLevel, int seasonNumber) {
    childLevelCount = static_cast<int32_t>(LevelsPos->ChildCount()) - 1;
    RemoveAllItem(*LevelsPos);
    for (int k = 0; k < LevelsPerSeason; ++k) {
        LevelItem& entry = EntryAt(*LevelsPos, k, childLevelCount, ItemLevel);
        // Season numbers start at 1: season 3 gives 25 * 3 - 25 = 50, so its entries run from 51
        // to 75.
        int number = GetSeasonLevel(seasonNumber) + k + 1;
        LevelStatus status = number < lastLevel    ? LevelStatus::Complete
                             : number == lastLevel ? LevelStatus::Now
                                                   : LevelStatus::Lock;
        entry.SetValues(number, status);
    }
}

int LevelItemListManager::GetSeasonLevel(int seasonNumber) { return LevelsPerSeason * seasonNumber - LevelsPerSeason; }

void LevelItemListManager::RemoveAllItem(engine::GameObject& tr) {
    for (const auto& child : tr.Children()) child->SetActive(false);
}

LevelItem& LevelItemListManager::EntryAt(engine::GameObject& parent, int index, int existing,
                                         const engine::Template& item) {
    engine::GameObject* entry = nullptr;
    if (index > existing) {
        entry = &item.Instantiate(parent);
    } else {
        entry = parent.Child(static_cast<std::size_t>(index));
        entry->SetActive(true);
    }
    auto* levelItem = entry->GetComponent<LevelItem>();
    // SetValues needs a LevelItem, so a template or scene child without one stops the build here.
    if (!levelItem) throw std::logic_error("list entry " + entry->Path() + " has no LevelItem");
    return *levelItem;
}
