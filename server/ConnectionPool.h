#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "SqlConnection.h"

namespace server {

// Lends database connections to the server's worker threads, one at a time each, opening them on first need up
// to a fixed number; a thread waits when all are out.
class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<SqlConnection>()>;

    // A connection on loan; it goes back to the pool when the lease ends.
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
            : pool_(&pool), connection_(std::move(connection)) {}
        Lease(Lease&& other) noexcept = default;
        ~Lease() {
            if (connection_) pool_->Return(std::move(connection_));
        }
        SqlConnection& operator*() { return *connection_; }
        SqlConnection* operator->() { return connection_.get(); }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<SqlConnection> connection_;
    };

    ConnectionPool(Factory factory, int size);
    Lease Acquire();

private:
    void Return(std::unique_ptr<SqlConnection> connection);

    Factory factory_;
    int size_;
    int opened_ = 0;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
    std::mutex mutex_;
    std::condition_variable returned_;
};

} // namespace server
