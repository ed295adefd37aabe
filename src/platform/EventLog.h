#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/AnalyticsService.h"

namespace engine {
class Engine;
}

namespace platform {

class EventUpload;

// The desktop's analytics: every event is written at once as one JSON line under <data dir>/analytics, in
// numbered files that roll over at a size limit, and sent from there in batches to the game service whenever
// it is reachable. A file position, kept apart and replaced atomically, marks what the service has stored,
// so nothing is lost while the service is down and nothing is dropped when an answer goes missing (each event
// carries an id the service uses to store it once).
class EventLog : public AnalyticsService {
public:
    static constexpr const char* DirName = "analytics";

    // upload may be null: events then wait in the files until a build that can send them.
    EventLog(engine::Engine& engine, EventUpload* upload);

    void Initialise() override;
    void ProgressionEvent(Status status, const std::string& progression) override;
    void BusinessEvent(const std::string& currency, int amount, const std::string& itemType, const std::string& itemId,
                       const std::string& cartType) override;
    void Update() override;

    // Events written and not yet stored by the service.
    int64_t Queued() const { return queued_; }
    // Events the service stored during this run.
    int64_t Sent() const { return sent_; }
    bool Sending() const { return sending_; }
    const std::filesystem::path& Dir() const { return dir_; }

    static std::string SegmentName(int64_t number);

private:
    void Write(nlohmann::json event);
    void Delivered(int64_t segment, uintmax_t endOffset, int64_t count, bool stored);
    void SaveCursor() const;
    void LoadCursor();
    int64_t CountQueued() const;
    // The numbers of the oldest and the newest event file there; 0 for none.
    std::pair<int64_t, int64_t> SegmentRange() const;
    std::filesystem::path Segment(int64_t number) const { return dir_ / SegmentName(number); }

    engine::Engine& engine_;
    EventUpload* upload_;
    std::filesystem::path dir_;
    bool initialised_ = false;
    int64_t writeSegment_ = 1;
    int64_t cursorSegment_ = 1;
    uintmax_t cursorOffset_ = 0;
    int64_t queued_ = 0;
    int64_t sent_ = 0;
    bool sending_ = false;
    double nextTry_ = 0;
    double backoff_ = 0;
};

} // namespace platform
