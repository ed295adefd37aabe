#pragma once

#include <string>
#include <vector>

namespace server {

class SqlConnection;

// The schema as a numbered list of steps. A database remembers the last step it took (table schema_version), and
// opening it takes the steps it lacks, in one transaction, so a new table is one more entry at the end.
class Migrations {
public:
    struct Step {
        int version;
        std::string sqlite;
        std::string postgres; // empty: the same script as for SQLite
    };

    static const std::vector<Step>& All();
    static int Latest() { return All().back().version; }

    // Brings the database up to the latest version and answers it; refuses a database newer than this program.
    static int Apply(SqlConnection& connection);
};

} // namespace server
