/*
 * Fills one card of the level screen from LevelManager's numbers for its levelType. ShowValues
 * writes the texts, progress and emojis and then sets the lock, while OpenSeasonsList passes the
 * card's type on when it is pressed. Widgets left null are skipped, so cards with different
 * layouts can share this code.
 */
#include "economy/SeasonsPack.h"

#include <charconv>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Instance.h"
#include "engine/Text.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/LevelManager.h"
#include "puzzle/ShowEmoji.h"
#include "feedback/SoundManager.h"
#include "storage/PersianNumbers.h"

std::string SeasonsPack::PercentText(float p) {
    // Written without the C locale, which could turn the point into a comma.
    char buffer[64];
    // The longest float in this form, a sign, 39 digits, the point and one decimal, takes 42
    // characters, so the buffer holds any value.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, p, std::chars_format::fixed, 1);
    std::string text = error == std::errc() ? std::string(buffer, end) : std::string("0.0");
    return PersianNumbers::ToPersianNumber(text) + "\u066A";
}

void SeasonsPack::ShowValues(bool locked, int starAmount) {
    ShowTxts();
    SetLastQuestion();
    Locked(locked);
    if (StarTxt) StarTxt->SetText(PersianNumbers::ToPersianNumber(starAmount));
}

void SeasonsPack::ShowLocked() { Locked(true); }

void SeasonsPack::OpenSeasonsList() {
    LevelManager::Instance().ShowSeasonsList(levelType);
    SoundManager::Instance().PlayButton();
}

void SeasonsPack::ShowTxts() {
    LevelManager& levels = LevelManager::Instance();
    int a = levels.GetLast(levelType);
    int b = levels.GetMax(levelType);
    if (LevelTxt) LevelTxt->SetText(PersianNumbers::ToPersianNumber(a));
    // Level 30 of 120 gives 30 / 1.2 = 25, shown as 25.0 percent; the bar takes a share of one, so
    // it is set to 0.25.
    float p = static_cast<float>(a) / (static_cast<float>(b) / 100.0f);
    if (ProgressPercentageText) ProgressPercentageText->SetText(PercentText(p));
    if (ProgressPercentageValue) ProgressPercentageValue->SetFill(p * 0.01f);
    if (Title1) Title1->SetText(LevelInfo::ToFarsi(levelType));
    if (Title2) Title2->SetText(LevelInfo::ToFarsi(levelType));
}

void SeasonsPack::SetLastQuestion() {
    if (!theShowEmoji) return;
    int a = LevelManager::Instance().GetLast(levelType);
    theShowEmoji->SetEmojis(LevelInfo::GetLevelIfo(a, levelType).Emojis);
}

// Works on the panel over the card and the card's own button; the start button and its lock are
// switched separately by LockedBtn.
void SeasonsPack::Locked(bool value) {
    if (LockPanel) LockPanel->SetActive(value);
    if (SeasonsPackButton) SeasonsPackButton->interactable = !value;
}

void SeasonsPack::LockedBtn(bool value) {
    if (LockButton) LockButton->SetActive(value);
    if (StartButton) StartButton->SetActive(!value);
}

void SeasonsPack::SetStartLive(bool live) {
    // Changes only whether the button answers, not whether it is visible, so it does not disturb
    // the swap made by LockedBtn.
    if (auto* button = StartButton ? StartButton->GetComponent<engine::Button>() : nullptr) button->interactable = live;
}
