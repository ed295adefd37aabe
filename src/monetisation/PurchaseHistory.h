#pragma once
#include <string>
#include <vector>

// The packs a player has bought, oldest first, kept in the protected store as "2,0,5" so the leaderboard can
// send it along with the player's row.
class PurchaseHistory {
public:
    static constexpr const char* Key = "PurchaseHistory";

    PurchaseHistory() = delete;

    static void SavePurchase(int coinPackNumber);
    // The stored list, or the empty text before the first purchase.
    static std::string GetPurchaseHistory();
    // What the stored list becomes once coinPackNumber is saved.
    static std::string After(int coinPackNumber);
    // The stored list as numbers; an entry that is not a pack index throws std::runtime_error.
    static std::vector<int> Packs();
};
