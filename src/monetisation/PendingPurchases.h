#pragma once
#include <optional>
#include <string>
#include <vector>

// Purchases paid for whose coins are not granted yet, kept in the protected store so that a game killed
// between the payment and the grant finishes the purchase at its next start, exactly once. A record is
// "paid" until the store reports the consumption, then "granting" with the balance and history the grant
// leads to, so a grant cut short is completed to those values rather than repeated.
class PendingPurchases {
public:
    static constexpr const char* Key = "PendingPurchases";

    struct Record {
        std::string orderId;
        std::string productId;
        bool granting = false;
        int coinsAfter = 0;
        std::string historyAfter;
    };

    PendingPurchases() = delete;

    // Oldest first; a stored text that does not parse throws std::runtime_error.
    static std::vector<Record> All();
    static std::optional<Record> Find(const std::string& orderId);
    // Adds or replaces the record of its order.
    static void Put(const Record& record);
    static void Remove(const std::string& orderId);
};
