#include "SqliteConnection.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "SqliteLogVfs.h"
#include "StorageError.h"

namespace server {
namespace {

// SQLite numbers its parameters ?1, ?2 ...; the storage writes $1, $2 ... as PostgreSQL does.
std::string ToSqlitePlaceholders(const std::string& sql) {
    std::string out = sql;
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] == '$' && out[i + 1] >= '0' && out[i + 1] <= '9') out[i] = '?';
    }
    return out;
}

// Waits for another connection's lock in short steps that grow: SQLite's own handler sleeps a whole millisecond
// first, twenty times longer than the transactions it waits for usually last.
int WaitWhileBusy(void* timeoutMs, int attempt) {
    using std::chrono::microseconds;
    microseconds limit = std::chrono::milliseconds(*static_cast<int*>(timeoutMs));
    microseconds slept{0}, step{0};
    for (int i = 0; i <= attempt; ++i) {
        step = std::min(microseconds(50 << std::min(i, 7)), microseconds(5000));
        if (i < attempt) slept += step;
    }
    if (slept >= limit) return 0;
    std::this_thread::sleep_for(std::min(step, limit - slept));
    return 1;
}

} // namespace

SqliteConnection::SqliteConnection(const std::string& path, bool durable, std::shared_ptr<std::mutex> writers,
                                   int busyTimeoutMs)
    : writers_(std::move(writers)), busyTimeoutMs_(busyTimeoutMs) {
    // SQLite's memory statistics take one lock of the whole library on every allocation, so the worker threads
    // would queue on it; nothing here reads them. Must be set before the library's first use.
    static std::once_flag configured;
    std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    // The server's file system gathers each commit's log writes into one (see SqliteLogVfs).
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             SqliteLogVfs::Shared().Name());
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw StorageError("cannot open the SQLite database " + path + ": " + message);
    }
    sqlite3_busy_handler(db_, WaitWhileBusy, &busyTimeoutMs_);
    Script("PRAGMA journal_mode=WAL;");
    Script(durable ? "PRAGMA synchronous=FULL;" : "PRAGMA synchronous=NORMAL;");
    Script("PRAGMA foreign_keys=ON;");
    // The storage's checkpointer thread moves the log into the database file; no commit does it. When the log
    // starts over, a file larger than the checkpointer lets it grow under steady load is cut back; one within
    // that is kept, as writing over a file's pages costs less than extending it again.
    if (writers_) Script("PRAGMA wal_autocheckpoint=0; PRAGMA journal_size_limit=201326592;");
}

SqliteConnection::~SqliteConnection() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

void SqliteConnection::Fail(const std::string& doing, int code) {
    int primary = code & 0xFF;
    throw StorageError("SQLite: " + doing + ": " + sqlite3_errmsg(db_),
                       primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
}

sqlite3_stmt* SqliteConnection::Prepare(const std::string& sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second;
    sqlite3_stmt* stmt = nullptr;
    std::string text = ToSqlitePlaceholders(sql);
    int rc =
        sqlite3_prepare_v3(db_, text.c_str(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) Fail("preparing " + sql, rc);
    statements_.emplace(sql, stmt);
    return stmt;
}

std::vector<SqlRow> SqliteConnection::Query(const std::string& sql, const std::vector<SqlValue>& params) {
    sqlite3_stmt* stmt = Prepare(sql);
    struct Reset {
        sqlite3_stmt* s;
        ~Reset() {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    } reset{stmt};
    for (size_t i = 0; i < params.size(); ++i) {
        int index = static_cast<int>(i + 1);
        int rc = SQLITE_OK;
        if (auto* n = std::get_if<int64_t>(&params[i])) {
            rc = sqlite3_bind_int64(stmt, index, *n);
        } else if (auto* s = std::get_if<std::string>(&params[i])) {
            rc = sqlite3_bind_text(stmt, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(stmt, index);
        }
        if (rc != SQLITE_OK) Fail("binding a value", rc);
    }
    std::vector<SqlRow> rows;
    for (;;) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) Fail("running " + sql, rc);
        int columns = sqlite3_column_count(stmt);
        SqlRow row(columns);
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_NULL) continue;
            const unsigned char* text = sqlite3_column_text(stmt, c);
            row[c] = std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, c));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void SqliteConnection::Script(const std::string& sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        int primary = rc & 0xFF;
        throw StorageError("SQLite: " + text, primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
    }
}

// IMMEDIATE takes the write lock at the start, so two writers wait for each other within the busy timeout
// instead of both reading and then failing to upgrade their locks.
void SqliteConnection::BeginWrite() {
    if (writers_) writing_ = std::unique_lock(*writers_);
    try {
        Query("BEGIN IMMEDIATE");
    } catch (...) {
        if (writing_.owns_lock()) writing_.unlock();
        throw;
    }
}

void SqliteConnection::Commit() {
    Query("COMMIT");
    if (writing_.owns_lock()) writing_.unlock();
}

void SqliteConnection::Rollback() {
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (writing_.owns_lock()) writing_.unlock();
}

} // namespace server
