#pragma once

#include <sqlite3.h>

#include <string>

namespace server {

// SQLite writes each page of a commit to the write-ahead log in two system calls, the frame's header and then the
// page, and a leaderboard post changes half a dozen pages: fourteen of the post's thirty-two system calls. This
// file system passes everything to the one beneath it, except that it gathers the log's frames in memory and
// writes them in one call once the commit's last frame is complete (or earlier, before anything else uses the
// log). That is before SQLite can make the commit visible to any other connection, and a failed write still fails
// the commit.
class SqliteLogVfs {
public:
    // Registers `name` over `base` (SQLite's default when null); connections choose it by name.
    SqliteLogVfs(std::string name, sqlite3_vfs* base = nullptr);
    // Connections opened with it must be closed first.
    ~SqliteLogVfs();
    SqliteLogVfs(const SqliteLogVfs&) = delete;
    SqliteLogVfs& operator=(const SqliteLogVfs&) = delete;

    const char* Name() const { return name_.c_str(); }

    // The server's own, over SQLite's default, registered on first use and kept for the process's life.
    static const SqliteLogVfs& Shared();

private:
    std::string name_;
    sqlite3_vfs* base_;
    sqlite3_vfs vfs_;
};

} // namespace server
