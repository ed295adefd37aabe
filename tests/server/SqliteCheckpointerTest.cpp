#include "SqliteCheckpointer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "SqliteConnection.h"
#include "StorageError.h"
#include "TestDatabase.h"

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

// Under writes that never pause, with a reader always in the log, the log file must start over now and then
// instead of growing with every commit: each commit below adds at least one 4 KiB page to it.
TEST(SqliteCheckpointerTest, TheLogStartsOverUnderSteadyWrites) {
    TestDatabase db;
    if (db.IsPostgres()) GTEST_SKIP() << "SQLite's log only";
    std::string path = db.Url().substr(7);
    auto writers = std::make_shared<std::mutex>();
    server::SqliteConnection writer(path, false, writers);
    writer.Script("CREATE TABLE t (k INTEGER PRIMARY KEY, v BLOB NOT NULL)");
    writer.Query("INSERT INTO t (k, v) VALUES (1, zeroblob(3000))");
    server::SqliteCheckpointer checkpointer(path, writers, 20, 256);

    std::atomic<bool> writing{true};
    std::thread reader([&] {
        server::SqliteConnection r(path);
        while (writing) r.Query("SELECT length(v) FROM t WHERE k = 1");
    });
    int64_t commits = 0;
    auto start = Clock::now();
    // At least 2,000 commits over at least 1.2 s (some sixty rounds of the checkpointer, so a few rounds lost to a
    // busy machine do not matter), and never more than 400,000.
    while (commits < 400000 && (commits < 2000 || Clock::now() - start < std::chrono::milliseconds(1200))) {
        writer.BeginWrite();
        writer.Query("UPDATE t SET v = randomblob(3000) WHERE k = 1");
        writer.Commit();
        ++commits;
    }
    writing = false;
    reader.join();
    auto logBytes = std::filesystem::file_size(path + "-wal");
    EXPECT_LT(logBytes, static_cast<uintmax_t>(commits) * 4096 / 4)
        << commits << " commits left a log of " << logBytes << " bytes";
}

// A connection waits for another's lock about as long as it was told, then gives up with an error worth
// retrying; and it takes the lock soon after the other lets go.
TEST(SqliteCheckpointerTest, ABusyDatabaseIsWaitedForWithinTheTimeout) {
    TestDatabase db;
    if (db.IsPostgres()) GTEST_SKIP() << "SQLite's locks only";
    std::string path = db.Url().substr(7);
    server::SqliteConnection holder(path);
    holder.Script("CREATE TABLE t (k INTEGER PRIMARY KEY)");
    server::SqliteConnection waiter(path, false, nullptr, 300);

    holder.BeginWrite();
    auto start = Clock::now();
    bool retryable = false;
    try {
        waiter.BeginWrite();
        ADD_FAILURE() << "took a lock another connection holds";
    } catch (const server::StorageError& e) {
        retryable = e.Retryable();
    }
    auto waited = Clock::now() - start;
    EXPECT_TRUE(retryable);
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    EXPECT_LT(waited, std::chrono::seconds(5));

    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        holder.Commit();
    });
    server::SqliteConnection patient(path, false, nullptr, 5000);
    start = Clock::now();
    patient.BeginWrite();
    auto tookLock = Clock::now() - start;
    patient.Commit();
    release.join();
    EXPECT_LT(tookLock, std::chrono::seconds(2));
}
