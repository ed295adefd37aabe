#pragma once
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

// Progress that follows the player to another machine or installation: the whole store in one file, checked on
// the way in, so a damaged, cut or foreign file can never replace a good store.
//
// The file is one JSON object: "format" ("pendori-save"), "version" (1), "entries" (every entry of the data
// directory's prefs.json exactly as stored: the protected names and values enciphered as they are on disk,
// and the plain level shuffle key) and "checksum" (SHA-256 of the object without it, in compact JSON).
class SaveFile {
public:
    static constexpr const char* Format = "pendori-save";
    static constexpr int Version = 1;

    // Why a save could not be written or taken in; nothing in the data directory was changed.
    class Refused : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    SaveFile() = delete;

    // Writes the store of dataDir to file (atomically, a new or regular file only); returns the entry count.
    // Holds the data directory's lock meanwhile.
    static std::size_t Export(const std::filesystem::path& dataDir, const std::filesystem::path& file);
    // Checks file whole (and that its protected entries read under passPhrase, the game's own), keeps the
    // current store aside as prefs.json.before-import-<stamp> and puts the file's entries in its place (also
    // as the last good copy); returns the name kept aside, empty when there was no store. Holds the data
    // directory's lock meanwhile.
    static std::filesystem::path Import(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                                        const std::string& passPhrase);

    // The entries of a save file's text; throws Refused naming what is wrong with it.
    static std::map<std::string, std::string> Read(const std::string& text);
    // The text of a save file holding entries.
    static std::string Write(const std::map<std::string, std::string>& entries);
};
