/*
 * Puts events on disk first and sends them later, so writing and sending meet only in the files.
 * Write appends a line to the file numbered writeSegment_; Update reads on from the cursor, hands
 * a batch to the upload and leaves the cursor in place until the answer arrives. Delivered then
 * moves the cursor and saves it. Update sends nothing until Initialise has run; the event methods
 * see to that themselves through Write.
 */
#include "platform/EventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

#include "engine/Engine.h"
#include "platform/AtomicFile.h"
#include "platform/EventUpload.h"
#include "platform/Reachability.h"

namespace platform {

namespace {

constexpr const char* CursorName = "cursor.json";
constexpr double FirstBackoff = 5;
constexpr double LongestBackoff = 300;

// A setting of 0 or less counts as 1; one whose reading throws takes the fallback.
int Setting(engine::Engine& engine, const char* key, int fallback) {
    try {
        return std::max(1, engine.GetSettings().GetInt(key));
    } catch (const std::exception&) {
        return fallback;
    }
}

// Random, not from the game's seeded source: two runs with the same seed still send different events.
std::string NewId() {
    static std::random_device device;
    static std::mt19937_64 bits(((uint64_t)device() << 32) ^ device());
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(bits()),
                  static_cast<unsigned long long>(bits()));
    return text;
}

std::string UtcStamp(const engine::DateTime& utc) {
    std::string t = utc.ToString();
    // Index 10 is the gap after a ten-character date such as YYYY-MM-DD; the clock's text has to
    // be longer than that.
    t[10] = 'T';
    return t + "Z";
}

// A missing file counts as 0 bytes, so Update passes over a gap in the numbering as over a
// finished file.
uintmax_t SizeOf(const std::filesystem::path& file) {
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

} // namespace

EventLog::EventLog(engine::Engine& engine, EventUpload* upload)
    : engine_(engine), upload_(upload), dir_(engine.DataDir() / DirName) {}

// Pads to six digits but never cuts: 7 gives events-000007.jsonl. SegmentRange reads the number
// back by the same pattern.
std::string EventLog::SegmentName(int64_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "events-%06lld.jsonl", static_cast<long long>(number));
    return name;
}

void EventLog::Initialise() {
    if (initialised_) return;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) throw std::runtime_error("cannot create " + dir_.string() + ": " + ec.message());
    writeSegment_ = std::max<int64_t>(1, SegmentRange().second);
    if (SizeOf(Segment(writeSegment_)) >= static_cast<uintmax_t>(Setting(engine_, "AnalyticsFileLimit", 262144)))
        ++writeSegment_;
    // Has to come before CountQueued, which counts from the cursor.
    LoadCursor();
    // A line cut off by a crash is closed, so the next event starts a line of its own.
    std::optional<std::string> tail = AtomicFile::Read(Segment(writeSegment_));
    if (tail && !tail->empty() && tail->back() != '\n') {
        std::ofstream(Segment(writeSegment_), std::ios::app | std::ios::binary) << '\n';
    }
    queued_ = CountQueued();
    // Set last: if a step above throws, the next event tries the whole start again.
    initialised_ = true;
}

void EventLog::ProgressionEvent(Status status, const std::string& progression) {
    Write({{"type", "progression"}, {"status", Name(status)}, {"progression", progression}});
}

void EventLog::BusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                             const std::string& itemId, const std::string& cartType) {
    Write({{"type", "business"},
           {"currency", currency},
           {"amount", amount},
           {"itemType", itemType},
           {"itemId", itemId},
           {"cartType", cartType}});
}

void EventLog::Write(nlohmann::json event) {
    Initialise();
    event["id"] = NewId();
    event["time"] = UtcStamp(engine_.GetClock().UtcNow());
    const std::string line = event.dump() + "\n";
    const std::filesystem::path file = Segment(writeSegment_);
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) throw std::system_error(errno, std::system_category(), "open " + file.string());
    // One write of the whole line: O_APPEND keeps it in one piece at the end of the file.
    ssize_t n = ::write(fd, line.data(), line.size());
    int error = errno;
    // A failed fsync is turned into a failed write, so the event counts as queued only after both
    // succeeded. The error is kept aside because close may overwrite errno.
    if (n == static_cast<ssize_t>(line.size()) && ::fsync(fd) != 0) error = errno, n = -1;
    ::close(fd);
    if (n != static_cast<ssize_t>(line.size()))
        throw std::system_error(error, std::system_category(), "write " + file.string());
    ++queued_;
    // Checked after the write, so the last line may cross the limit: with 262144, a file at 262000
    // takes a 200-byte event, ends at 262200, and the next event goes to a new file.
    if (SizeOf(file) >= static_cast<uintmax_t>(Setting(engine_, "AnalyticsFileLimit", 262144))) ++writeSegment_;
}

void EventLog::Update() {
    // Runs even while a batch is out, since that is when a client needs turns to finish it.
    if (upload_) upload_->Update();
    if (!initialised_ || !upload_ || sending_ || queued_ == 0) return;
    const double now = engine_.GetClock().RealtimeSinceStartup();
    if (now < nextTry_ || !Reachability::Check(engine_.GetServices())) return;
    // Past the end of a finished file: go on with the next one.
    while (cursorSegment_ < writeSegment_ && cursorOffset_ >= SizeOf(Segment(cursorSegment_))) {
        std::filesystem::remove(Segment(cursorSegment_));
        ++cursorSegment_;
        cursorOffset_ = 0;
        SaveCursor();
    }
    std::ifstream in(Segment(cursorSegment_), std::ios::binary);
    if (!in) return;
    in.seekg(static_cast<std::streamoff>(cursorOffset_));
    const int most = Setting(engine_, "AnalyticsBatchSize", 20);
    const std::size_t bytes = static_cast<std::size_t>(Setting(engine_, "AnalyticsBatchBytes", 4000));
    std::string lines;
    std::string line;
    int64_t count = 0;
    uintmax_t end = cursorOffset_;
    while (count < most && std::getline(in, line)) {
        if (in.eof()) break; // a line still being written has no newline yet
        // The first line goes in whatever its length, or an event over the limit would block the
        // queue for good. Later ones must fit: at 4000, 3900 bytes gathered and a 150-byte line
        // make 4051 with the newline, which ends the batch.
        if (count > 0 && lines.size() + line.size() + 1 > bytes) break;
        // Counts newlines and blank lines too, so end stays a true byte offset in the file.
        end += line.size() + 1;
        if (line.empty()) continue;
        lines += line + "\n";
        ++count;
    }
    if (count == 0) {
        // Only blank lines were passed; moving over them keeps the next turn from reading them
        // again.
        if (end != cursorOffset_) Delivered(cursorSegment_, end, 0, true);
        return;
    }
    sending_ = true;
    const int64_t segment = cursorSegment_;
    upload_->Send(lines, [this, segment, end, count](EventUpload::Outcome outcome) {
        sending_ = false;
        if (outcome == EventUpload::Outcome::Failed) {
            // Waits of 5, 10, 20, 40, 80, 160 and then 300 seconds, as 320 is over the cap. The
            // cursor stays, so the next try starts from the same event.
            backoff_ = backoff_ == 0 ? FirstBackoff : std::min(LongestBackoff, backoff_ * 2);
            nextTry_ = engine_.GetClock().RealtimeSinceStartup() + backoff_;
            return;
        }
        if (outcome == EventUpload::Outcome::Refused) {
            engine_.GetLog().Line("analytics: the service refused a batch of " + std::to_string(count) +
                                  " events as malformed; skipped");
        }
        backoff_ = 0;
        nextTry_ = 0;
        // A refused batch moves the cursor as a stored one does, but does not count as sent.
        Delivered(segment, end, count, outcome == EventUpload::Outcome::Stored);
    });
}

void EventLog::Delivered(int64_t segment, uintmax_t endOffset, int64_t count, bool stored) {
    // An answer for another file, or for a position already passed, changes nothing, so a repeated
    // answer cannot count twice.
    if (segment != cursorSegment_ || endOffset <= cursorOffset_) return;
    cursorOffset_ = endOffset;
    SaveCursor();
    if (stored) sent_ += count;
    queued_ = std::max<int64_t>(0, queued_ - count);
}

void EventLog::SaveCursor() const {
    AtomicFile::Write(dir_ / CursorName,
                      nlohmann::json{{"segment", cursorSegment_}, {"offset", cursorOffset_}}.dump() + "\n");
}

void EventLog::LoadCursor() {
    cursorSegment_ = std::max<int64_t>(1, SegmentRange().first);
    cursorOffset_ = 0;
    std::optional<std::string> bytes = AtomicFile::Read(dir_ / CursorName);
    if (!bytes) return;
    try {
        nlohmann::json c = nlohmann::json::parse(*bytes);
        int64_t segment = c.at("segment").get<int64_t>();
        uintmax_t offset = c.at("offset").get<uintmax_t>();
        // A saved number below the oldest file left means its file is gone, for instance when the
        // game stopped between the removal and the save in Update; the start at the oldest file
        // then stands.
        if (segment >= cursorSegment_) {
            cursorSegment_ = segment;
            cursorOffset_ = offset;
        }
    } catch (const nlohmann::json::exception& e) {
        // Sending from the oldest file again repeats events the service already has; it keeps each once.
        std::filesystem::path aside = AtomicFile::SetAside(dir_ / CursorName);
        engine_.GetLog().Line("analytics: " + (dir_ / CursorName).string() + " is damaged (" + e.what() +
                              "); kept as " + aside.string() + ", sending from the oldest events on");
    }
}

int64_t EventLog::CountQueued() const {
    int64_t count = 0;
    for (int64_t s = cursorSegment_; s <= writeSegment_; ++s) {
        std::ifstream in(Segment(s), std::ios::binary);
        if (!in) continue;
        if (s == cursorSegment_) in.seekg(static_cast<std::streamoff>(cursorOffset_));
        std::string line;
        while (std::getline(in, line)) {
            // The same rule as in Update: a last line without its newline is not an event yet.
            if (!line.empty() && !in.eof()) ++count;
        }
    }
    return count;
}

std::pair<int64_t, int64_t> EventLog::SegmentRange() const {
    int64_t oldest = 0, newest = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        long long n = 0;
        if (std::sscanf(entry.path().filename().c_str(), "events-%lld.jsonl", &n) != 1) continue;
        if (oldest == 0 || n < oldest) oldest = n;
        newest = std::max<int64_t>(newest, n);
    }
    return {oldest, newest};
}

} // namespace platform
