#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace server {

class SqliteConnection;

// Moves the write-ahead log of an SQLite database into the main file from a thread of its own. Left to SQLite,
// the commit that fills the log does this work (and its disk flush) itself, and that request waits for it.
class SqliteCheckpointer {
public:
    explicit SqliteCheckpointer(const std::string& path, int intervalMs = 200);
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

private:
    std::unique_ptr<SqliteConnection> db_;
    int intervalMs_;
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
};

} // namespace server
