/*
 * Draws one list entry by switching prepared objects on and off, and turns a press into
 * navigation. SetValues stores the number that OpenLevel and StartLevel later use, so it has to
 * run before a press. The faces are the only record of the status, which ShownStatus reads back.
 */
#include "shell/LevelItem.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "puzzle/LevelManager.h"
#include "shell/LevelItemListManager.h"
#include "shell/MessageManager.h"
#include "feedback/SoundManager.h"
#include "storage/PersianNumbers.h"

void LevelItem::SetValues(int number, LevelStatus status) {
    IndexNumber = number;
    if (NumberTxt) NumberTxt->SetText(PersianNumbers::ToPersianNumber(number));
    // Entries are reused with new numbers, so the faces left from the previous status go off
    // before the new ones come on.
    for (engine::GameObject* face : {NowBtn, CompleteBtn, Btn, BtnBG, Lock}) {
        if (face) face->SetActive(false);
    }
    if (status == LevelStatus::Lock) {
        if (Lock) Lock->SetActive(true);
        return;
    }
    if (BtnBG) BtnBG->SetActive(true);
    if (Btn) Btn->SetActive(true);
    engine::GameObject* marker = status == LevelStatus::Complete ? CompleteBtn : NowBtn;
    if (marker) marker->SetActive(true);
}

void LevelItem::Button() {
    if (itemType == ItemType::Level) {
        StartLevel();
    } else {
        OpenLevel();
    }
    SoundManager::Instance().PlayButton();
}

LevelStatus LevelItem::ShownStatus() const {
    if (CompleteBtn && CompleteBtn->ActiveSelf()) return LevelStatus::Complete;
    if (NowBtn && NowBtn->ActiveSelf()) return LevelStatus::Now;
    return LevelStatus::Lock;
}

void LevelItem::OpenLevel() {
    MessageManager::Instance().LevelsMessage(true);
    // IndexNumber is a season here, while StartLevel passes it as a level number.
    LevelItemListManager::Instance().SetLevelItem(LevelManager::Instance().GetLast(), IndexNumber);
}

void LevelItem::StartLevel() {
    MessageManager::Instance().LevelsMessage(false);
    MessageManager::Instance().SeasonsMessage(false);
    LevelManager::Instance().StartLevel(IndexNumber);
}
