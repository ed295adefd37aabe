/*
 * Records the bought coin packs as comma-separated numbers in the protected store. After builds
 * the text that a purchase would lead to without saving it, and SavePurchase stores that text.
 */
#include "monetisation/PurchaseHistory.h"

#include <stdexcept>

#include "storage/SafePlayerPrefs.h"

void PurchaseHistory::SavePurchase(int coinPackNumber) { SafePlayerPrefs::SetString(Key, After(coinPackNumber)); }

std::string PurchaseHistory::GetPurchaseHistory() {
    return SafePlayerPrefs::HasKey(Key) ? SafePlayerPrefs::GetString(Key) : std::string();
}

// With "0,3" stored, pack 5 gives "0,3,5"; with no key yet it gives "5".
std::string PurchaseHistory::After(int coinPackNumber) {
    std::string number = std::to_string(coinPackNumber);
    return SafePlayerPrefs::HasKey(Key) ? SafePlayerPrefs::GetString(Key) + "," + number : number;
}

std::vector<int> PurchaseHistory::Packs() {
    std::vector<int> packs;
    std::string text = GetPurchaseHistory();
    std::size_t start = 0;
    while (!text.empty()) {
        std::size_t end = text.find(',', start);
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Each piece must be one digit from 0 to 5, so "0,12" and the empty piece after a trailing
        // comma both throw.
        if (piece.size() != 1 || piece[0] < '0' || piece[0] > '5')
            throw std::runtime_error("stored purchase history \"" + text + "\" holds \"" + piece + "\"");
        packs.push_back(piece[0] - '0');
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return packs;
}
