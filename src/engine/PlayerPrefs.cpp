/*
 * Holds named texts in memory and mirrors them to one JSON file. The constructor loads the file;
 * setters change only memory, and each save rewrites the whole file through AtomicFile. A direct
 * Save throws on failure, while RequestSave and EndBatch go through TrySave, which records the
 * failure in status_ and leaves the save pending for a later try. A file that does not parse is
 * moved aside and the last-good copy is used if it parses; while the move fails, corruptPending_
 * keeps Save from writing over the damaged file.
 */
#include "engine/PlayerPrefs.h"

#include "engine/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace {

std::string ErrnoText(int error) { return std::system_category().message(error); }

// The calendar second, in local time, that names a damaged file set aside: people read these names.
std::string LocalStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path DirectoryOf(const std::filesystem::path& file) {
    // A bare file name has no parent path and lives in the current directory.
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

void EnsureDirectory(const std::filesystem::path& dir, const std::filesystem::path& file) {
    // A directory that already exists is not an error here.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        throw std::runtime_error("cannot create the directory of preferences " + file.string() + ": " + ec.message());
}

// Why the bytes are not a store of texts, or nothing when they are one.
std::optional<std::string> Parse(const std::string& bytes, std::map<std::string, std::string>& out) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(bytes);
    } catch (const nlohmann::json::exception& e) {
        // Not only parse_error: a number too large for a double throws out_of_range from the parser.
        return std::string("not JSON: ") + e.what();
    }
    if (!doc.is_object()) return std::string("not a JSON object but ") + doc.type_name();
    for (auto& [name, value] : doc.items()) {
        // Entries read before this one are already in out, so a caller may use out only when no
        // problem is returned.
        if (!value.is_string()) return "the value of \"" + name + "\" is " + value.type_name() + ", not text";
        out[name] = value.get<std::string>();
    }
    return std::nullopt;
}

uint64_t NextSerial() {
    // Atomic, so stores created on different threads still get different numbers.
    static std::atomic<uint64_t> next{1};
    return next++;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) throw std::runtime_error("cannot open " + file.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    return bytes;
}

// The file is JSON, so only UTF-8 may go in; anything else is refused before it is stored.
void RequireUtf8(const std::string& name, const std::string& value, const std::filesystem::path& file) {
    // The dumped text is thrown away; dump() is called because it throws on invalid UTF-8.
    try {
        (void)nlohmann::json(name).dump();
        (void)nlohmann::json(value).dump();
    } catch (const nlohmann::json::type_error&) {
        throw std::invalid_argument("a preference whose name or value is not UTF-8 cannot be stored in " +
                                    file.string());
    }
}

// Shared by the writes and RemoveStaleTemporaries, which finds leftovers by it: "prefs.json" gives
// ".prefs.json.tmp-".
std::string TemporaryPrefix(const std::filesystem::path& file) { return "." + file.filename().string() + ".tmp-"; }

} // namespace

PlayerPrefs::PlayerPrefs(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log), serial_(NextSerial()) {
    // The directory must exist before it is scanned for leftovers. A damaged file does not make
    // construction fail, but one that cannot be read does.
    EnsureDirectory(DirectoryOf(file_), file_);
    RemoveStaleTemporaries();
    Load();
}

std::filesystem::path PlayerPrefs::LastGoodFile() const {
    return DirectoryOf(file_) / (file_.filename().string() + ".last-good");
}

void PlayerPrefs::RemoveStaleTemporaries() {
    const std::string prefix = TemporaryPrefix(file_);
    std::error_code ec;
    // With the error code given, a directory that cannot be opened yields no entries instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(DirectoryOf(file_), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::error_code removeError;
        std::filesystem::remove(entry.path(), removeError);
        if (removeError)
            log_.Line("cannot remove the stale temporary file " + entry.path().string() + ": " + removeError.message());
    }
}

void PlayerPrefs::Load() {
    std::error_code ec;
    auto status = std::filesystem::status(file_, ec);
    // Tested before ec, which a missing file may set too; a first run simply starts empty.
    if (status.type() == std::filesystem::file_type::not_found) return;
    if (ec) throw std::runtime_error("cannot read preferences " + file_.string() + ": " + ec.message());
    if (status.type() != std::filesystem::file_type::regular)
        throw std::runtime_error("cannot read preferences " + file_.string() + ": not a regular file");

    const std::string bytes = ReadFile(file_);
    std::map<std::string, std::string> loaded;
    if (auto problem = Parse(bytes, loaded)) {
        // Set before the move is tried and cleared by SetAsideCorrupt only on success, so after a
        // failed move the next Save tries the move again.
        corruptPending_ = true;
        std::string outcome;
        if (SetAsideCorrupt()) {
            outcome = "moved it to " + corruptName_.filename().string();
        } else {
            outcome = "could not move it aside (" + corruptError_ + "), so it stays and will not be overwritten";
        }
        std::string start = "starting with empty preferences";
        std::map<std::string, std::string> good;
        std::error_code ec;
        if (std::filesystem::is_regular_file(LastGoodFile(), ec)) {
            try {
                // Parse returns nothing on success, so this branch runs only when the whole copy
                // was read as texts.
                if (!Parse(ReadFile(LastGoodFile()), good)) {
                    entries_ = std::move(good);
                    // The recovered store must reach disk even if nothing is written this run.
                    status_.pending = true;
                    start = "recovered " + std::to_string(entries_.size()) + " entries from " +
                            LastGoodFile().filename().string();
                }
            } catch (const std::runtime_error&) {
                // An unreadable copy recovers nothing; the store starts empty as without one.
            }
        }
        log_.Line("preferences " + file_.string() + " are damaged (" + *problem + "); " + outcome + "; " + start);
        return;
    }
    entries_ = std::move(loaded);
}

// Written from memory, not copied from the file, so changes not yet saved go into it too.
void PlayerPrefs::SaveLastGood() { WriteAtomically(LastGoodFile(), nlohmann::json(entries_).dump(2) + "\n"); }

void PlayerPrefs::ReplaceAll(std::map<std::string, std::string> entries) {
    // Every entry is checked before any is stored, so one bad entry leaves the current store as it
    // was.
    for (const auto& [name, value] : entries) RequireUtf8(name, value, file_);
    entries_ = std::move(entries);
}

std::filesystem::path PlayerPrefs::KeepCopyAside(const std::string& why) {
    const std::filesystem::path base =
        DirectoryOf(file_) / (file_.filename().string() + "." + why + "-" + LocalStamp());
    try {
        // Copies the bytes on disk, without unsaved changes, and leaves the original in place.
        return AtomicFile::WriteNew(base, ReadFile(file_), TemporaryPrefix(file_));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("cannot copy " + file_.string() + " aside: " + e.what());
    }
}

bool PlayerPrefs::SetAsideCorrupt() {
    const std::filesystem::path dir = DirectoryOf(file_);
    const std::string base = file_.filename().string() + ".corrupt-" + LocalStamp();
    // The stamp counts whole seconds, so a name already taken gets "-1", then "-2", until one is
    // free.
    for (int counter = 0;; ++counter) {
        std::filesystem::path target = dir / (counter == 0 ? base : base + "-" + std::to_string(counter));
        if (AtomicFile::RenameNoReplace(file_, target)) {
            corruptPending_ = false;
            corruptName_ = target;
            return true;
        }
        // Only a taken name is worth another number; retrying after any other error could loop
        // without end.
        if (errno != EEXIST) {
            corruptError_ = ErrnoText(errno);
            return false;
        }
    }
}

bool PlayerPrefs::HasKey(const std::string& key) const { return entries_.count(key) != 0; }

std::string PlayerPrefs::GetString(const std::string& key) const {
    auto it = entries_.find(key);
    // A missing key reads the same as a stored empty text; HasKey tells them apart.
    return it == entries_.end() ? std::string() : it->second;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    RequireUtf8(key, value, file_);
    entries_[key] = value;
}

void PlayerPrefs::DeleteKey(const std::string& key) { entries_.erase(key); }

void PlayerPrefs::Save() {
    const std::filesystem::path dir = DirectoryOf(file_);
    // Repeated at each save, since the directory may have been removed after construction.
    EnsureDirectory(dir, file_);
    if (corruptPending_ && !SetAsideCorrupt())
        throw std::runtime_error("cannot save preferences " + file_.string() +
                                 ": the damaged file there could not be moved aside (" + corruptError_ + ")");

    WriteAtomically(file_, nlohmann::json(entries_).dump(2) + "\n");
    ++status_.saves;
}

void PlayerPrefs::WriteAtomically(const std::filesystem::path& target, const std::string& bytes) {
    try {
        // The last-good copy uses the main file's prefix as well, so the cleanup at construction
        // covers leftovers of both.
        AtomicFile::Write(target, bytes, TemporaryPrefix(file_));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("cannot save preferences: " + std::string(e.what()));
    }
    status_.syncs += AtomicFile::SyncsPerWrite;
}

void PlayerPrefs::RequestSave() {
    // Within a batch this only marks the store, so many requests can share one write when the
    // outermost batch ends.
    ++status_.requests;
    status_.pending = true;
    // Outside a batch nothing else will come to save it, so it is tried now, whatever an earlier failure's wait.
    if (batchDepth_ == 0) TrySave(lastNow_);
}

void PlayerPrefs::BeginBatch() { ++batchDepth_; }

void PlayerPrefs::EndBatch(double now) {
    if (batchDepth_ > 0) --batchDepth_;
    // Kept because RequestSave takes no time of its own and needs one to set the next retry.
    lastNow_ = now;
    // Also picks up a save left pending by a recovery in Load or by an earlier failure. If a try
    // failed at 100, this waits until now reaches 100 + RetrySeconds.
    if (batchDepth_ == 0 && status_.pending && (!status_.failing || now >= nextTry_)) TrySave(now);
}

bool PlayerPrefs::TrySave(double now) {
    try {
        Save();
    } catch (const std::exception& e) {
        ++status_.failures;
        // A repeated error is logged once, not at every retry; a different message is logged
        // again.
        if (!status_.failing || status_.error != e.what()) log_.Line(std::string(e.what()) + "; retrying");
        status_.failing = true;
        status_.error = e.what();
        nextTry_ = now + RetrySeconds;
        return false;
    }
    // Must run before the resets below, which clear the flag and the count it reports.
    if (status_.failing)
        log_.Line("preferences " + file_.string() + " saved after " + std::to_string(status_.failures) +
                  " failed tries");
    status_.pending = false;
    status_.failing = false;
    status_.error.clear();
    status_.failures = 0;
    return true;
}

} // namespace engine
