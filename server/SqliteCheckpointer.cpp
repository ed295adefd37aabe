#include "SqliteCheckpointer.h"

#include "SqliteConnection.h"
#include "StorageError.h"

namespace server {

SqliteCheckpointer::SqliteCheckpointer(const std::string& path, int intervalMs)
    : db_(std::make_unique<SqliteConnection>(path)), intervalMs_(intervalMs) {
    thread_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::milliseconds(intervalMs_), [this] { return stopping_; })) {
            try {
                // PASSIVE copies what no reader still needs and never makes a writer wait.
                db_->Script("PRAGMA wal_checkpoint(PASSIVE)");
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
