/*
 * Shows season progress as a filling bar and hands out a chest in two steps. GiveChest opens the
 * panel with the closed chest; OpenChest swaps in the open one, pays the coins through CoinManager
 * and leaves a delayed call to hide the panel.
 */
#include "economy/ChestManager.h"

#include <string>

#include "economy/CoinManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Instance.h"
#include "engine/Text.h"
#include "storage/PersianNumbers.h"

ChestManager::ChestManager() {
    RegisterInvokable("CloseChestPanel", [this] { CloseChestPanel(); });
}

ChestManager& ChestManager::Instance() { return engine::InstanceOf<ChestManager>(); }

void ChestManager::Awake() { GetScene().RegisterInstance(this); }

void ChestManager::SetValue(int value, int length) {
    BarObject->SetActive(true);
    Txt->SetText(PersianNumbers::ToPersianNumber(std::to_string(value) + " / " + std::to_string(length)));
    // The bar starts one level back and ShowBar fills in the last one: for 7 of 25 it runs from
    // 6/25 to 7/25 in steps of 0.1 level, about half a second.
    Value_ = static_cast<float>(value - 1);
    if (BarValue && length > 0) BarValue->SetFill(Value_ / static_cast<float>(length));
    StartRoutine(ShowBar(value, length));
}

engine::Routine ChestManager::ShowBar(int value, int length) {
    while (Value_ < static_cast<float>(value)) {
        Value_ += 0.1f;
        if (BarValue && length > 0) BarValue->SetFill(Value_ / static_cast<float>(length));
        co_await engine::WaitForSeconds{0.05};
    }
}

void ChestManager::GiveChest() {
    OpenChestObject->SetActive(false);
    CloseChestObject->SetActive(true);
    ChestPanel->SetActive(true);
}

void ChestManager::OpenChest() {
    CloseChestObject->SetActive(false);
    OpenChestObject->SetActive(true);
    // The coin flies from the open chest, which is why that object is passed as the source.
    CoinManager::Instance().AddCoin(ChestCoins, OpenChestObject, true);
    Invoke("CloseChestPanel", ChestPanelSeconds);
}

void ChestManager::Close() { BarObject->SetActive(false); }

void ChestManager::CloseChestPanel() { ChestPanel->SetActive(false); }
