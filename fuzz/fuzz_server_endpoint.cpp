// One endpoint of the game web service called without sockets on an in-memory database (FUZZ_ENDPOINT picks
// which). Beyond not crashing, every answer must keep the shape the game parses.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Service.h"
#include "Storage.h"
#include "TextRules.h"

namespace {

const std::string kBackup = R"({"format":"pendori-save"})";

struct Fixture {
    std::unique_ptr<server::Storage> storage;
    std::unique_ptr<server::Service> service;
    int calls = 0;

    void Reset() {
        service.reset();
        storage = server::Storage::Open("sqlite::memory:");
        server::ServiceSettings settings;
        settings.topPlayers = 20;
        settings.idLimit = 0; // one address and one clock instant for every run
        settings.addressLimit = 0;
        service = std::make_unique<server::Service>(*storage, settings, [] { return int64_t{1798000000}; });
        server::AddGameEndpoints(*service);
        storage->AddGift({"NOWRUZ", 50, 3, 0, std::nullopt}, 0);
        storage->PutBackup({"3f2b8c1e-9a4d-4e6f-8b2a-1c3d5e7f9a0b", "GD44X92ZD", "x", kBackup, 0}, "");
    }
    server::ServiceReply Post(const std::string& path, const std::string& body) {
        return service->Handle({"POST", "/pendori/" + path, "application/x-www-form-urlencoded", body, "127.0.0.1"});
    }
    server::ServiceReply Get(const std::string& path) {
        return service->Handle({"GET", "/pendori/" + path, "", "", "127.0.0.1"});
    }
};

[[maybe_unused]] bool IsDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

[[maybe_unused]] int Count(const std::string& s, char c) {
    int n = 0;
    for (char x : s) n += x == c;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture f;
    // A fresh database now and then, so the tables stay small over millions of runs.
    if (f.calls++ % 20000 == 0) f.Reset();
    std::string body(reinterpret_cast<const char*>(data), size);
#if FUZZ_ENDPOINT == 1
    auto reply = f.Post("SetUser2.php", body);
    if (reply.status == 200) {
        // "rank#name#stars": the name cannot hold "#", so exactly two separators and a rank of 1 or more.
        if (Count(reply.body, '#') != 2) std::abort();
        std::string rank = reply.body.substr(0, reply.body.find('#'));
        if (!IsDigits(rank) || rank == "0") std::abort();
    } else if (reply.status != 400 && reply.status != 429) {
        std::abort();
    }
#elif FUZZ_ENDPOINT == 2
    auto reply = f.Post("GiftCode.php", body);
    if (reply.status == 200 && reply.body != "null" && !IsDigits(reply.body)) std::abort();
    if (reply.status != 200 && reply.status != 400) std::abort();
#elif FUZZ_ENDPOINT == 3
    // Whatever a post stored, the table still splits into "name#stars" rows ending in ";".
    f.Post("SetUser2.php", body);
    auto reply = f.Get("GetUsers.php");
    if (reply.status != 200) std::abort();
    if (!reply.body.empty() && reply.body.back() != ';') std::abort();
    size_t start = 0;
    while (start < reply.body.size()) {
        size_t end = reply.body.find(';', start);
        std::string row = reply.body.substr(start, end - start);
        if (Count(row, '#') != 1 || !IsDigits(row.substr(row.find('#') + 1))) std::abort();
        start = end + 1;
    }
#elif FUZZ_ENDPOINT == 4
    // The published text comes back exactly; a body sent to the GET endpoint changes nothing.
    if (server::TextRules::IsBoundedText(body, server::TextRules::MaxVersionBytes)) f.storage->PublishVersion(body);
    auto reply = f.Get("GetGameVersion.php");
    auto stored = f.storage->PublishedVersion();
    if (stored ? (reply.status != 200 || reply.body != *stored) : reply.status != 404) std::abort();
    if (f.Post("GetGameVersion.php", body).status != 405) std::abort();
#elif FUZZ_ENDPOINT == 5
    // A restore answers the one stored backup, exactly "null", a refusal of the form or the limit; never more.
    auto reply = f.Post("Restore.php", body);
    if (reply.status == 200 && reply.body != "null" && reply.body != kBackup) std::abort();
    if (reply.status != 200 && reply.status != 400 && reply.status != 429) std::abort();
#endif
    return 0;
}
