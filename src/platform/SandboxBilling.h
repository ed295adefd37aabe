#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/BillingService.h"

namespace engine {
class Engine;
}

namespace platform {

// The desktop's billing: a sandbox store that takes no money. Every purchase is confirmed by the player on a
// sheet that says so plainly; its orders (owned until consumed) are kept in the data directory, so a purchase
// paid for in a run that died before its coins were granted is still there to consume in the next one, as a
// real store keeps it. Settings choose it (`Billing`: `sandbox`, or `none`, which refuses every purchase) and
// inject the failures a real store can give (`BillingSandboxFault`: `cancel`, `payment`, `consume`).
class SandboxBilling : public BillingService {
public:
    static constexpr const char* FileName = "billing-sandbox.json";

    // Shows the confirmation for a product and later answers true (confirmed) or false (cancelled).
    using Confirmation = std::function<void(const std::string& productId, std::function<void(bool)> answer)>;

    explicit SandboxBilling(engine::Engine& engine);

    void Initialise(const std::string& publicKey) override;
    void EnableLogging(bool on) override { logging_ = on; }
    void SetListener(Listener listener) override { listener_ = std::move(listener); }
    void Purchase(const std::string& productId) override;
    void Consume(const std::string& productId) override;

    // The scene's sheet; without one a purchase cannot be confirmed and fails.
    void SetConfirmation(Confirmation confirmation) { confirmation_ = std::move(confirmation); }

    struct Order {
        std::string orderId;
        std::string productId;
        bool consumed = false;
    };
    // The orders on disk, oldest first.
    std::vector<Order> Orders() const;

private:
    void Paid(const std::string& productId);
    std::vector<Order> Load() const;
    void Save(const std::vector<Order>& orders) const;
    std::string Fault() const;
    void Note(const std::string& line) const;
    // Events go to whichever listener is there when they run, in a later frame.
    void Post(std::function<void(const Listener&)> event);

    engine::Engine& engine_;
    std::filesystem::path file_;
    bool initialised_ = false;
    bool logging_ = false;
    Listener listener_;
    Confirmation confirmation_;
};

} // namespace platform
