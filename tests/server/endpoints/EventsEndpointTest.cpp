/*
 * Checks that posted event batches are judged line by line, that a repeated batch is not counted
 * again, and that the level statistics reflect what was kept. Each test builds JSON lines, joins
 * them into the form field "events" and posts them; the reply counts the stored, duplicate and
 * refused ones. The statistics come from the server's command line, run on the same database, so
 * they show what was written and not merely what the reply claims.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Form.h"
#include "ServerCommands.h"
#include "ServiceFixture.h"
#include "endpoints/EventsEndpoint.h"

namespace {

// The number becomes the event's id, so different numbers give different events, and the same
// arguments give the identical event again.
std::string Progression(int n, const std::string& status, const std::string& level) {
    // Room for 32 hexadecimal digits and the terminating zero. The number is padded with zeros on
    // the left: 26 gives thirty zeros and then 1a.
    char id[33];
    std::snprintf(id, sizeof id, "%032x", n);
    return R"({"id":")" + std::string(id) + R"(","time":"2026-12-24T10:00:00Z","type":"progression","status":")" +
           status + R"(","progression":")" + level + R"("})";
}

// One event to a line, with a newline after the last as well. An empty list still sends the events
// field, only without text, which is a different request from a form that lacks the field.
std::string Batch(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return server::Form::Encode({{"events", text}});
}

class EventsEndpointTest : public ServiceFixture {
protected:
    // Runs the statistics command inside the test process on the fixture's database, with further
    // options appended. A non-zero result fails the test and shows what the command wrote to err.
    std::string Stats(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{"stats", "levels", "--db", db_.Url()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::ostringstream out, err;
        EXPECT_EQ(server::ServerCommands::Run(args, out, err), 0) << err.str();
        return out.str();
    }
};

TEST_F(EventsEndpointTest, ABatchIsKeptOnceAndTheLevelStatisticsCountIt) {
    // Seven progressions with ids 1 to 7 and one purchase with id 8. The purchase counts among the
    // 8 stored but adds no row to the level table.
    const std::vector<std::string> batch{
        Progression(1, "start", "Words 1"),
        Progression(2, "complete", "Words 1"),
        Progression(3, "start", "Words 2"),
        Progression(4, "fail", "Words 2"),
        Progression(5, "fail", "Words 2"),
        Progression(6, "start", "Proverbs 7"),
        Progression(7, "start", "Words 10"),
        R"({"id":"00000000000000000000000000000008","time":"2026-12-24T10:01:00Z","type":"business","currency":"USD",)"
        R"("amount":19000,"itemType":"GoldPacks","itemId":"CoinPack_2","cartType":"2, 1, 1"})",
    };
    auto reply = Call("POST", "/pendori/Events.php", Batch(batch));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "stored 8 duplicates 0 refused 0");
    // An answer that went missing makes the game send the same batch again: nothing is counted twice.
    reply = Call("POST", "/pendori/Events.php", Batch(batch));
    EXPECT_EQ(reply.body, "stored 0 duplicates 8 refused 0");

    // Levels are ordered as numbers, 2 before 10, where text order would put 10 first. A "fail"
    // event is counted under paidhints: Words 2 has one start and two fails, hence 1, 0 and 2.
    EXPECT_EQ(Stats(),
              "type\tlevel\tstarts\tcompletions\tpaidhints\n"
              "Words\t1\t1\t1\t0\n"
              "Words\t2\t1\t0\t2\n"
              "Words\t10\t1\t0\t0\n"
              "Proverbs\t7\t1\t0\t0\n");
    EXPECT_EQ(Stats({"--type", "Proverbs"}), "type\tlevel\tstarts\tcompletions\tpaidhints\nProverbs\t7\t1\t0\t0\n");
}

TEST_F(EventsEndpointTest, AnEventThatBreaksARuleIsRefusedAloneTheRestKept) {
    const char* bad[] = {
        "not json",
        "[1, 2]",
        R"({"id":"XYZ00000000000000000000000000000","time":"2026-12-24T10:00:00Z","type":"progression","status":"start","progression":"Words 1"})",
        R"({"id":"00000000000000000000000000000001","time":"yesterday","type":"progression","status":"start","progression":"Words 1"})",
        R"({"id":"00000000000000000000000000000001","time":"2026-12-24T10:00:00Z","type":"login"})",
        R"({"id":"00000000000000000000000000000001","time":"2026-12-24T10:00:00Z","type":"progression","status":"win","progression":"Words 1"})",
        R"({"id":"00000000000000000000000000000001","time":"2026-12-24T10:00:00Z","type":"progression","status":"start","progression":"Words 0"})",
        R"({"id":"00000000000000000000000000000001","time":"2026-12-24T10:00:00Z","type":"progression","status":"start","progression":"Words 01"})",
        R"({"id":"00000000000000000000000000000001","time":"2026-12-24T10:00:00Z","type":"progression","status":"start","progression":"Chess 3"})",
        R"({"id":"00000000000000000000000000000001","time":"2026-12-24T10:00:00Z","type":"business","currency":"USD","amount":-5,"itemType":"GoldPacks","itemId":"CoinPack_1","cartType":"1, 1, 1"})",
        R"({"id":"00000000000000000000000000000001","time":"2026-12-24T10:00:00Z","type":"business","amount":5,"itemType":"GoldPacks","itemId":"CoinPack_1","cartType":"1, 1, 1"})",
        R"({"id":"00000000000000000000000000000001","time":"2026-12-24T10:00:00Z","type":"business","currency":"USD","amount":5,"itemType":"GoldPacks","itemId":"a\u0007b","cartType":"1, 1, 1"})",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(server::EventsEndpoint::ParseEvent(line));
        // The good event is number 99 in every round, so it is stored in the first and a duplicate
        // in the others. That is why only the refused count is looked for in the reply, and why
        // the statistics after the loop show a single start.
        auto reply = Call("POST", "/pendori/Events.php", Batch({line, Progression(99, "start", "Words 3")}));
        EXPECT_EQ(reply.status, 200);
        EXPECT_NE(reply.body.find("refused 1"), std::string::npos) << reply.body;
    }
    EXPECT_EQ(Stats(), "type\tlevel\tstarts\tcompletions\tpaidhints\nWords\t3\t1\t0\t0\n");
}

TEST_F(EventsEndpointTest, ABatchMustHoldOneToTwentyFiveEventsByPost) {
    std::vector<std::string> many;
    for (int i = 0; i < 26; ++i) many.push_back(Progression(i + 1, "start", "Words 1"));
    EXPECT_EQ(Call("POST", "/pendori/Events.php", Batch(many)).status, 400);
    many.pop_back();
    // With the last event dropped the batch is exactly at the limit. All 25 come back as stored
    // and none as duplicates, so the refused batch of 26 left nothing behind.
    EXPECT_EQ(Call("POST", "/pendori/Events.php", Batch(many)).body, "stored 25 duplicates 0 refused 0");
    EXPECT_EQ(Call("POST", "/pendori/Events.php", Batch({})).status, 400);
    EXPECT_EQ(Call("POST", "/pendori/Events.php", server::Form::Encode({{"other", "x"}})).status, 400);
    EXPECT_EQ(Call("GET", "/pendori/Events.php").status, 405);
}

} // namespace
