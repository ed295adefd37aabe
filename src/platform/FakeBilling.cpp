/*
 * Plays the store's part: paying the last request makes an owned record, consuming moves it to
 * consumed, and the listener hears of it where it has a callback. Requests stay in their lists
 * after an answer, so the last one can be answered again. Order ids come from one counter: fake-1,
 * fake-2 and so on.
 */
#include "platform/FakeBilling.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace platform {

void FakeBilling::Initialise(const std::string& key) {
    publicKey = key;
    initialised = true;
}

void FakeBilling::PayLastPurchase() {
    if (purchases.empty()) throw std::logic_error("no purchase was asked for");
    BillingService::PurchaseRecord p{purchases.back(), "fake-" + std::to_string(nextOrder_++)};
    owned.push_back(p);
    if (listener_.purchaseSucceeded) listener_.purchaseSucceeded(p);
}

void FakeBilling::FailLastPurchase(const std::string& error) {
    if (listener_.purchaseFailed) listener_.purchaseFailed(error);
}

void FakeBilling::ConsumeLast() {
    if (consumes.empty()) throw std::logic_error("no consume was asked for");
    const std::string& product = consumes.back();
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.productId == product; });
    if (it != owned.end()) {
        consumed.push_back(*it);
        owned.erase(it);
        if (listener_.consumeSucceeded) listener_.consumeSucceeded(consumed.back());
        return;
    }
    // Searched from the back, so a product bought several times answers with its latest consumed
    // order.
    auto again =
        std::find_if(consumed.rbegin(), consumed.rend(), [&](const auto& p) { return p.productId == product; });
    if (again == consumed.rend()) {
        if (listener_.consumeFailed) listener_.consumeFailed("not owned");
        return;
    }
    if (listener_.consumeSucceeded) listener_.consumeSucceeded(*again);
}

void FakeBilling::LoseLastConsumeAnswer() {
    // With an empty listener in place, ConsumeLast moves the record but nobody hears it; the real
    // one then goes back.
    Listener heard = std::exchange(listener_, {});
    ConsumeLast();
    listener_ = std::move(heard);
}

void FakeBilling::FailLastConsume(const std::string& error) {
    if (listener_.consumeFailed) listener_.consumeFailed(error);
}

void FakeBilling::DeliverConsumed(const std::string& productId) {
    // Neither owned nor consumed changes.
    if (listener_.consumeSucceeded) listener_.consumeSucceeded({productId, "fake-" + std::to_string(nextOrder_++)});
}

} // namespace platform
