/*
 * Connects the shelf's packs to the billing store and grants what has been paid for. A press
 * travels from the pack through PurchaseCoin to the store, which answers later through the two
 * actions passed to it at start. RewardCoin notes the totals it is heading for before it changes
 * any, and ResumeGrants uses those totals to finish a grant that was cut short.
 */
#include "monetisation/StoreManager.h"

#include "economy/CoinManager.h"
#include "engine/Engine.h"
#include "engine/Instance.h"
#include "monetisation/AnalyticsManager.h"
#include "monetisation/BaseStore.h"
#include "monetisation/PendingPurchases.h"
#include "monetisation/PurchaseHistory.h"
#include "monetisation/StoreItem.h"
#include "platform/Reachability.h"
#include "puzzle/LevelManager.h"
#include "shell/MessageManager.h"
#include "feedback/SoundManager.h"
#include "storage/SafePlayerPrefs.h"

StoreManager& StoreManager::Instance() { return engine::InstanceOf<StoreManager>(); }

void StoreManager::Awake() {
    // Registered before Start, which calls it by this name.
    RegisterInvokable(ResumeCall, [this] { ResumeGrants(); });
}

void StoreManager::Start() {
    GetScene().RegisterInstance(this);
    if (baseStore) {
        baseStore->Init([this](int number) { RewardCoin(number); }, [this] { UnsuccessfulPurchase(); });
    }
    for (std::size_t i = 0; i < storeItems.size(); ++i) {
        int number = static_cast<int>(i);
        storeItems[i]->Init([this, number] { PurchaseCoin(number); }, coinMessagePosition);
    }
    // Put off until the start steps are over, because finishing a grant needs the coin and message
    // managers in place.
    Invoke(ResumeCall, 0);
}

StoreType StoreManager::storeType() const { return baseStore ? baseStore->storeType() : StoreType::Myket; }

void StoreManager::PurchaseCoin(int number) {
    if (!platform::Reachability::Check(GetEngine().GetServices())) {
        MessageManager::Instance().InternetMessage(true);
        return;
    }
    // The overlay stays up until the store answers; RewardCoin and UnsuccessfulPurchase both take
    // it down first.
    MessageManager::Instance().LoadingMessage(true);
    baseStore->PurchaseCoin(number);
}

void StoreManager::RewardCoin(int number) {
    MessageManager::Instance().LoadingMessage(false);
    if (number < 0 || static_cast<std::size_t>(number) >= storeItems.size()) return;
    StoreItem& item = *storeItems[static_cast<std::size_t>(number)];
    // Targets are passed on before anything is granted. With 120 coins and a pack of 500 the
    // target is 620, so an interrupted grant can be finished by comparing totals instead of adding
    // the pack again.
    if (baseStore)
        baseStore->BeginGrant(CoinManager::Instance().GetCoinAmount() + item.coinCount, PurchaseHistory::After(number));
    item.Reward();
    if (auto* sound = engine::FindInstanceOf<SoundManager>()) sound->PlayRewardCoin();
    PurchaseHistory::SavePurchase(number);
    Report(number);
}

void StoreManager::UnsuccessfulPurchase() {
    MessageManager::Instance().LoadingMessage(false);
    MessageManager::Instance().UnsuccessfulPurchaseMessage(true);
}

void StoreManager::ResumeGrants() {
    for (const PendingPurchases::Record& r : PendingPurchases::All()) {
        // Records whose grant has not begun are left to the store, which asks for their
        // consumption again.
        if (!r.granting) continue;
        int number = BaseStore::PackOf(r.productId);
        // Completed to the values the grant was heading for: whatever part was written already is not repeated.
        int missing = r.coinsAfter - CoinManager::Instance().GetCoinAmount();
        // With a target of 620, a balance of 120 gets the missing 500 and a balance of 620 gets
        // nothing. A balance already above the target is not reduced.
        if (missing > 0) {
            MessageManager::Instance().SuccessfulPurchaseMessage(true, missing);
            CoinManager::Instance().AddCoin(missing, coinMessagePosition, true);
        }
        // RewardCoin writes the history just before it reports, so a history that differs from its
        // target is taken to mean the report is still to be made.
        if (PurchaseHistory::GetPurchaseHistory() != r.historyAfter) {
            SafePlayerPrefs::SetString(PurchaseHistory::Key, r.historyAfter);
            if (number >= 0) Report(number);
        }
        // Removed last: if this pass is interrupted, the record is still there and the next start
        // works towards the same totals.
        PendingPurchases::Remove(r.orderId);
        GetEngine().GetLog().Line("store: finished the grant of order " + r.orderId + " begun in an earlier run");
    }
}

void StoreManager::Report(int number) {
    if (number < 0 || static_cast<std::size_t>(number) >= storeItems.size()) return;
    auto* analytics = engine::FindInstanceOf<AnalyticsManager>();
    if (!analytics) return;
    analytics->NewBusinessEvent(storeItems[static_cast<std::size_t>(number)]->Price(), "GoldPacks",
                                BaseStore::ProductId(number),
                                LevelManager::Instance().GetLevelTypesStringOnlyNumbers());
}
