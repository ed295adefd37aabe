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
    // Stores the pair and saves the preferences to disk before returning.
    static void SetString(const std::string& key, const std::string& value);

private:
    static std::string Encript(const std::string& input);
    static std::string Decript(const std::string& input);
};
