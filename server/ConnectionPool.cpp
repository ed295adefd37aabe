/*
 * Connections move between the idle_ stack and the leases. opened_ counts those idle, lent or just
 * being opened, and never passes size_.
 */
#include "ConnectionPool.h"

namespace server {

ConnectionPool::ConnectionPool(Factory factory, int size) : factory_(std::move(factory)), size_(size < 1 ? 1 : size) {}

ConnectionPool::Lease ConnectionPool::Acquire() {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [&] { return !idle_.empty() || opened_ < size_; });
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    ++opened_;
    // The place is already counted, so the factory can run without holding up other threads. If it
    // throws, the place is given back and one waiter woken.
    lock.unlock();
    try {
        return Lease(*this, factory_());
    } catch (...) {
        lock.lock();
        --opened_;
        returned_.notify_one();
        throw;
    }
}

void ConnectionPool::Return(std::unique_ptr<SqlConnection> connection) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
    returned_.notify_one();
}

} // namespace server
