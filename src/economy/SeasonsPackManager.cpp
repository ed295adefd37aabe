#include "economy/SeasonsPackManager.h"

#include "economy/SeasonsPack.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Instance.h"
#include "engine/Text.h"
#include "puzzle/LevelManager.h"

SeasonsPackManager& SeasonsPackManager::Instance() { return engine::InstanceOf<SeasonsPackManager>(); }

void SeasonsPackManager::Awake() { GetScene().RegisterInstance(this); }

void SeasonsPackManager::ShowSeasonsPacksValues() {
    LevelManager& levels = LevelManager::Instance();
    _sum = levels.GetSumAllLevels();
    for (std::size_t i = 0; i < SeasonsPacks.size() && i < StarNeeded.size(); ++i)
        SeasonsPacks[i]->ShowValues(_sum < StarNeeded[i], StarNeeded[i]);
    float p = static_cast<float>(levels.GetSumAllLevels()) / (static_cast<float>(levels.GetSumAllMaxLevels()) / 100.0f);
    if (TotalProgressPercentageText) TotalProgressPercentageText->SetText(SeasonsPack::PercentText(p));
    if (TotalProgressPercentageValue) TotalProgressPercentageValue->SetFill(p * 0.01f);
}

void SeasonsPackManager::CheckStartButton(int index) {
    // The slider only reports the three types; any other index leaves the buttons as they are.
    if (index < 0 || static_cast<std::size_t>(index) >= StarNeeded.size()) return;
    auto i = static_cast<std::size_t>(index);
    bool locked = !LevelManager::Instance().IsTypeUnlocked(static_cast<LevelType>(index));
    LockedBtn(locked);
    // A level screen with a start button on every card swaps the selected card's one too, and only that one
    // answers: a neighbour's, still on screen while the row glides, would start the selected type.
    if (i < SeasonsPacks.size()) SeasonsPacks[i]->LockedBtn(locked);
    for (std::size_t j = 0; j < SeasonsPacks.size(); ++j) SeasonsPacks[j]->SetStartLive(j == i);
}

void SeasonsPackManager::LockedBtn(bool value) {
    if (LockButton) LockButton->SetActive(value);
    if (StartButton) StartButton->SetActive(!value);
}
