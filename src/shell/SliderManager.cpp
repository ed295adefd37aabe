/*
 * Keeps one card number, CurrentSliderNumber, and derives the rest from it: the row's resting
 * place, which arrows show, and the type and mode handed to LevelManager. The arrows and
 * ChangeCurrentSliderNumber change the number, then refresh all three. Update alone moves the row,
 * gliding towards TargetPos, so the level type changes at once while the card is still on its way.
 */
#include "shell/SliderManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelTypeFacts.h"
#include "shell/PanelSteps.h"

SliderManager& SliderManager::Instance() { return engine::InstanceOf<SliderManager>(); }

void SliderManager::Awake() {
    GetScene().RegisterInstance(this);
    // Index of the last card, not a count: three children give 2. Without a row it is -1, which
    // hides both arrows at card 0.
    ItemsCount = SliderParrent ? static_cast<int>(SliderParrent->ChildCount()) - 1 : -1;
    SetTarget();
    CheckAndSetActiveBtns();
}

void SliderManager::Update() {
    if (!SliderParrent) return;
    // Share of the remaining distance covered this frame: speed 6 at 1/60 s gives 0.1. The clamp
    // keeps a frame longer than 1/6 s from overshooting.
    double t = std::clamp(static_cast<double>(SliderSpeed) * GetEngine().GetClock().FrameDuration(), 0.0, 1.0);
    engine::Vec3 position = SliderParrent->LocalPosition();
    SliderParrent->SetLocalPosition(position + (TargetPos - position) * static_cast<float>(t));
}

void SliderManager::RightBtn() {
    if (CurrentSliderNumber < ItemsCount) {
        ++CurrentSliderNumber;
        SetTarget();
    }
    CheckAndSetActiveBtns();
    ChangeLevelType();
}

void SliderManager::LeftBtn() {
    if (CurrentSliderNumber > 0) {
        --CurrentSliderNumber;
        SetTarget();
    }
    CheckAndSetActiveBtns();
    ChangeLevelType();
}

void SliderManager::ChangeLevelType() {
    LevelManager& levels = LevelManager::Instance();
    // The cards stand in the order of the types, each played in its own mode.
    if (CurrentSliderNumber < 0 || CurrentSliderNumber >= static_cast<int>(LevelTypeFacts::Table.size())) return;
    const LevelTypeFact& card = LevelTypeFacts::Table[static_cast<std::size_t>(CurrentSliderNumber)];
    levels.levelType(card.type);
    levels.gameMode(card.mode);
    PanelSteps::Instance().SliderCardShown(CurrentSliderNumber);
    if (MaxLevel) {
        // Hidden before the check, so a check that throws leaves it hidden.
        MaxLevel->SetActive(false);
        MaxLevel->SetActive(levels.CheckLevelPlayerPrefsIsMax());
    }
}

void SliderManager::ChangeCurrentSliderNumber(LevelType levelType) {
    int value = static_cast<int>(levelType);
    // A type outside the three cards keeps the current card, which is still applied again below.
    if (value >= 0 && value <= 2) CurrentSliderNumber = value;
    SetTarget();
    CheckAndSetActiveBtns();
    ChangeLevelType();
}

void SliderManager::CheckAndSetActiveBtns() {
    if (RightButton) RightButton->SetActive(CurrentSliderNumber < ItemsCount);
    if (LeftButton) LeftButton->SetActive(CurrentSliderNumber > 0);
}

void SliderManager::SetTarget() {
    engine::Vec3 current = SliderParrent ? SliderParrent->LocalPosition() : engine::Vec3{};
    // With a spacing of -300, card 2 rests at x = -600; y and z stay as they are.
    TargetPos = {static_cast<float>(CurrentSliderNumber * SpaceValue), current.y, current.z};
}
