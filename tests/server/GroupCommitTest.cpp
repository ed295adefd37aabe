#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "GroupCommit.h"
#include "SqliteConnection.h"
#include "TestDatabase.h"

// Many writers sharing commits: each one's work is kept, undone or failed on its own, whatever else went into
// the same transaction, and each caller hears of its own failure only.
// Both ways of writing: on a connection of the shared commits' own, and on one borrowed from the pool.
class GroupCommitTest : public testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Writers, GroupCommitTest, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OwnWriter" : "PoolWriter"; });

TEST_P(GroupCommitTest, EachWriterIsKeptRefusedOrFailedAlone) {
    TestDatabase db;
    if (db.IsPostgres()) GTEST_SKIP() << "shared commits serve SQLite";
    std::string path = db.Url().substr(7);
    server::ConnectionPool::Factory open = [&] { return std::make_unique<server::SqliteConnection>(path); };
    server::ConnectionPool pool(open, 8);
    server::GroupCommit group(pool, GetParam() ? open : nullptr);
    // One writer alone: every transaction holds a single job. Sixteen: most hold several.
    for (int writerCount : {1, 16}) {
        SCOPED_TRACE(writerCount);
        pool.Acquire()->Script("DROP TABLE IF EXISTS t; CREATE TABLE t (n INTEGER PRIMARY KEY)");
        std::atomic<int> wrongErrors{0};
        std::vector<std::thread> writers;
        for (int w = 0; w < writerCount; ++w) {
            writers.emplace_back([&, w] {
                for (int k = 0; k < 30; ++k) {
                    int n = w * 100 + k;
                    bool threw = false;
                    try {
                        group.Run([n](server::SqlConnection& c) {
                            c.Query("INSERT INTO t (n) VALUES ($1)", {int64_t{n}});
                            if (n % 7 == 0) throw std::runtime_error("refused");
                            return n % 5 != 0;
                        });
                    } catch (const std::runtime_error&) {
                        threw = true;
                    }
                    if (threw != (n % 7 == 0)) ++wrongErrors;
                }
            });
        }
        for (auto& t : writers) t.join();
        EXPECT_EQ(wrongErrors, 0);
        std::set<int> kept, expected;
        for (auto& row : pool.Acquire()->Query("SELECT n FROM t")) kept.insert(std::stoi(*row[0]));
        for (int w = 0; w < writerCount; ++w) {
            for (int k = 0; k < 30; ++k) {
                int n = w * 100 + k;
                if (n % 7 != 0 && n % 5 != 0) expected.insert(n);
            }
        }
        EXPECT_EQ(kept, expected);
    }
}
