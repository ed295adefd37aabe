/*
 * Pays each gift once and hides its list item. FreeCoin checks the connection, starts the paying
 * routine and runs the gift's action; the routine stores the claim, waits, pays and refreshes the
 * list. The stored keys are the only record of a claim, so Start can rebuild the list from them.
 */
#include "economy/FreeCoinManager.h"

#include <cstddef>

#include "economy/CoinManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "platform/Reachability.h"
#include "shell/MessageManager.h"
#include "storage/SafePlayerPrefs.h"

FreeCoinManager& FreeCoinManager::Instance() { return engine::InstanceOf<FreeCoinManager>(); }

bool FreeCoinManager::Claimed(int index) { return SafePlayerPrefs::HasKey(Key(index)); }

void FreeCoinManager::Awake() { GetScene().RegisterInstance(this); }

void FreeCoinManager::Start() { CheckAllCoinObjects(); }

void FreeCoinManager::FreeCoin(int index) {
    if (!platform::Reachability::Check(GetEngine().GetServices())) {
        MessageManager::Instance().InternetMessage(true);
        return;
    }
    if (index < 0 || index >= GiftCount) return;
    StartRoutine(GetCoins(index, GiftCoins));
    // The action does not depend on the claim: tapping a gift already claimed still runs it, only
    // without coins.
    if (index == 0) Friends();
    if (index == 1) Instagram();
    if (index == 2) Telegram();
}

void FreeCoinManager::Friends() { FriendsAction(); }
void FreeCoinManager::Instagram() { InstagramAction(); }
void FreeCoinManager::Telegram() { TelegramAction(); }

engine::Routine FreeCoinManager::GetCoins(int index, int amountCoins) {
    if (Claimed(index)) co_return;
    // Stored before the wait, so a second tap during it pays nothing.
    SafePlayerPrefs::SetString(Key(index), "1");
    co_await engine::WaitForSeconds{PayDelay};
    // A list shorter than the gift index gives a null item here instead of a read past the end.
    engine::GameObject* item = static_cast<std::size_t>(index) < CoinObjects.size() ? CoinObjects[index] : nullptr;
    CoinManager::Instance().AddCoin(amountCoins, item, true);
    // The item is hidden only after AddCoin has been given it.
    CheckAllCoinObjects();
}

void FreeCoinManager::CheckAllCoinObjects() {
    for (std::size_t i = 0; i < CoinObjects.size(); ++i) {
        if (CoinObjects[i]) CoinObjects[i]->SetActive(!Claimed(static_cast<int>(i)));
    }
}
