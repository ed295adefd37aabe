#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "economy/StoreType.h"

// The coin store's billing client as the rest of the game sees it: buy a pack, and hear back either that it
// was paid and consumed (then, and only then, its coins are granted) or that it failed. It also keeps the
// pending record of the purchase being granted, so a grant cut short by a crash is finished, not repeated.
class BaseStore : public engine::Component {
public:
    static constexpr int PackCount = 6;

    // "CoinPack_1" ... "CoinPack_6" for packs 0 ... 5.
    static std::string ProductId(int number);
    // The pack of a product id; -1 for any other text.
    static int PackOf(const std::string& productId);

    void Init(std::function<void(int)> rewardCoin, std::function<void()> unsuccessfulPurchase);
    StoreType storeType() const { return storeType_; }
    virtual void PurchaseCoin(int number) = 0;

    // Called by the store manager just before it grants the purchase being rewarded, with the balance and
    // history the grant leads to; outside a reward it does nothing.
    void BeginGrant(int coinsAfter, const std::string& historyAfter);

protected:
    std::function<void(int)> rewardCoin;
    std::function<void()> unsuccessfulPurchase;
    StoreType storeType_ = StoreType::Myket;
    // The order whose consumption is being rewarded right now.
    std::string rewarding_;
};
