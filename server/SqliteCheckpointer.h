#pragma once

#include <condition_variable>
#include <cstdint>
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
    // `writers` is the mutex the process's writing connections take turns on.
    // Every `intervalMs` it copies the log into the file; once the log holds `restartFrames` pages (32,768 are
    // 130 MiB) it also has the log start over, which makes the process's writers wait for two disk flushes.
    SqliteCheckpointer(const std::string& path, std::shared_ptr<std::mutex> writers, int intervalMs = 200,
                       int64_t restartFrames = 32768);
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

private:
    // Copies what it can of the log into the file, and answers the log's length in pages.
    int64_t CopyLog();

    std::unique_ptr<SqliteConnection> db_;
    std::shared_ptr<std::mutex> writers_;
    int intervalMs_;
    int64_t restartFrames_;
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
};

} // namespace server
