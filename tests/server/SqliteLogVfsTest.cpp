#include "SqliteLogVfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace {

// Counts, and on demand fails, the writes of SQLite's Unix file system, through the system call it lets a program
// replace.
struct Writes {
    static inline int calls = 0;
    static inline bool failing = false;
    static inline sqlite3_syscall_ptr real = nullptr;

    static ssize_t Pwrite(int fd, const void* data, size_t n, off_t at) {
        ++calls;
        if (failing) {
            errno = ENOSPC;
            return -1;
        }
        return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(real)(fd, data, n, at);
    }
};

class SqliteLogVfsTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/pendori-log-vfs-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        path_ = (dir_ / "t.db").string();
        unix_ = sqlite3_vfs_find(nullptr);
        Writes::real = unix_->xGetSystemCall(unix_, "pwrite64");
        ASSERT_NE(Writes::real, nullptr);
        unix_->xSetSystemCall(unix_, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&Writes::Pwrite));
    }
    void TearDown() override {
        for (sqlite3* db : open_) sqlite3_close(db);
        Writes::failing = false;
        unix_->xSetSystemCall(unix_, "pwrite64", nullptr); // back to the real one
        std::filesystem::remove_all(dir_);
    }

    // A connection through the file system under test, in WAL mode, that never copies the log itself.
    sqlite3* Open() {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs_.Name()),
                  SQLITE_OK);
        open_.push_back(db);
        Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0");
        return db;
    }
    static int Exec(sqlite3* db, const std::string& sql) {
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    static std::string One(sqlite3* db, const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string value = "(error)";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        return value;
    }

    std::filesystem::path dir_;
    std::string path_;
    sqlite3_vfs* unix_ = nullptr;
    std::vector<sqlite3*> open_;
    server::SqliteLogVfs vfs_{"pendori-log-test"};
};

// Each commit below changes six pages (two tables and their indexes, a row each at both ends): twelve writes
// without gathering. Another connection sees every commit the moment it returns, with the log flushed to the disk
// at every commit (`?sync=full`) as without.
TEST_F(SqliteLogVfsTest, ACommitReachesTheLogInOneWriteAndIsSeenAtOnce) {
    sqlite3* writer = Open();
    sqlite3* reader = Open();
    ASSERT_EQ(Exec(writer,
                   "CREATE TABLE a (n INTEGER PRIMARY KEY, v TEXT); CREATE INDEX a_v ON a (v);"
                   "CREATE TABLE b (n INTEGER PRIMARY KEY, v TEXT); CREATE INDEX b_v ON b (v);"),
              SQLITE_OK);
    for (int n = 1; n <= 30; ++n) {
        if (n == 21) {
            ASSERT_EQ(Exec(writer, "PRAGMA synchronous=FULL"), SQLITE_OK);
        }
        std::string v = "'" + std::string(100, static_cast<char>('a' + n % 26)) + std::to_string(n) + "'";
        std::string rows = "(" + std::to_string(n) + ", " + v + ")";
        ASSERT_EQ(Exec(writer, "BEGIN; INSERT INTO a VALUES " + rows + "; INSERT INTO b VALUES " + rows), SQLITE_OK);
        Writes::calls = 0;
        ASSERT_EQ(Exec(writer, "COMMIT"), SQLITE_OK);
        EXPECT_EQ(Writes::calls, 1) << "commit " << n;
        EXPECT_EQ(One(reader, "SELECT COUNT(*) || ',' || MAX(v) FROM a"),
                  One(writer, "SELECT COUNT(*) || ',' || MAX(v) FROM a"));
        EXPECT_EQ(One(reader, "SELECT COUNT(*) FROM b"), std::to_string(n));
    }
}

// Several megabytes in one transaction, with a page cache so small that SQLite writes pages into the log before
// the commit and reads them back from it: more than one write may take (SQLite's own limit is 128 KiB), and every
// byte must come back.
TEST_F(SqliteLogVfsTest, ALargeTransactionSpillsAndReadsBackWhole) {
    sqlite3* writer = Open();
    sqlite3* reader = Open();
    ASSERT_EQ(Exec(writer, "PRAGMA cache_size=20; CREATE TABLE t (n INTEGER PRIMARY KEY, v TEXT)"), SQLITE_OK);
    ASSERT_EQ(Exec(writer,
                   "BEGIN; WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 20000) "
                   "INSERT INTO t SELECT i, printf('%0200d', i) FROM k;"
                   "UPDATE t SET v = v || 'x' WHERE n % 3 = 0; COMMIT"),
              SQLITE_OK);
    EXPECT_EQ(One(reader, "SELECT COUNT(*) || ',' || SUM(LENGTH(v)) || ',' || SUM(n) FROM t"),
              "20000,4006666,200010000");
    EXPECT_EQ(One(reader, "PRAGMA integrity_check"), "ok");
}

// A commit whose log write fails reports the failure, and neither that connection nor any other sees its rows;
// what was committed before stays, the next commit works, and the file opens clean afterwards.
TEST_F(SqliteLogVfsTest, AFailedLogWriteFailsTheCommitAndKeepsWhatWasCommitted) {
    sqlite3* writer = Open();
    sqlite3* reader = Open();
    ASSERT_EQ(Exec(writer, "CREATE TABLE t (n INTEGER PRIMARY KEY, v TEXT); INSERT INTO t VALUES (1, 'one')"),
              SQLITE_OK);
    ASSERT_EQ(Exec(writer, "BEGIN; INSERT INTO t VALUES (2, 'two')"), SQLITE_OK);
    Writes::failing = true;
    EXPECT_NE(Exec(writer, "COMMIT"), SQLITE_OK);
    Writes::failing = false;
    Exec(writer, "ROLLBACK");
    EXPECT_EQ(One(writer, "SELECT group_concat(v) FROM t"), "one");
    EXPECT_EQ(One(reader, "SELECT group_concat(v) FROM t"), "one");
    ASSERT_EQ(Exec(writer, "INSERT INTO t VALUES (3, 'three')"), SQLITE_OK);
    EXPECT_EQ(One(reader, "SELECT group_concat(v) FROM t"), "one,three");
    for (sqlite3* db : open_) sqlite3_close(db);
    open_.clear();
    sqlite3* reopened = Open();
    EXPECT_EQ(One(reopened, "SELECT group_concat(v) FROM t"), "one,three");
    EXPECT_EQ(One(reopened, "PRAGMA integrity_check"), "ok");
}

} // namespace
