#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {

// The build's configuration (service addresses, advert ids, store, pass phrase): shipped defaults that a
// deployment overrides by environment and a run by command line, without rebuilding the game.
class Settings {
public:
    Settings() = default;

    // Defaults from a JSON object of texts (assets/settings.json), then PENDORI_<UPPER_SNAKE_KEY> variables of
    // the environment. A missing or damaged file is logged and the built-in copy of the shipped defaults used.
    static Settings FromFile(const std::filesystem::path& file, Log& log);

    // Throws std::out_of_range naming the key when there is no such setting.
    std::string Get(const std::string& key) const;
    // Throws std::invalid_argument when the value is not a whole number that fits an int.
    int GetInt(const std::string& key) const;
    // Replaces or adds a setting; the last word, above file and environment.
    void Set(const std::string& key, const std::string& value);
    // Sorted by name.
    std::vector<std::string> Keys() const;

    // "PassPhrase" -> "PENDORI_PASS_PHRASE".
    static std::string EnvironmentName(const std::string& key);
    // Values that must never reach a log line, an error message or a state dump.
    static bool IsSecret(const std::string& key);

private:
    std::map<std::string, std::string> values_;
};

} // namespace engine
