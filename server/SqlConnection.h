#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace server {

using SqlValue = std::variant<std::monostate, int64_t, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;

// One connection to a database engine, reduced to what the storage needs: parameterised statements (values
// never enter the statement text), a script runner for migrations, and transactions. Statements are written
// with $1, $2 ... placeholders for every engine.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    virtual std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
    // Runs a script of several statements without parameters (schema migrations).
    virtual void Script(const std::string& sql) = 0;
    // Starts a transaction that will write; engines that lock late take the write lock here.
    virtual void BeginWrite() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;

    // What differs between engines in the statements the storage writes.
    virtual bool IsPostgres() const = 0;
};

} // namespace server
