#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

#include "ConnectionPool.h"

namespace server {

// Lets the concurrent writers of an SQLite database share one transaction. SQLite has a single writer, so
// writes queue anyway; here the first writer in the queue runs everyone's work then waiting, each in a
// savepoint of its own, and commits once for all of them. Each caller returns only after the commit that holds
// its work, so an answered write is a committed write.
class GroupCommit {
public:
    // Does its writes on the connection and answers whether to keep them.
    using Work = std::function<bool(SqlConnection&)>;

    // With `writer`, the batches are written on one connection of their own, opened by it, whose page cache stays
    // warm: a connection of the pool finds its cache out of date after any other connection's write and reads
    // the pages again. Without it (a database that allows a single connection) they borrow one from `pool`.
    explicit GroupCommit(ConnectionPool& pool, ConnectionPool::Factory writer = nullptr, size_t maxBatch = 64)
        : pool_(pool), writerFactory_(std::move(writer)), maxBatch_(maxBatch) {}

    // Runs `work` in a shared transaction; rethrows what it threw, or the failure of the commit.
    void Run(const Work& work);

private:
    struct Job {
        const Work* work;
        bool finished = false;
        std::exception_ptr error;
    };

    void RunBatch(const std::vector<Job*>& batch);

    ConnectionPool& pool_;
    ConnectionPool::Factory writerFactory_;
    std::unique_ptr<SqlConnection> writer_; // used by the leader only
    size_t maxBatch_;
    std::mutex mutex_;
    std::condition_variable finished_;
    std::deque<Job*> queue_;
    bool leading_ = false;
};

} // namespace server
