/*
 * Stores bought hints as text in the player preferences, under keys the caller supplies. Revealed
 * cells are kept as a list of indexes joined by semicolons, which SaveSell extends and GetArray
 * splits; removed decoys are a single flag.
 */
#include "hints/SaveGuideManager.h"

#include <charconv>

#include "storage/SafePlayerPrefs.h"

// Appends without looking for duplicates, so callers have to pass a cell not yet revealed.
// GetPlayerPrefs supplies the separator: with 3 stored, adding 5 gives 3;5.
void SaveGuideManager::SaveSell(int index, const std::string& key) {
    SafePlayerPrefs::SetString(key, GetPlayerPrefs(key) + std::to_string(index));
}

std::vector<int> SaveGuideManager::GetAllCells(const std::string& key) { return GetArray(key); }

void SaveGuideManager::ActiveDisableAllAdditionalButtons(const std::string& key) {
    SafePlayerPrefs::SetString(key, "1");
}

bool SaveGuideManager::CheckDisableAllAdditionalButtons(const std::string& key) {
    if (!SafePlayerPrefs::HasKey(key)) {
        SafePlayerPrefs::SetString(key, "0");
        return false;
    }
    // Anything other than 0 counts as removed, not just the 1 written above.
    return SafePlayerPrefs::GetString(key) != "0";
}

std::string SaveGuideManager::GetPlayerPrefs(const std::string& key) {
    if (!SafePlayerPrefs::HasKey(key)) {
        SafePlayerPrefs::SetString(key, "");
        return "";
    }
    std::string value = SafePlayerPrefs::GetString(key);
    return value.empty() ? "" : value + ";";
}

std::vector<int> SaveGuideManager::GetArray(const std::string& key) {
    std::vector<int> cells;
    if (!SafePlayerPrefs::HasKey(key)) return cells;
    std::string value = SafePlayerPrefs::GetString(key);
    if (value.empty()) return cells;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = value.find(';', start);
        std::string piece = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int number = 0;
        // The whole piece has to be a number that fits an int, so 7x is dropped. A negative number
        // passes here and is refused by the range check in ShowTrueAnswerCells.
        auto [last, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
        // A piece damaged outside the game is skipped like any index that does not fit the board: failing here
        // would make the frontier level impossible to load.
        if (!piece.empty() && error == std::errc() && last == piece.data() + piece.size()) cells.push_back(number);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return cells;
}
