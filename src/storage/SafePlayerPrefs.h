#pragma once
#include <string>

// The store every persisted game value goes through: names and values are enciphered in the engine's plain
// preferences, so a player who opens the preferences file cannot read or edit coins and progress.
class SafePlayerPrefs {
public:
    SafePlayerPrefs() = delete;

    static bool HasKey(const std::string& key);
    // The empty text when the key was never written. Throws platform::CryptoError when the stored value is not
    // one this store wrote under the current pass phrase; the value is left as it is.
    static std::string GetString(const std::string& key);
    // Stores the pair in memory, where every later read sees it, and asks for a save: within a frame the
    // frame's writes reach disk together at its end, outside one at once.
    static void SetString(const std::string& key, const std::string& value);

private:
    static std::string Encript(const std::string& input);
    static std::string Decript(const std::string& input);
    // The name key is stored under: its enciphered text, or the damaged name its entry is found under, which
    // is then put back under the right name.
    static std::string StoredName(const std::string& key);
};
