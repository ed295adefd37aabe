/*
 * Keeps reminders in a JSON file and hands them to the shower when they fall due. Send and
 * CancelAll change only memory; Flush merges those changes into the file, and Update calls it
 * after a short delay and then looks for due entries through DeliverDue. Load and Store take no
 * lock themselves, so their callers hold a Locked across the whole read, change and write.
 */
#include "platform/DesktopNotifications.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/Engine.h"
#include "platform/AtomicFile.h"

namespace platform {

namespace {

// A file apart from the list, because the list is replaced on each write: a lock on the old file
// would not stop a process that opens the new one.
constexpr const char* LockName = "notifications.lock";
// Also the wait before a failed write is tried again.
constexpr double CheckSeconds = 1;
constexpr double RetrySeconds = 60;

// Held while the file is read, changed and written, so the game and the timer never interleave.
class Locked {
public:
    // flock belongs to the open file, so a second Locked in the same process would wait for the
    // first for ever. Never create one while another is held.
    explicit Locked(const std::filesystem::path& dataDir) {
        std::error_code ec;
        // The error is ignored here, since a directory that could not be made shows up as a failed
        // open.
        std::filesystem::create_directories(dataDir, ec);
        const std::filesystem::path file = dataDir / LockName;
        // O_CLOEXEC keeps programs started meanwhile from inheriting the descriptor, and the lock
        // with it.
        fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) throw std::system_error(errno, std::system_category(), "open " + file.string());
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                // Saved first, because close may change errno.
                int error = errno;
                ::close(fd_);
                throw std::system_error(error, std::system_category(), "lock " + file.string());
            }
        }
    }
    // Closing the descriptor releases the lock. The file itself stays, so that later holders lock
    // the same one.
    ~Locked() { ::close(fd_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    int fd_ = -1;
};

// A missing file is an empty list. One bad entry gives up the whole file, entries already read
// included.
std::vector<DesktopNotifications::Pending> Load(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / DesktopNotifications::FileName;
    std::optional<std::string> bytes = AtomicFile::Read(file);
    if (!bytes) return {};
    std::vector<DesktopNotifications::Pending> pending;
    try {
        const nlohmann::json doc = nlohmann::json::parse(*bytes);
        for (const auto& j : doc.at("pending")) {
            DesktopNotifications::Pending p;
            p.title = j.at("title").get<std::string>();
            p.text = j.at("text").get<std::string>();
            auto due = engine::DateTime::Parse(j.at("due").get<std::string>());
            if (!due) throw std::runtime_error("a due time is not YYYY-MM-DD HH:MM:SS");
            p.due = *due;
            // The icons and data may be absent; title, text and due may not, since at() throws
            // without them.
            p.smallIcon = j.value("smallIcon", "");
            p.largeIcon = j.value("largeIcon", "");
            p.data = j.value("data", "");
            pending.push_back(std::move(p));
        }
    } catch (const std::exception& e) {
        // Kept aside, not overwritten: the next write starts a fresh list.
        std::filesystem::path aside = AtomicFile::SetAside(file);
        std::fprintf(stderr, "notifications: %s is damaged (%s); kept as %s\n", file.c_str(), e.what(), aside.c_str());
        return {};
    }
    return pending;
}

void Store(const std::filesystem::path& dataDir, const std::vector<DesktopNotifications::Pending>& pending) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : pending) {
        list.push_back({{"title", p.title},
                        {"text", p.text},
                        {"due", p.due.ToString()},
                        {"smallIcon", p.smallIcon},
                        {"largeIcon", p.largeIcon},
                        {"data", p.data}});
    }
    AtomicFile::Write(dataDir / DesktopNotifications::FileName, nlohmann::json{{"pending", list}}.dump(2) + "\n");
}

} // namespace

// The engine must outlive this object, whose destructor still asks it for the data directory.
DesktopNotifications::DesktopNotifications(engine::Engine& engine, Shower shower)
    : engine_(engine), shower_(std::move(shower)) {}

DesktopNotifications::~DesktopNotifications() {
    try {
        Flush();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "notifications: cannot keep the reminders: %s\n", e.what());
    }
}

void DesktopNotifications::Initialise() {}

// Call it before making the change: it knows the first change by there being nothing unsaved yet.
// A first change at 10.0 s sets the write for 11.0 s, and another at 10.6 s does not move it.
void DesktopNotifications::Changed() {
    if (!cancelled_ && sent_.empty()) {
        nextFlush_ = std::max(nextFlush_, engine_.GetClock().RealtimeSinceStartup() + FlushDelaySeconds);
    }
}

void DesktopNotifications::CancelAll() {
    Changed();
    cancelled_ = true;
    // Reminders not yet written go too, while those sent after this call survive the cancel.
    sent_.clear();
}

void DesktopNotifications::Send(const Notification& n) {
    Changed();
    // The due time is fixed now, not at the write: a delay of 3600 sent at 10:00:00 is due at
    // 11:00:00 however late Flush runs.
    sent_.push_back(
        {n.title, n.text, engine_.GetClock().LocalNow().AddSeconds(n.delaySeconds), n.smallIcon, n.largeIcon, n.data});
}

void DesktopNotifications::Flush() const {
    if (!cancelled_ && sent_.empty()) return;
    Locked lock(engine_.DataDir());
    // A cancel skips reading the old list. With three reminders in the file and two sent, the
    // result is two after a cancel and five without.
    std::vector<Pending> pending = cancelled_ ? std::vector<Pending>{} : Load(engine_.DataDir());
    pending.insert(pending.end(), sent_.begin(), sent_.end());
    // Kept for the next try if the write fails.
    Store(engine_.DataDir(), pending);
    // Reached only once Store has returned, so an exception leaves both the cancel and the
    // reminders unsaved in memory.
    cancelled_ = false;
    sent_.clear();
}

void DesktopNotifications::Update() {
    const double now = engine_.GetClock().RealtimeSinceStartup();
    if (now >= nextFlush_) {
        try {
            Flush();
        } catch (const std::exception& e) {
            // A full or read-only disk: the reminders stay in memory and the write is tried again in a while.
            engine_.GetLog().Line(std::string("notifications: cannot keep the reminders: ") + e.what());
            nextFlush_ = now + CheckSeconds;
        }
    }
    if (now < nextCheck_) return;
    nextCheck_ = now + CheckSeconds;
    int failed = 0;
    DeliverDue(
        engine_.DataDir(), engine_.GetClock().LocalNow(),
        [this](const Pending& p) {
            // With no shower set, a due reminder counts as failed and stays pending.
            if (!shower_ || !shower_(p)) return false;
            shown_.push_back(p);
            return true;
        },
        &failed);
    // A desktop without a notification service is asked again only once a minute.
    if (failed > 0) nextCheck_ = now + RetrySeconds;
}

std::vector<DesktopNotifications::Pending> DesktopNotifications::PendingNow() const {
    // Flush lets go of its lock before Read takes its own.
    Flush();
    return Read(engine_.DataDir());
}

std::vector<DesktopNotifications::Pending> DesktopNotifications::Read(const std::filesystem::path& dataDir) {
    Locked lock(dataDir);
    return Load(dataDir);
}

// The lock is held while the shower runs, so another process waits instead of showing the same
// reminder. failed is added to, not reset.
int DesktopNotifications::DeliverDue(const std::filesystem::path& dataDir, engine::DateTime now, const Shower& shower,
                                     int* failed) {
    Locked lock(dataDir);
    std::vector<Pending> pending = Load(dataDir);
    std::vector<Pending> kept;
    int shown = 0;
    for (Pending& p : pending) {
        // Due at exactly now counts as due: at 10:00:00, an entry for 10:00:00 is shown and one
        // for 10:00:01 is kept.
        if (p.due > now) {
            kept.push_back(std::move(p));
        } else if (shower(p)) {
            ++shown;
        } else {
            if (failed) ++*failed;
            kept.push_back(std::move(p));
        }
    }
    // Moving entries out does not change pending's size, so the sizes differ only if something was
    // shown. Three pending and one shown leaves two to write; none shown leaves the file alone.
    if (kept.size() != pending.size()) Store(dataDir, kept);
    return shown;
}

} // namespace platform
