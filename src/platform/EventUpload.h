#pragma once
#include <functional>
#include <string>

namespace platform {

// Carries one batch of analytics events to the game service. Small on purpose, so the application can put
// whichever web client it has behind it; the answer comes back on the main thread, in the frame loop.
class EventUpload {
public:
    // Stored: the service keeps every event of the batch (those it had already included). Refused: it never
    // will (it calls the batch malformed), so the batch is skipped rather than holding back every later event.
    // Failed: no answer, or a passing refusal; the same batch goes again later.
    enum class Outcome { Stored, Refused, Failed };

    virtual ~EventUpload();

    // lines: the events, one JSON object a line.
    virtual void Send(const std::string& lines, std::function<void(Outcome)> done) = 0;
    // A turn of the frame loop, for a client that finishes its requests there.
    virtual void Update() {}
};

} // namespace platform
