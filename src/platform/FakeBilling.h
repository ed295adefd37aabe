#pragma once
#include <string>
#include <vector>

#include "platform/BillingService.h"

namespace platform {

// Billing for tests, scripted step by step: it records what the game asks, keeps the products paid for and
// not yet consumed (it outlives a scene, as a store outlives a run of the game), and answers only when the
// test says so.
class FakeBilling : public BillingService {
public:
    void Initialise(const std::string& publicKey) override;
    void EnableLogging(bool on) override { logging = on; }
    void SetListener(Listener listener) override { listener_ = std::move(listener); }
    void Purchase(const std::string& productId) override { purchases.push_back(productId); }
    void Consume(const std::string& productId) override { consumes.push_back(productId); }

    // Answers the last purchase asked for: paid (the product is owned until consumed) or failed.
    void PayLastPurchase();
    void FailLastPurchase(const std::string& error = "declined");
    // Answers the last consume asked for: consumed when owned, the same answer again when its latest order was
    // consumed already (as a store answers a game that missed the first answer), else a failure.
    void ConsumeLast();
    // Consumes the last product asked for, but the answer never reaches the game (it died first).
    void LoseLastConsumeAnswer();
    void FailLastConsume(const std::string& error = "consume failed");
    // Delivers a consumption the game never asked for.
    void DeliverConsumed(const std::string& productId);
    bool HasListener() const { return static_cast<bool>(listener_.consumeSucceeded); }

    std::string publicKey;
    bool initialised = false;
    bool logging = false;
    std::vector<std::string> purchases;
    std::vector<std::string> consumes;
    std::vector<BillingService::PurchaseRecord> owned;
    std::vector<BillingService::PurchaseRecord> consumed;

private:
    Listener listener_;
    int nextOrder_ = 1;
};

} // namespace platform
