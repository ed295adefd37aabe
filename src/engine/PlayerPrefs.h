#pragma once
#include <cstddef>
#include <cstdint>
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
    // aside next to it (never overwritten or deleted), reported in one log line, and the store starts from the
    // last good copy (LastGoodFile()) when there is one, empty otherwise. Temporary files that a killed save
    // left behind are removed (the data directory's lock keeps them from being another process's).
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
    const std::map<std::string, std::string>& Entries() const { return entries_; }

    // Asks for the store to be saved. Outside a batch the save is made at once; inside one (the engine's
    // frame) the writes collect in memory, where every read sees them, and go to disk as one atomic save when
    // the batch ends. A save that fails does not throw: it is logged once, shown in Status() and retried.
    void RequestSave();
    void BeginBatch();
    // Ends the batch; the outermost one saves what was asked for, or retries a failed save once its wait (now,
    // in seconds of any steady clock) is over.
    void EndBatch(double now);

    struct SaveStatus {
        bool pending = false;  // writes not yet on disk
        bool failing = false;  // the last try failed; retried every RetrySeconds
        std::string error;     // why the last try failed
        uint64_t requests = 0; // saves asked for
        uint64_t saves = 0;    // saves made
        uint64_t syncs = 0;    // fsync calls those saves made
        uint64_t failures = 0; // tries that failed since the last save
    };
    static constexpr double RetrySeconds = 1.0;
    const SaveStatus& Status() const { return status_; }

    const std::filesystem::path& File() const { return file_; }
    // Told apart from every other store of the process, also one made later at the same address.
    uint64_t Serial() const { return serial_; }

    // Beside the store: the copy the game last found whole, which a damaged store is recovered from.
    std::filesystem::path LastGoodFile() const;
    // Replaces the last good copy with the store as it is in memory; throws std::runtime_error on failure.
    void SaveLastGood();
    // Copies the file on disk, as it is, to a new <file>.<why>-<stamp> beside it (never over an older one)
    // and returns its name; throws std::runtime_error when that cannot be done.
    std::filesystem::path KeepCopyAside(const std::string& why = "corrupt");
    // Replaces every entry at once (a save imported), for the next save to write.
    void ReplaceAll(std::map<std::string, std::string> entries);

private:
    void Load();
    void RemoveStaleTemporaries();
    // Writes bytes to target through a temporary file, fsync and rename.
    void WriteAtomically(const std::filesystem::path& target, const std::string& bytes);
    // One try at saving what is pending; true when it is on disk.
    bool TrySave(double now);
    // Moves an unreadable file out of the way; false when that could not be done yet.
    bool SetAsideCorrupt();

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, std::string> entries_;
    // A damaged file that could not be moved aside must still not be replaced by the next save.
    bool corruptPending_ = false;
    std::filesystem::path corruptName_;
    std::string corruptError_;
    SaveStatus status_;
    uint64_t serial_;
    int batchDepth_ = 0; // batches nest: a scene loaded from within a frame saves with that frame
    double nextTry_ = 0;
    double lastNow_ = 0; // the time the last batch ended, for saves asked outside one
};

} // namespace engine
