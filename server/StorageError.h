#pragma once

#include <stdexcept>
#include <string>

namespace server {

// A database failure. `Retryable` marks the ones a transaction may simply run again (a serialisation failure,
// a deadlock, a database busy past its timeout), which the storage does a few times before giving up.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& what, bool retryable = false)
        : std::runtime_error(what), retryable_(retryable) {}
    bool Retryable() const { return retryable_; }

private:
    bool retryable_;
};

} // namespace server
