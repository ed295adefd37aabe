#pragma once

#include <string>
#include <unordered_map>

#include "SqlConnection.h"

struct pg_conn;

namespace server {

// A connection to PostgreSQL through libpq. Statements are prepared once per connection and sent with their
// values apart from the text; a connection the server lost is re-opened before its next statement.
class PostgresConnection : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& url);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& params = {}) override;
    void Script(const std::string& sql) override;
    void BeginWrite() override;
    void Commit() override;
    void Rollback() override;
    bool IsPostgres() const override { return true; }

private:
    void EnsureConnected();

    pg_conn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_; // statement text -> prepared name
    bool inTransaction_ = false;
};

} // namespace server
