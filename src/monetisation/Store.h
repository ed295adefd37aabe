#pragma once
#include <memory>
#include <string>

#include "monetisation/BaseStore.h"
#include "platform/BillingService.h"

// The billing client over the platform's billing service: a purchase is recorded as pending the moment it is
// paid, consumed at once, and its coins granted only after the consumption succeeds. Purchases still pending
// from an earlier run are consumed again at start.
class Store : public BaseStore {
public:
    static constexpr const char* ResumeCall = "ResumePendingPurchases";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PurchaseCoin(int number) override;
    void Consume(const platform::BillingService::PurchaseRecord& purchase);
    void Reward(const platform::BillingService::PurchaseRecord& purchase);
    void UnsuccessfulPurchase(const std::string& error);

    // A purchase the player started is waiting for the store.
    bool InFlight() const { return inFlight_; }

private:
    void ResumePendingPurchases();
    engine::Routine ConsumeOnceKept(std::string productId);
    void ConsumeFailed(const std::string& error);

    platform::BillingService* billing_ = nullptr;
    bool inFlight_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
