/*
 * Reads stored counts strictly, as plain decimal digits, with one reader that throws and one that
 * turns failure into none.
 */
#include "monetisation/StoredCount.h"

#include <exception>
#include <stdexcept>

#include "storage/SafePlayerPrefs.h"

int StoredCount::Read(const std::string& key) {
    std::string text = SafePlayerPrefs::GetString(key);
    // Nine digits at most, 999999999, fit an int, so stoi cannot overflow; an empty text or a sign
    // is refused.
    bool digits = !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) throw std::runtime_error("stored " + key + " \"" + text + "\" is not a count");
    return std::stoi(text);
}

std::optional<int> StoredCount::TryRead(const std::string& key) {
    try {
        if (!SafePlayerPrefs::HasKey(key)) return std::nullopt;
        return Read(key);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
