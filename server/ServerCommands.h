#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace server {

// The pendori-server command line: `serve` and the admin subcommands, which all work on the same database
// while the service runs.
class ServerCommands {
public:
    // Runs one command line (without the program name); answers the exit status.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // "YYYY-MM-DD" (the code lasts through that day, UTC) or "YYYY-MM-DDTHH:MM:SSZ" as the unix second from which
    // a code is refused.
    static std::optional<int64_t> ParseExpiry(const std::string& text);
    static std::string FormatTime(int64_t unixSeconds);
    // sqlite: under $XDG_DATA_HOME/pendori-server/ (or ~/.local/share/...), or $PENDORI_SERVER_DB when set.
    static std::string DefaultDatabase();
};

} // namespace server
