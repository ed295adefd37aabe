/*
 * Plays the part of a store without moving money. A purchase passes a chain of checks, asks the
 * player through the confirmation, and is written to the orders file before success is reported.
 * Each operation reads the orders from disk afresh, so the file is the one record and no list is
 * held in memory. Results, good or bad, reach the listener through the engine's queue and not from
 * inside the call. Purchases need a non-empty key and a confirmation to have been set first.
 */
#include "platform/SandboxBilling.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Engine.h"
#include "platform/AtomicFile.h"

namespace platform {

SandboxBilling::SandboxBilling(engine::Engine& engine) : engine_(engine), file_(engine.DataDir() / FileName) {}

// An empty key leaves billing uninitialised, and Purchase then fails.
void SandboxBilling::Initialise(const std::string& publicKey) {
    // The sandbox checks no signatures; a real client would verify its store's answers with the key.
    initialised_ = !publicKey.empty();
}

void SandboxBilling::Purchase(const std::string& productId) {
    // Captures the reason by value because the queued event runs after this call has returned.
    auto fail = [this](std::string why) {
        Note("purchase failed: " + why);
        Post([why](const Listener& l) {
            if (l.purchaseFailed) l.purchaseFailed(why);
        });
    };
    // Read on each call, so a changed setting applies to the next purchase. The order of the
    // checks below decides which reason is reported when several apply.
    const std::string mode = engine_.GetSettings().Get("Billing");
    if (mode == "none") return fail("billing is switched off (Billing=none)");
    if (mode != "sandbox") return fail("Billing is \"" + mode + "\"; this build knows only sandbox and none");
    if (!initialised_) return fail("billing was not initialised");
    std::vector<Order> orders = Load();
    // Consumed orders do not count, so a product can be bought again once its last order is
    // consumed.
    bool owned = std::any_of(orders.begin(), orders.end(),
                             [&](const Order& o) { return o.productId == productId && !o.consumed; });
    if (owned) return fail(productId + " is already owned and not consumed");
    // This fault ends the purchase before any sheet is shown; the "payment" fault waits until the
    // player has confirmed.
    std::string fault = Fault();
    if (fault == "cancel") return fail("the player cancelled");
    if (!confirmation_) return fail("there is no way to ask the player");
    // The answer may come long after Purchase returns, so the product and the failure helper are
    // held by value. The billing object itself is held by pointer and must outlive the answer.
    confirmation_(productId, [this, productId, fail](bool confirmed) {
        if (!confirmed) return fail("the player cancelled");
        if (Fault() == "payment") return fail("the payment was declined");
        Paid(productId);
    });
}

void SandboxBilling::Paid(const std::string& productId) {
    std::vector<Order> orders = Load();
    // Consumed orders stay in the list, so its length gives the next number: with two orders on
    // file the new one is "sandbox-3".
    Order order{"sandbox-" + std::to_string(orders.size() + 1), productId, false};
    orders.push_back(order);
    // On disk before the game hears of it: from here on the purchase survives anything.
    Save(orders);
    Note("paid " + productId + " (order " + order.orderId + ", no money taken)");
    BillingService::PurchaseRecord p{order.productId, order.orderId};
    Post([p](const Listener& l) {
        if (l.purchaseSucceeded) l.purchaseSucceeded(p);
    });
}

void SandboxBilling::Consume(const std::string& productId) {
    auto fail = [this](std::string why) {
        Note("consume failed: " + why);
        Post([why](const Listener& l) {
            if (l.consumeFailed) l.consumeFailed(why);
        });
    };
    if (engine_.GetSettings().Get("Billing") != "sandbox") return fail("there is no store (Billing is not sandbox)");
    // Refused before the orders are touched, so the product stays owned and can be consumed later.
    if (Fault() == "consume") return fail("consumption refused (BillingSandboxFault=consume)");
    std::vector<Order> orders = Load();
    auto owned = std::find_if(orders.begin(), orders.end(),
                              [&](const Order& o) { return o.productId == productId && !o.consumed; });
    Order consumed;
    if (owned != orders.end()) {
        owned->consumed = true;
        consumed = *owned;
        // Written before success is posted, so a listener that hears of it finds the order already
        // consumed on disk.
        Save(orders);
    } else {
        // Consuming is idempotent for the latest order of a product: a game that died after the store consumed
        // but before it heard so asks again at its next start, and must hear the same answer.
        auto latest =
            std::find_if(orders.rbegin(), orders.rend(), [&](const Order& o) { return o.productId == productId; });
        // The search ran from the newest order back. Reaching the end means the product was never
        // ordered in this file.
        if (latest == orders.rend()) return fail(productId + " is not owned");
        consumed = *latest;
    }
    Note("consumed " + productId + " (order " + consumed.orderId + ")");
    BillingService::PurchaseRecord p{consumed.productId, consumed.orderId};
    Post([p](const Listener& l) {
        if (l.consumeSucceeded) l.consumeSucceeded(p);
    });
}

std::vector<SandboxBilling::Order> SandboxBilling::Orders() const { return Load(); }

// All or nothing: a syntax error, a missing key or a value of the wrong type in one order gives an
// empty list, not a partial one.
std::vector<SandboxBilling::Order> SandboxBilling::Load() const {
    std::optional<std::string> bytes = AtomicFile::Read(file_);
    if (!bytes) return {};
    std::vector<Order> orders;
    try {
        nlohmann::json doc = nlohmann::json::parse(*bytes);
        for (const auto& o : doc.at("orders")) {
            orders.push_back({o.at("orderId").get<std::string>(), o.at("productId").get<std::string>(),
                              o.at("consumed").get<bool>()});
        }
    } catch (const nlohmann::json::exception& e) {
        // Moved out of the way first, because the next Save writes to the same path.
        std::filesystem::path aside = AtomicFile::SetAside(file_);
        engine_.GetLog().Line("billing sandbox: " + file_.string() + " is damaged (" + e.what() + "); kept as " +
                              aside.string());
        return {};
    }
    return orders;
}

// Replaces the whole file, so callers pass the full list from Load with their change made in it.
void SandboxBilling::Save(const std::vector<Order>& orders) const {
    nlohmann::json list = nlohmann::json::array();
    for (const Order& o : orders)
        list.push_back({{"orderId", o.orderId}, {"productId", o.productId}, {"consumed", o.consumed}});
    AtomicFile::Write(file_, nlohmann::json{{"orders", list}}.dump(2) + "\n");
}

// A setting that does not exist counts as "none", so a configuration need not mention faults.
std::string SandboxBilling::Fault() const {
    try {
        return engine_.GetSettings().Get("BillingSandboxFault");
    } catch (const std::out_of_range&) {
        return "none";
    }
}

void SandboxBilling::Note(const std::string& line) const {
    // Only these notes depend on EnableLogging; the damaged-file line in Load is logged
    // regardless.
    if (logging_) engine_.GetLog().Line("billing sandbox: " + line);
}

// The queued event holds this object by pointer, so it must still exist when the engine runs the
// event.
void SandboxBilling::Post(std::function<void(const Listener&)> event) {
    engine_.Post([this, event = std::move(event)] { event(listener_); });
}

} // namespace platform
