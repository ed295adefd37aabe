#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The single place every subsystem reports to, so a test or the driver can read what was logged.
class Log {
public:
    using Sink = std::function<void(const std::string&)>;

    Log();
    // Writes one line (newlines inside the message are flattened so one event stays one line).
    void Line(const std::string& message);
    void SetSink(Sink sink);
    const std::vector<std::string>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

private:
    Sink sink_;
    std::vector<std::string> lines_;
};

} // namespace engine
