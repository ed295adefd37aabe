/*
 * Runs SQL over one libpq connection and turns failures into StorageErrors, whose second argument
 * tells the caller whether running the work again may succeed. Query and Script pass through
 * EnsureConnected first, which re-opens a lost connection; Commit and Rollback do not, since a new
 * session knows nothing of the old transaction. prepared_ belongs to one server session and has to
 * be emptied whenever that session is replaced.
 */
#include "PostgresConnection.h"

#include <libpq-fe.h>

#include <cstring>
#include <memory>

#include "StorageError.h"

namespace server {
namespace {

struct ResultDeleter {
    // Runs on every way out, also when a StorageError is thrown after the SQLSTATE was read from
    // the result.
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Serialisation failures and deadlocks end a transaction that would succeed when run again.
bool IsRetryableState(const char* state) {
    // A failure that libpq noticed itself, such as a broken connection, carries no SQLSTATE and
    // gives null here; Query and Script test the connection separately.
    return state && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0);
}

} // namespace

PostgresConnection::PostgresConnection(const std::string& url) {
    conn_ = PQconnectdb(url.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
        // The text belongs to the connection object, so it is copied before PQfinish frees it.
        std::string message = PQerrorMessage(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        while (!message.empty() && message.back() == '\n') message.pop_back();
        throw StorageError("cannot connect to PostgreSQL: " + message);
    }
    Script("SET client_min_messages = warning");
}

PostgresConnection::~PostgresConnection() { PQfinish(conn_); }

void PostgresConnection::EnsureConnected() {
    if (PQstatus(conn_) == CONNECTION_OK) return;
    PQreset(conn_);
    // Prepared statements end with their session; an old name kept here would make PQexecPrepared
    // fail on the new one.
    prepared_.clear();
    inTransaction_ = false;
    if (PQstatus(conn_) != CONNECTION_OK) {
        throw StorageError(std::string("lost the PostgreSQL connection: ") + PQerrorMessage(conn_), true);
    }
}

std::vector<SqlRow> PostgresConnection::Query(const std::string& sql, const std::vector<SqlValue>& params) {
    EnsureConnected();
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        // Names run s0, s1, s2 with the size of the map. A failed prepare adds no entry, so the
        // next one takes the same name.
        std::string name = "s" + std::to_string(prepared_.size());
        Result prepared(PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr));
        if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
            const char* state = PQresultErrorField(prepared.get(), PG_DIAG_SQLSTATE);
            throw StorageError("PostgreSQL: preparing " + sql + ": " + PQerrorMessage(conn_),
                               IsRetryableState(state) || PQstatus(conn_) != CONNECTION_OK);
        }
        found = prepared_.emplace(sql, name).first;
    }
    std::vector<std::string> texts(params.size());
    // Points into texts or params, neither of which changes size before the call. A slot left null
    // is sent as SQL NULL.
    std::vector<const char*> values(params.size(), nullptr);
    for (size_t i = 0; i < params.size(); ++i) {
        if (auto* n = std::get_if<int64_t>(&params[i])) {
            texts[i] = std::to_string(*n);
            values[i] = texts[i].c_str();
        } else if (auto* s = std::get_if<std::string>(&params[i])) {
            values[i] = s->c_str();
        }
    }
    Result result(PQexecPrepared(conn_, found->second.c_str(), static_cast<int>(params.size()), values.data(), nullptr,
                                 nullptr, 0));
    ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
        bool lost = PQstatus(conn_) != CONNECTION_OK;
        throw StorageError("PostgreSQL: " + std::string(PQresultErrorMessage(result.get())),
                           IsRetryableState(state) || lost);
    }
    std::vector<SqlRow> rows;
    int count = PQntuples(result.get());
    int columns = PQnfields(result.get());
    rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        SqlRow row(columns);
        for (int c = 0; c < columns; ++c) {
            // The field stays empty, which keeps NULL apart from an empty string.
            if (PQgetisnull(result.get(), r, c)) continue;
            row[c] = std::string(PQgetvalue(result.get(), r, c), PQgetlength(result.get(), r, c));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void PostgresConnection::Script(const std::string& sql) {
    EnsureConnected();
    // PQexec takes several statements in one string, which a prepared statement cannot; the
    // migration scripts need that.
    Result result(PQexec(conn_, sql.c_str()));
    ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
        throw StorageError("PostgreSQL: " + std::string(PQresultErrorMessage(result.get())),
                           IsRetryableState(state) || PQstatus(conn_) != CONNECTION_OK);
    }
}

void PostgresConnection::BeginWrite() {
    Script("BEGIN");
    inTransaction_ = true;
}

void PostgresConnection::Commit() {
    inTransaction_ = false;
    Result result(PQexec(conn_, "COMMIT"));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
        // A commit whose answer was lost may have happened: only a refusal the server reported is run again.
        throw StorageError("PostgreSQL: commit: " + std::string(PQresultErrorMessage(result.get())),
                           IsRetryableState(state));
    }
}

void PostgresConnection::Rollback() {
    inTransaction_ = false;
    // The server drops an open transaction itself when its connection ends.
    if (PQstatus(conn_) != CONNECTION_OK) return;
    Result result(PQexec(conn_, "ROLLBACK"));
}

} // namespace server
