#include "monetisation/Store.h"

#include "economy/StoreTypes.h"
#include "engine/Engine.h"
#include "engine/Instance.h"
#include "monetisation/PendingPurchases.h"
#include "shell/MessageManager.h"

void Store::Awake() {
    std::optional<StoreType> type = StoreTypes::OfBuild(GetEngine());
    if (!type)
        GetEngine().GetLog().Line("store: unknown StoreType \"" + StoreTypes::Name(GetEngine()) + "\"; using Myket");
    storeType_ = type.value_or(StoreType::Myket);
    RegisterInvokable(ResumeCall, [this] { ResumePendingPurchases(); });
    billing_ = GetEngine().GetServices().Find<platform::BillingService>();
    if (!billing_) return;
    billing_->Initialise(GetEngine().GetSettings().Get("BillingPublicKey"));
    billing_->EnableLogging(true);
    // The service may outlive this component and the component the service: the events reach it only while
    // it is alive, and its removal never calls the service.
    auto alive = alive_;
    platform::BillingService::Listener listener;
    listener.purchaseSucceeded = [this, alive](const platform::BillingService::PurchaseRecord& p) {
        if (*alive) Consume(p);
    };
    listener.purchaseFailed = [this, alive](const std::string& error) {
        if (*alive) UnsuccessfulPurchase(error);
    };
    listener.consumeSucceeded = [this, alive](const platform::BillingService::PurchaseRecord& p) {
        if (*alive) Reward(p);
    };
    listener.consumeFailed = [this, alive](const std::string& error) {
        if (*alive) ConsumeFailed(error);
    };
    billing_->SetListener(std::move(listener));
}

// After every start step, so the store manager has handed over its actions.
void Store::Start() { Invoke(ResumeCall, 0); }

void Store::OnDestroy() { *alive_ = false; }

void Store::PurchaseCoin(int number) {
    if (!billing_) {
        GetEngine().GetLog().Line("store: no billing service; the purchase cannot start");
        if (unsuccessfulPurchase) unsuccessfulPurchase();
        return;
    }
    inFlight_ = true;
    billing_->Purchase(ProductId(number));
}

void Store::Consume(const platform::BillingService::PurchaseRecord& purchase) {
    // Written before the store is asked to consume: whatever happens next, the payment is not forgotten.
    if (!PendingPurchases::Find(purchase.orderId))
        PendingPurchases::Put({purchase.orderId, purchase.productId, false, 0, ""});
    StartRoutine(ConsumeOnceKept(purchase.productId));
}

engine::Routine Store::ConsumeOnceKept(std::string productId) {
    // The frame's writes reach disk when it ends: the store consumes only once the pending record is there, so
    // a crash in between finds a payment to finish, never a consumed pack the game knows nothing of.
    engine::PlayerPrefs& prefs = GetEngine().Prefs();
    co_await engine::WaitUntil{[&prefs] { return !prefs.Status().pending; }};
    billing_->Consume(productId);
}

void Store::Reward(const platform::BillingService::PurchaseRecord& purchase) {
    inFlight_ = false;
    int index = PackOf(purchase.productId);
    std::optional<PendingPurchases::Record> record = PendingPurchases::Find(purchase.orderId);
    if (index < 0 || !record || record->granting) {
        // A product outside the six, or a consumption reported twice or never asked for: nothing is granted,
        // and the loading overlay must not stay up for good.
        GetEngine().GetLog().Line("store: consumption of " + purchase.productId + " (order " + purchase.orderId +
                                  ") grants nothing");
        if (auto* m = engine::FindInstanceOf<MessageManager>()) m->LoadingMessage(false);
        return;
    }
    rewarding_ = purchase.orderId;
    try {
        if (rewardCoin) rewardCoin(index);
    } catch (...) {
        // Cut short: the record stays, "paid" when nothing was granted yet, "granting" when the grant began,
        // and the next start finishes it.
        rewarding_.clear();
        throw;
    }
    rewarding_.clear();
    PendingPurchases::Remove(purchase.orderId);
}

void Store::UnsuccessfulPurchase(const std::string& error) {
    GetEngine().GetLog().Line("store: purchase failed: " + error);
    inFlight_ = false;
    if (unsuccessfulPurchase) unsuccessfulPurchase();
}

void Store::ConsumeFailed(const std::string& error) {
    // The purchase stays pending (the store keeps it owned) and is consumed again at the next start. A retry
    // at start failing again is only logged: the player did not just ask for anything.
    if (!inFlight_) {
        GetEngine().GetLog().Line("store: pending purchase not consumed yet: " + error);
        return;
    }
    UnsuccessfulPurchase(error);
}

void Store::ResumePendingPurchases() {
    if (!billing_) return;
    for (const PendingPurchases::Record& r : PendingPurchases::All()) {
        if (!r.granting) billing_->Consume(r.productId);
    }
}
