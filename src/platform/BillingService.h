#pragma once
#include <functional>
#include <string>

namespace platform {

// The one door from the game to an app store's in-app billing: exactly the calls and events the coin store
// relies on, so the store's sandbox, a test fake or a real store's client can stand behind it. Events reach
// the game on the main thread, in the frame loop, never within the call that caused them.
class BillingService {
public:
    // What the store tells about one purchase: the product bought and the store's own order number.
    struct PurchaseRecord {
        std::string productId;
        std::string orderId;
    };
    // The four events; an error text says why, for the log.
    struct Listener {
        std::function<void(const PurchaseRecord&)> purchaseSucceeded;
        std::function<void(const std::string& error)> purchaseFailed;
        std::function<void(const PurchaseRecord&)> consumeSucceeded;
        std::function<void(const std::string& error)> consumeFailed;
    };

    virtual ~BillingService();

    // With the store account's public key (a secret setting: never logged).
    virtual void Initialise(const std::string& publicKey) = 0;
    virtual void EnableLogging(bool on) = 0;
    // Replaces the receiver of the four events; an empty listener drops them.
    virtual void SetListener(Listener listener) = 0;
    virtual void Purchase(const std::string& productId) = 0;
    virtual void Consume(const std::string& productId) = 0;
};

} // namespace platform
