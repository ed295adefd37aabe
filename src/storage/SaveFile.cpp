/*
 * Turns the store into a portable save and back. Export reads the store file under the directory
 * lock, and Write wraps its entries with a format, a version and a checksum. Import goes the other
 * way: Read checks the text whole, one entry name must decipher under this pass phrase, and only
 * then is the lock taken, the old store copied aside and its contents replaced. Entries travel as
 * they are stored, still enciphered. Input that cannot be used ends in Refused with a message for
 * the player.
 */
#include "storage/SaveFile.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/DataDirLock.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "platform/Crypto.h"

namespace {

constexpr const char* StoreFile = "prefs.json";
// Far beyond any real store (a few kilobytes), and small enough that a wrong file is refused before it is read.
constexpr std::uintmax_t MaxBytes = 16 * 1024 * 1024;

// Taken over the compact dump, whose object keys the library keeps sorted, so spacing and key
// order in the file do not change the result.
std::string Checksum(const nlohmann::json& body) { return platform::Crypto::Sha256Hex(body.dump()); }

// Existence, type and size are checked before a byte is read, so a directory or a huge file is
// turned away early. The word in what names the file's role in the messages.
std::string ReadSmallFile(const std::filesystem::path& file, const std::string& what) {
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found)
        throw SaveFile::Refused("cannot read " + what + " " + file.string() + ": no such file");
    if (status.type() != std::filesystem::file_type::regular)
        throw SaveFile::Refused("cannot read " + what + " " + file.string() + ": not a regular file");
    // A size that cannot be read comes back as the largest value of its type, and so is refused
    // here as well.
    if (std::filesystem::file_size(file, ec) > MaxBytes)
        throw SaveFile::Refused(file.string() + " is too large to be a Pendori save");
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) throw SaveFile::Refused("cannot read " + what + " " + file.string());
    return bytes;
}

// A quiet log for the store opened here: what it reports is told to the player by the caller.
struct QuietLog {
    engine::Log log;
    QuietLog() { log.SetSink(nullptr); }
};

} // namespace

std::string SaveFile::Write(const std::map<std::string, std::string>& entries) {
    nlohmann::json body = {{"format", Format}, {"version", Version}, {"entries", entries}};
    nlohmann::json doc = body;
    // Computed from body, which has no checksum field; Read must take the field out again before
    // it compares.
    doc["checksum"] = Checksum(body);
    return doc.dump(2) + "\n";
}

std::map<std::string, std::string> SaveFile::Read(const std::string& text) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        throw Refused("not a Pendori save: the file is not JSON (damaged or cut short?)");
    }
    // Format and version are tested before the checksum, so a save of another version is reported
    // as that and not as damaged.
    if (!doc.is_object() || !doc.contains("format") || doc["format"] != Format)
        throw Refused("not a Pendori save: it has no \"format\": \"" + std::string(Format) + "\"");
    if (!doc.contains("version") || !doc["version"].is_number_integer())
        throw Refused("the save has no format version");
    if (doc["version"] != Version)
        throw Refused("the save is of format version " + doc["version"].dump() + "; this game reads version " +
                      std::to_string(Version));
    if (!doc.contains("checksum") || !doc["checksum"].is_string() || !doc.contains("entries"))
        throw Refused("the save is damaged: its checksum or entries are missing");
    nlohmann::json body = doc;
    body.erase("checksum");
    // The three fields are format, version and entries. One extra field makes four and is refused,
    // even if the checksum was computed over it.
    if (body.size() != 3 || Checksum(body) != doc["checksum"].get<std::string>())
        throw Refused("the save is damaged: its checksum does not match its contents");
    std::map<std::string, std::string> entries;
    if (!doc["entries"].is_object()) throw Refused("the save is damaged: its entries are not an object");
    for (auto& [name, value] : doc["entries"].items()) {
        // A matching checksum says nothing about types, so each value is still tested before it is
        // taken as text.
        if (!value.is_string()) throw Refused("the save is damaged: the entry \"" + name + "\" is not text");
        entries[name] = value.get<std::string>();
    }
    return entries;
}

std::size_t SaveFile::Export(const std::filesystem::path& dataDir, const std::filesystem::path& file) {
    // Held until the function returns, so it covers both reading the store and writing the save.
    engine::DataDirLock lock(dataDir);
    const std::string bytes = ReadSmallFile(dataDir / StoreFile, "the store");
    std::map<std::string, std::string> entries;
    try {
        // A value that is not text throws here just as broken JSON does, and both are reported as
        // a damaged store.
        entries = nlohmann::json::parse(bytes).get<std::map<std::string, std::string>>();
    } catch (const nlohmann::json::exception&) {
        throw Refused("the store " + (dataDir / StoreFile).string() +
                      " is damaged; start the game once to recover it, then export");
    }
    std::error_code ec;
    // Looks at the link itself, not its target, so a symbolic link is refused and not followed. A
    // file that does not exist yet is fine.
    auto status = std::filesystem::symlink_status(file, ec);
    if (status.type() != std::filesystem::file_type::not_found && status.type() != std::filesystem::file_type::regular)
        throw Refused("will not write the save over " + file.string() + ": not a regular file");
    // A bare file name has no parent path, so the current directory is tested instead.
    if (!std::filesystem::is_directory(file.has_parent_path() ? file.parent_path() : ".", ec))
        throw Refused("cannot write the save " + file.string() + ": its directory does not exist");
    // Written the way the store is, so a crash never leaves half a save.
    try {
        engine::AtomicFile::Write(file, Write(entries), "." + file.filename().string() + ".tmp-");
    } catch (const std::runtime_error& e) {
        throw Refused(e.what());
    }
    return entries.size();
}

// Returns the path of the copy made of the old store, or an empty path when there was no store to
// keep.
std::filesystem::path SaveFile::Import(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                                       const std::string& passPhrase) {
    // Checked whole before the data directory is touched.
    const std::map<std::string, std::string> entries = Read(ReadSmallFile(file, "the save"));
    // A save of a build with another pass phrase is whole but unreadable here: every value would fail.
    const auto key = platform::Crypto::DeriveTextKey(passPhrase);
    // A save without entries has nothing to decipher and passes. Otherwise one readable name is
    // enough: with one plain and one enciphered name, the first throws, the second succeeds and
    // the loop stops.
    bool readable = entries.empty();
    for (const auto& [name, value] : entries) {
        try {
            (void)platform::Crypto::DecipherText(name, key);
            readable = true;
            break;
        } catch (const platform::CryptoError&) {
            // A plain entry, or a name of another build: look further.
        }
    }
    if (!readable) throw Refused("the save was made by another build of the game: none of its entries read here");
    engine::DataDirLock lock(dataDir);
    // Declared before prefs, which is given its log, so the log is destroyed after it.
    QuietLog quiet;
    engine::PlayerPrefs prefs(dataDir / StoreFile, quiet.log);
    std::filesystem::path kept;
    std::error_code ec;
    if (std::filesystem::exists(prefs.File(), ec)) {
        try {
            // Made before anything is replaced; if the copy fails, the import stops with the
            // store's contents not yet replaced.
            kept = prefs.KeepCopyAside("before-import");
        } catch (const std::runtime_error& e) {
            throw Refused(std::string(e.what()) + "; nothing was imported");
        }
    }
    // Replaces and does not merge: a name missing from the save is gone from the store afterwards.
    prefs.ReplaceAll(entries);
    try {
        prefs.Save();
        // The recovery of damaged entries must not bring back what the imported store does not have.
        prefs.SaveLastGood();
    } catch (const std::runtime_error& e) {
        // Not Refused, because the replacement has already begun; the message therefore tells the
        // player where the earlier store is kept, if there was one.
        throw std::runtime_error(std::string(e.what()) +
                                 (kept.empty() ? "" : "; the store before the import is kept as " + kept.string()));
    }
    return kept;
}
