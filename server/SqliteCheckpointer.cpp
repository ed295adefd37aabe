#include "SqliteCheckpointer.h"

#include "SqliteConnection.h"
#include "StorageError.h"

namespace server {

namespace {

// How long the log's restart may keep a writer waiting for the readers still in the log.
constexpr int kRestartWaitMs = 20;
// Before a restart, copying goes on while a round finds this many new pages or more, for at most so many rounds.
constexpr int64_t kFewFrames = 1024;
constexpr int kCatchUpRounds = 4;

} // namespace

SqliteCheckpointer::SqliteCheckpointer(const std::string& path, std::shared_ptr<std::mutex> writers, int intervalMs,
                                       int64_t restartFrames)
    : db_(std::make_unique<SqliteConnection>(path, false, nullptr, kRestartWaitMs)),
      writers_(std::move(writers)),
      intervalMs_(intervalMs),
      restartFrames_(restartFrames) {
    thread_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::milliseconds(intervalMs_), [this] { return stopping_; })) {
            try {
                // PASSIVE copies what no reader still needs, with its disk flushes, and never makes a writer wait.
                int64_t log = CopyLog();
                // Under steady load a commit always lands between two rounds, so the log is never all copied
                // at the moment a writer begins, and SQLite only starts a log from its beginning then: it would
                // grow without end (half a gigabyte in three seconds of benchmark), every commit extending the
                // file. RESTART has the next writer start the log over, but writers wait for it while it copies
                // and flushes the disk, so it is done only once the log has grown large, and only after further
                // rounds of copying have left it little to copy: a log of ten thousand pages took a writer-blocking
                // 100 ms when RESTART followed a single round.
                if (log < restartFrames_) continue;
                // The catching up stops early once the log has grown a quarter past its bound, which keeps the
                // log within bounds however fast the writes come.
                for (int round = 0; round < kCatchUpRounds && log < restartFrames_ + restartFrames_ / 4; ++round) {
                    int64_t now = CopyLog();
                    bool caughtUp = now - log < kFewFrames;
                    log = now;
                    if (caughtUp) break;
                }
                // The process's writers wait on their mutex meanwhile, which wakes them the moment it is done.
                std::unique_lock writing = writers_ ? std::unique_lock(*writers_) : std::unique_lock<std::mutex>();
                db_->Script("PRAGMA wal_checkpoint(RESTART)");
            } catch (const StorageError&) {
                // Busy now: the next round takes it.
            }
        }
    });
}

int64_t SqliteCheckpointer::CopyLog() {
    auto copied = db_->Query("PRAGMA wal_checkpoint(PASSIVE)");
    // The answer is (busy, pages in the log, pages copied); a log not in WAL mode answers -1.
    if (copied.empty() || copied[0].size() != 3) return 0;
    return std::stoll(copied[0][1].value_or("0"));
}

SqliteCheckpointer::~SqliteCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

} // namespace server
