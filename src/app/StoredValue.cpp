/*
 * Checks that the entry exists before reading it, and turns an exception from either step into
 * null.
 */
#include "app/StoredValue.h"

#include <exception>

#include "storage/SafePlayerPrefs.h"

nlohmann::json StoredValue::Json(const std::string& key) {
    try {
        if (!SafePlayerPrefs::HasKey(key)) return nullptr;
        return SafePlayerPrefs::GetString(key);
    } catch (const std::exception&) {
        return nullptr;
    }
}
