#include "SqliteCheckpointer.h"

#include "SqliteConnection.h"
#include "StorageError.h"

namespace server {

namespace {

// How long the log's restart may keep a writer waiting for the readers still in the log.
constexpr int kRestartWaitMs = 20;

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
                auto copied = db_->Query("PRAGMA wal_checkpoint(PASSIVE)");
                // Under steady load a commit always lands between two rounds, so the log is never all copied
                // at the moment a writer begins, and SQLite only starts a log from its beginning then: it would
                // grow without end (half a gigabyte in three seconds of benchmark), every commit extending the
                // file. RESTART copies the little written since and has the next writer start the log over; it
                // flushes the disk while writers wait, so it is done only once the log has grown large.
                if (!copied.empty() && copied[0].size() == 3 &&
                    std::stoll(copied[0][1].value_or("0")) >= restartFrames_) {
                    // The process's writers wait on their mutex meanwhile, which wakes them the moment it is done.
                    std::unique_lock writing = writers_ ? std::unique_lock(*writers_) : std::unique_lock<std::mutex>();
                    db_->Script("PRAGMA wal_checkpoint(RESTART)");
                }
            } catch (const StorageError&) {
                // Busy now: the next round takes it.
            }
        }
    });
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
