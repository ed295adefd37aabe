/*
 * Holds what the billing clients share: the mapping between packs and product ids, the two result
 * callbacks, and the step that marks a purchase as being granted.
 */
#include "monetisation/BaseStore.h"

#include "monetisation/PendingPurchases.h"

std::string BaseStore::ProductId(int number) { return "CoinPack_" + std::to_string(number + 1); }

// Compares whole ids, so "CoinPack_3" gives 2 while "CoinPack_7" and "CoinPack_03" give -1.
int BaseStore::PackOf(const std::string& productId) {
    for (int i = 0; i < PackCount; ++i) {
        if (productId == ProductId(i)) return i;
    }
    return -1;
}

void BaseStore::Init(std::function<void(int)> reward, std::function<void()> unsuccessful) {
    rewardCoin = std::move(reward);
    unsuccessfulPurchase = std::move(unsuccessful);
}

void BaseStore::BeginGrant(int coinsAfter, const std::string& historyAfter) {
    if (rewarding_.empty()) return;
    std::optional<PendingPurchases::Record> record = PendingPurchases::Find(rewarding_);
    // An order without a pending record is left alone; none is created here.
    if (!record) return;
    record->granting = true;
    record->coinsAfter = coinsAfter;
    record->historyAfter = historyAfter;
    PendingPurchases::Put(*record);
}
