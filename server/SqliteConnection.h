#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// A connection to an SQLite file in write-ahead-log mode with a busy timeout, so several connections (and
// several processes) share one file; prepared statements are kept for the connection's life.
class SqliteConnection : public SqlConnection {
public:
    // `durable` syncs every commit to the disk (survives power loss); without it a commit survives a crash of
    // the process but not of the machine.
    //
    // Connections given one `writers` mutex take turns to write inside the process: SQLite has one writer at a
    // time anyway, and waiting on a mutex is fair and immediate where its busy handler sleeps and polls.
    explicit SqliteConnection(const std::string& path, bool durable = false,
                              std::shared_ptr<std::mutex> writers = nullptr, int busyTimeoutMs = 5000);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& params = {}) override;
    void Script(const std::string& sql) override;
    void BeginWrite() override;
    void Commit() override;
    void Rollback() override;
    bool IsPostgres() const override { return false; }

private:
    sqlite3_stmt* Prepare(const std::string& sql);
    [[noreturn]] void Fail(const std::string& doing, int code);

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    std::shared_ptr<std::mutex> writers_;
    std::unique_lock<std::mutex> writing_;
    int busyTimeoutMs_;
};

} // namespace server
