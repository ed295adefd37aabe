#pragma once
#include <nlohmann/json.hpp>
#include <string>

// The state reports show protected store entries as they read back; one reading for all of them, so a damaged
// entry shows as null in every report instead of stopping the report.
class StoredValue {
public:
    StoredValue() = delete;

    // The stored text of key; null when absent or unreadable.
    static nlohmann::json Json(const std::string& key);
};
