#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

#include "engine/Log.h"

namespace engine {

// The engine's plain per-installation key-value store, kept in one UTF-8 JSON file (name -> text) that every
// save replaces atomically, so a crash leaves either the old or the new store on disk, never half of one.
class PlayerPrefs {
public:
    // Loads the file; a missing file is an empty store. A file that is not a JSON object of texts is moved
    // aside next to it (never overwritten or deleted), reported in one log line, and the store starts empty.
    PlayerPrefs(std::filesystem::path file, Log& log);

    bool HasKey(const std::string& key) const;
    // The empty text when the key is absent.
    std::string GetString(const std::string& key) const;
    // Names and values must be UTF-8, since the file is JSON; anything else is refused before it is stored.
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    // Writes the whole store and makes it durable before returning; throws std::runtime_error on failure.
    void Save();
    std::size_t Size() const { return entries_.size(); }

    const std::filesystem::path& File() const { return file_; }

private:
    void Load();
    // Moves an unreadable file out of the way; false when that could not be done yet.
    bool SetAsideCorrupt();

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, std::string> entries_;
    // A damaged file that could not be moved aside must still not be replaced by the next save.
    bool corruptPending_ = false;
    std::filesystem::path corruptName_;
    std::string corruptError_;
};

} // namespace engine
