#pragma once
#include <string>
#include <vector>

// Keeps the hints bought on a frontier level in the protected store so a restart shows them again without a
// second charge: a list of revealed cells and a remove-decoys flag, each under a key the caller chooses.
class SaveGuideManager {
public:
    SaveGuideManager() = delete;

    // Appends index to the ";"-joined cell list under key.
    static void SaveSell(int index, const std::string& key);
    // The cell list in stored order; empty when the key is absent or empty. A piece that is not a decimal
    // whole number (a value damaged outside the game) is left out.
    static std::vector<int> GetAllCells(const std::string& key);
    static void ActiveDisableAllAdditionalButtons(const std::string& key);
    // True when the flag under key is set; an absent key is created clear and reads false.
    static bool CheckDisableAllAdditionalButtons(const std::string& key);

private:
    static std::string GetPlayerPrefs(const std::string& key);
    static std::vector<int> GetArray(const std::string& key);
};
