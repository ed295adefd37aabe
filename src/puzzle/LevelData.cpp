/*
 * Turns a season asset's text into exactly 25 records and back, handing each record to
 * LevelDetails and putting the asset path in front of what went wrong, so one message names both
 * the asset and the cause.
 */
#include "puzzle/LevelData.h"

#include <stdexcept>

// The vector gets its full size here, so FromJson can assign records by index instead of appending
// them.
LevelData::LevelData() : LevelDetails(LevelsPerSeason) {}

LevelData LevelData::FromJson(const std::string& text, const std::string& path) {
    auto fail = [&path](const std::string& what) { return std::runtime_error("season asset " + path + " " + what); };
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw fail(std::string("is malformed: not JSON (") + e.what() + ")");
    }
    auto records = root.is_object() ? root.find("LevelDetails") : root.end();
    if (!root.is_object() || records == root.end() || !records->is_array())
        throw fail("is malformed: no \"LevelDetails\" array");
    if (records->size() != LevelsPerSeason)
        throw fail("is malformed: holds " + std::to_string(records->size()) + " records, not 25");
    LevelData data;
    for (std::size_t i = 0; i < records->size(); ++i) {
        // The number in the message counts from 1, so a fault at index 0 is reported as record 1.
        try {
            data.LevelDetails[i] = ::LevelDetails::FromJson((*records)[i]);
        } catch (const std::runtime_error& e) {
            throw fail("is malformed: record " + std::to_string(i + 1) + ": " + e.what());
        }
    }
    return data;
}

nlohmann::ordered_json LevelData::ToJson() const {
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (const auto& d : LevelDetails) records.push_back(d.ToJson());
    nlohmann::ordered_json j;
    j["LevelDetails"] = std::move(records);
    return j;
}
