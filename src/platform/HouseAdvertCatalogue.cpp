/*
 * Reads a whole catalogue or none: Load brings the file's text into memory and passes it to Parse
 * with its path, which serves only to name the source in errors. The first fault throws, so no
 * partly filled list gets out.
 */
#include "platform/HouseAdvertCatalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace platform {

std::vector<HouseAdvertCatalogue::Creative> HouseAdvertCatalogue::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("house adverts: cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

std::vector<HouseAdvertCatalogue::Creative> HouseAdvertCatalogue::Parse(const std::string& text,
                                                                        const std::string& where) {
    // With false as the third argument, bad JSON gives a discarded value instead of nlohmann's own
    // exception.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("creatives") || !doc["creatives"].is_array()) {
        throw std::runtime_error("house adverts: " + where + " is not an object with a \"creatives\" list");
    }
    std::vector<Creative> creatives;
    for (const auto& entry : doc["creatives"]) {
        auto field = [&](const char* name) -> std::string {
            if (!entry.is_object() || !entry.contains(name) || !entry[name].is_string() ||
                entry[name].get<std::string>().empty()) {
                // The entry is not in the list yet, so size plus one is its place counted from 1.
                throw std::runtime_error("house adverts: " + where + ": creative " +
                                         std::to_string(creatives.size() + 1) + " has no " + name);
            }
            return entry[name].get<std::string>();
        };
        // Braces evaluate in order, so the first missing field is the one named.
        creatives.push_back({field("id"), field("headline"), field("body"), field("callToAction"), field("icon"),
                             field("image"), field("address")});
    }
    return creatives;
}

} // namespace platform
