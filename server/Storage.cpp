#include "Storage.h"

#include "PostgresConnection.h"
#include "SqlStorage.h"
#include "SqliteCheckpointer.h"
#include "SqliteConnection.h"
#include "StorageError.h"

namespace server {

std::unique_ptr<Storage> Storage::Open(const std::string& url, int connections) {
    if (url.rfind("sqlite:", 0) == 0) {
        std::string path = url.substr(7);
        // "?sync=full" syncs every commit to the disk, so a commit survives a power cut too; by default a commit
        // survives any crash of the process (kill -9 included) and costs no disk flush.
        bool durable = false;
        if (size_t q = path.rfind('?'); q != std::string::npos) {
            std::string option = path.substr(q + 1);
            if (option != "sync=full" && option != "sync=normal") {
                throw StorageError("unknown SQLite option \"" + option + "\": use ?sync=full or ?sync=normal");
            }
            durable = option == "sync=full";
            path.resize(q);
        }
        if (path.empty()) throw StorageError("the database address sqlite: needs a file path (sqlite:PATH)");
        // A database in memory lives as long as its one connection (fuzzers and quick trials).
        if (path == ":memory:") connections = 1;
        auto writers = std::make_shared<std::mutex>();
        // The log is moved into the file by a thread of the storage (the connections never do it themselves).
        std::shared_ptr<void> checkpointer;
        if (path != ":memory:") checkpointer = std::make_shared<SqliteCheckpointer>(path, writers);
        return std::make_unique<SqlStorage>(
            [path, durable, writers] { return std::make_unique<SqliteConnection>(path, durable, writers); },
            connections, checkpointer, true);
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        return std::make_unique<SqlStorage>([url] { return std::make_unique<PostgresConnection>(url); }, connections);
    }
    throw StorageError("unknown database address \"" + url + "\": use sqlite:PATH or postgresql://...");
}

} // namespace server
