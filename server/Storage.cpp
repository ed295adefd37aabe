#include "Storage.h"

#include "PostgresConnection.h"
#include "SqlStorage.h"
#include "SqliteConnection.h"
#include "StorageError.h"

namespace server {

std::unique_ptr<Storage> Storage::Open(const std::string& url, int connections) {
    if (url.rfind("sqlite:", 0) == 0) {
        std::string path = url.substr(7);
        if (path.empty()) throw StorageError("the database address sqlite: needs a file path (sqlite:PATH)");
        return std::make_unique<SqlStorage>([path] { return std::make_unique<SqliteConnection>(path); }, connections);
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        return std::make_unique<SqlStorage>([url] { return std::make_unique<PostgresConnection>(url); }, connections);
    }
    throw StorageError("unknown database address \"" + url + "\": use sqlite:PATH or postgresql://...");
}

} // namespace server
