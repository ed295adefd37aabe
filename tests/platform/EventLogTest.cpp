/*
 * Tests an event queue that writes each analytics event as a JSON line into numbered segment files
 * and uploads them in batches from Update. A reachability switch and a fake service decide what
 * happens to a batch: it stays queued, counts as sent or is skipped. Replacing log by a new
 * EventLog on the same engine plays a restart of the game, so whatever the new log knows must have
 * been stored outside the old one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/EventLog.h"
#include "platform/EventUpload.h"
#include "platform/Reachability.h"
#include "support/TestEngine.h"

namespace {

using platform::EventLog;
using platform::EventUpload;
using Status = platform::AnalyticsService::Status;

// A game service that answers each batch as the test says: it keeps what it stored, by event id, once.
struct FakeService : EventUpload {
    EventUpload::Outcome answer = EventUpload::Outcome::Stored;
    int batches = 0;
    std::vector<std::string> stored; // progression texts, in the order stored
    std::vector<std::string> ids;

    // Calls done before it returns, so the log has to cope with an answer that arrives inside its
    // own call to Send.
    void Send(const std::string& lines, std::function<void(Outcome)> done) override {
        ++batches;
        if (answer == Outcome::Stored) {
            std::istringstream in(lines);
            std::string line;
            while (std::getline(in, line)) {
                // Like the service, a line that is no event is refused on its own.
                auto event = nlohmann::json::parse(line, nullptr, false);
                if (event.is_discarded()) continue;
                std::string id = event.at("id");
                // An event that arrives twice is dropped by its id and leaves no trace in stored.
                // A test that must rule out a repeated upload therefore has to look at batches.
                if (std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
                ids.push_back(id);
                // Business events have no progression, so their itemId stands in for it.
                stored.push_back(event.value("progression", event.value("itemId", "")));
            }
        }
        done(answer);
    }
};

// The log is declared last because Log() runs during construction and uses the engine, network and
// service above it. It is also destroyed first, while they still exist.
struct EventLogTest : ::testing::Test {
    std::unique_ptr<testing_support::TestEngine> t = std::make_unique<testing_support::TestEngine>();
    platform::Reachability network{true};
    FakeService service;
    std::unique_ptr<EventLog> log = Log();

    // In "log = Log()" the new log is built and initialised before the old one is destroyed. It
    // therefore sees only what was already on disk, as after a crash, and nothing that a
    // destructor might still write.
    std::unique_ptr<EventLog> Log() {
        t->engine.GetServices().Provide<platform::Reachability>(&network);
        auto l = std::make_unique<EventLog>(t->engine, &service);
        l->Initialise();
        return l;
    }
    void Levels(int from, int to) {
        for (int i = from; i <= to; ++i) log->ProgressionEvent(Status::Start, "Words " + std::to_string(i));
    }
    // Frames of the game, each giving the log its turn, over seconds.
    void Run(double seconds) {
        // Run(2) gives 120 frames of 1/60 s, each followed by one Update.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            t->engine.Frame(1.0 / 60);
            log->Update();
        }
    }
    std::vector<std::filesystem::path> Segments() {
        std::vector<std::filesystem::path> files;
        for (auto& e : std::filesystem::directory_iterator(log->Dir()))
            if (e.path().extension() == ".jsonl") files.push_back(e.path());
        // A directory iterator gives files in no fixed order, so they are sorted by name.
        std::sort(files.begin(), files.end());
        return files;
    }
    static std::vector<std::string> Lines(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static std::vector<std::string> Expected(int from, int to) {
        std::vector<std::string> v;
        for (int i = from; i <= to; ++i) v.push_back("Words " + std::to_string(i));
        return v;
    }
};

TEST_F(EventLogTest, EachEventIsOneJsonLineOnDiskTheMomentItIsReported) {
    network.SetReachable(false);
    log->ProgressionEvent(Status::Complete, "Proverbs 7");
    log->BusinessEvent("USD", 19000, "GoldPacks", "CoinPack_2", "40, 3, 1");
    auto lines = Lines(log->Dir() / EventLog::SegmentName(1));
    ASSERT_EQ(lines.size(), 2u);
    auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["type"], "progression");
    EXPECT_EQ(first["status"], "complete");
    EXPECT_EQ(first["progression"], "Proverbs 7");
    EXPECT_EQ(first["time"], "2026-03-20T06:30:00Z") << "UTC of the device's 10:00 at +03:30";
    EXPECT_EQ(first["id"].get<std::string>().size(), 32u);
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["currency"], "USD");
    EXPECT_EQ(second["amount"], 19000);
    EXPECT_EQ(second["itemType"], "GoldPacks");
    EXPECT_EQ(second["itemId"], "CoinPack_2");
    EXPECT_EQ(second["cartType"], "40, 3, 1");
    EXPECT_NE(first["id"], second["id"]);
    EXPECT_EQ(log->Queued(), 2);
}

TEST_F(EventLogTest, EventsQueuedWhileOfflineAreSentOnceInBatchesWhenBack) {
    network.SetReachable(false);
    Levels(1, 45);
    Run(2);
    EXPECT_EQ(service.batches, 0) << "nothing is tried without a network";
    EXPECT_EQ(log->Queued(), 45);

    network.SetReachable(true);
    Run(1);
    EXPECT_EQ(service.stored, Expected(1, 45));
    // 45 events make batches of 20, 20 and 5.
    EXPECT_EQ(service.batches, 3) << "batches of at most 20";
    EXPECT_EQ(log->Queued(), 0);
    EXPECT_EQ(log->Sent(), 45);

    // A new run of the game sends nothing again.
    log = Log();
    Run(1);
    // The batch count is the real check here, since the fake service would silently drop events it
    // already has.
    EXPECT_EQ(service.batches, 3);
    EXPECT_EQ(log->Queued(), 0);
}

TEST_F(EventLogTest, AServiceThatFailsKeepsTheEventsAndTheyGoLater) {
    service.answer = EventUpload::Outcome::Failed;
    Levels(1, 3);
    Run(1);
    // Run(1) calls Update 60 times, yet only the first try reaches the service; the pause covers
    // the rest of that second.
    EXPECT_EQ(service.batches, 1) << "one try, then a pause";
    EXPECT_EQ(log->Queued(), 3);
    // Even a run that ends while the service is down loses nothing.
    log = Log();
    EXPECT_EQ(log->Queued(), 3);
    service.answer = EventUpload::Outcome::Stored;
    Run(1);
    EXPECT_EQ(service.stored, Expected(1, 3));

    // A batch the service calls malformed is skipped, so later events still go.
    service.answer = EventUpload::Outcome::Refused;
    Levels(4, 4);
    // "Words 4" must be sent, and refused, in this run. Still queued later, it could share a batch
    // with "Words 5" and the two outcomes could not be told apart.
    Run(1);
    service.answer = EventUpload::Outcome::Stored;
    Levels(5, 5);
    Run(1);
    EXPECT_EQ(service.stored, (std::vector<std::string>{"Words 1", "Words 2", "Words 3", "Words 5"}));
}

TEST_F(EventLogTest, FilesRollOverAtTheSizeLimitAndSentOnesAreRemoved) {
    // The log already exists when the limit is set, so it must take up the new value while
    // running.
    t->engine.GetSettings().Set("AnalyticsFileLimit", "1000");
    network.SetReachable(false);
    Levels(1, 30);
    auto segments = Segments();
    ASSERT_GE(segments.size(), 4u);
    std::size_t total = 0;
    for (const auto& s : segments) {
        // The 200 bytes above the limit leave room for the line that fills a file up.
        EXPECT_LT(std::filesystem::file_size(s), 1200u) << s;
        total += Lines(s).size();
    }
    EXPECT_EQ(total, 30u);
    // A restart keeps writing where the last file left off, and reads every file's events as queued.
    log = Log();
    EXPECT_EQ(log->Queued(), 30);
    Levels(31, 31);
    network.SetReachable(true);
    Run(2);
    EXPECT_EQ(service.stored, Expected(1, 31));
    // One file may remain, as the segment still being written to.
    EXPECT_LE(Segments().size(), 1u) << "files whose events were all stored are gone";
}

TEST_F(EventLogTest, ALineCutOffByACrashIsClosedAndEventsAfterItStillGo) {
    network.SetReachable(false);
    Levels(1, 2);
    // The fragment has no line end. If the new log simply appended to it, "Words 3" would join the
    // broken line and be lost with it, so the log must end the line first.
    std::ofstream(log->Dir() / EventLog::SegmentName(1), std::ios::app) << "{\"type\":\"progre";
    log = Log();
    Levels(3, 3);
    network.SetReachable(true);
    // The cut line is no event: the service keeps the three whole ones.
    Run(1);
    EXPECT_EQ(service.stored, Expected(1, 3));
}

} // namespace
