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
    // Every card but the always open one is locked before the total is read, so a total that cannot be read
    // leaves them locked.
    for (std::size_t i = 0; i < SeasonsPacks.size() && i < StarNeeded.size(); ++i)
        if (StarNeeded[i] > 0) SeasonsPacks[i]->ShowLocked();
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
    // Only the card in view answers: a neighbour's start button, still on screen while the row glides, would
    // start the selected type.
    for (std::size_t j = 0; j < SeasonsPacks.size(); ++j) SeasonsPacks[j]->SetStartLive(j == i);
    // Locked until the gate is read, so a gate that cannot be read leaves the lock in place.
    ShowStartLocked(i, true);
    ShowStartLocked(i, !LevelManager::Instance().IsTypeUnlocked(static_cast<LevelType>(index)));
}

void SeasonsPackManager::ShowStartLocked(std::size_t card, bool locked) {
    LockedBtn(locked);
    // A level screen with a start button on every card swaps the selected card's one too.
    if (card < SeasonsPacks.size()) SeasonsPacks[card]->LockedBtn(locked);
}

void SeasonsPackManager::LockedBtn(bool value) {
    if (LockButton) LockButton->SetActive(value);
    if (StartButton) StartButton->SetActive(!value);
}
