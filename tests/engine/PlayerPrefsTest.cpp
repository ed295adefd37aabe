/*
 * Checks the key-value store from plain reads and writes to damaged files and failing disks.
 * Values change in memory at once; Save writes the whole store and throws on failure, while
 * RequestSave records the failure and leaves the save pending. Between BeginBatch and the
 * outermost EndBatch requests gather into one write, and EndBatch takes the current time in
 * seconds to space out retries. Loading removes stale temporary files, and a damaged file is
 * renamed aside, with recovery from the last-good copy if there is one.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "support/TestEngine.h"

using engine::Log;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps every byte, so a damaged file can be compared exactly.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> FileNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // Directory iteration has no set order, so the names are sorted before tests compare them.
    std::sort(names.begin(), names.end());
    return names;
}

// Builds the time part of a set-aside file's name in local time, so a test can occupy such names
// in advance.
std::string Stamp(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    // Without a sink nothing is printed, but the lines are still kept for the tests to read.
    void SetUp() override { log.SetSink(nullptr); }

    fs::path File() const { return dir.Path() / "prefs.json"; }

    testing_support::TempDir dir;
    Log log;
};

} // namespace

TEST_F(PlayerPrefsTest, MissingFileIsAnEmptyStoreInANewDirectory) {
    const fs::path file = dir.Path() / "a" / "b" / "prefs.json";
    // Opening creates the missing directories but no file; the file first appears with a save.
    PlayerPrefs prefs(file, log);
    EXPECT_TRUE(fs::is_directory(file.parent_path()));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(prefs.Size(), 0u);
    EXPECT_FALSE(prefs.HasKey("Coin"));
    EXPECT_EQ(prefs.GetString("Coin"), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerPrefsTest, KeepsOneValuePerNameUntilDeleted) {
    PlayerPrefs prefs(File(), log);
    prefs.SetString("Coin", "200");
    // An empty value counts as present. GetString returns "" for a missing name as well, so only
    // HasKey tells the two apart.
    prefs.SetString("Sound", "");
    prefs.SetString("Coin", "195");
    EXPECT_EQ(prefs.Size(), 2u);
    EXPECT_EQ(prefs.GetString("Coin"), "195");
    EXPECT_TRUE(prefs.HasKey("Sound"));
    EXPECT_EQ(prefs.GetString("Sound"), "");

    prefs.DeleteKey("Coin");
    prefs.DeleteKey("NeverWritten");
    EXPECT_FALSE(prefs.HasKey("Coin"));
    EXPECT_EQ(prefs.GetString("Coin"), "");
    EXPECT_EQ(prefs.Size(), 1u);
}

TEST_F(PlayerPrefsTest, SavedStoreReadsBackExactlyAndIsAJsonObjectOfTexts) {
    // Names and values are free text, so the set includes an empty name, quotes, control
    // characters and a long value.
    const std::map<std::string, std::string> entries{
        {"LevelShuffleKey", "3,1,2"},
        {"UserName", "کاربر1a2b3c"},
        {"", "a value under the empty name"},
        {"quotes \" and \\ backslash", "line\nbreak\ttab\x01control"},
        {"ZDwETUUwL8TsXaSedsoymA==", "Dc6WkvdvTJg="},
        {"long", std::string(100000, 'x')},
    };
    {
        // The first store is gone before the second opens, so the file is all that connects them.
        PlayerPrefs prefs(File(), log);
        for (const auto& [k, v] : entries) prefs.SetString(k, v);
        prefs.Save();
    }
    PlayerPrefs reloaded(File(), log);
    EXPECT_EQ(reloaded.Size(), entries.size());
    for (const auto& [k, v] : entries) EXPECT_EQ(reloaded.GetString(k), v) << k;

    const auto doc = nlohmann::json::parse(ReadBytes(File()));
    // Converting to a map of strings throws if a value is anything but text.
    EXPECT_EQ(doc.get<decltype(entries)>(), entries);
    // Persian stays readable UTF-8 rather than \u escapes.
    EXPECT_NE(ReadBytes(File()).find("کاربر"), std::string::npos);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerPrefsTest, SaveReplacesTheFileAndLeavesNoTemporaryFiles) {
    PlayerPrefs prefs(File(), log);
    prefs.SetString("Coin", "200");
    prefs.SetString("Haptic", "1");
    prefs.Save();
    // The deleted name must vanish from disk too, which shows that a save replaces the old
    // contents and does not merge with them.
    prefs.DeleteKey("Haptic");
    prefs.SetString("Coin", "205");
    prefs.Save();

    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"prefs.json"});
    PlayerPrefs reloaded(File(), log);
    EXPECT_EQ(reloaded.Size(), 1u);
    EXPECT_EQ(reloaded.GetString("Coin"), "205");
}

TEST_F(PlayerPrefsTest, DamagedFileIsSetAsideWithOneLogLineAndTheStoreStartsEmpty) {
    // Covers broken syntax, a root that is not an object, values that are not text, bytes that are
    // not UTF-8 and numbers out of range. One bad value condemns the whole file: with "Sound":
    // null, the good "Coin" beside it is not loaded either.
    const std::vector<std::string> damaged{
        "",
        "{",
        "not json",
        "[]",
        "\"text\"",
        "42",
        "null",
        R"({"Coin": 200})",
        R"({"Coin": "200", "Sound": null})",
        R"({"Coin": {"value": "200"}})",
        R"({"Coin": ["200"]})",
        "{\"Coin\": \"\xff\xfe\"}", // not UTF-8
        R"({"Coin": "200"} {"Sound": "1"})",
        "[9999999999999999999999999999E9999999999]", // a number past a double throws out of the parser's range
        R"({"Coin": 1e400})",
    };
    const std::regex setAside(R"(prefs\.json\.corrupt-\d{8}-\d{6}(-\d+)?)");
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(bytes);
        // Each case gets its own directory, so the one name found there can only come from this
        // damage.
        testing_support::TempDir here;
        const fs::path file = here.Path() / "prefs.json";
        WriteBytes(file, bytes);
        Log quiet;
        quiet.SetSink(nullptr);

        PlayerPrefs prefs(file, quiet);
        EXPECT_EQ(prefs.Size(), 0u);
        ASSERT_EQ(quiet.Lines().size(), 1u);
        EXPECT_NE(quiet.Lines()[0].find(file.string()), std::string::npos) << quiet.Lines()[0];

        const auto names = FileNames(here.Path());
        // A single name means the file was renamed, not copied, leaving nothing under the original
        // name.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(std::regex_match(names[0], setAside)) << names[0];
        const fs::path aside = here.Path() / names[0];
        EXPECT_EQ(ReadBytes(aside), bytes);

        // The next save writes a fresh store beside it and leaves the damaged file alone.
        prefs.SetString("Coin", "200");
        prefs.Save();
        EXPECT_EQ(ReadBytes(aside), bytes);
        EXPECT_EQ(PlayerPrefs(file, quiet).GetString("Coin"), "200");
        // Still one line: reading back the fresh store reports no new damage.
        EXPECT_EQ(quiet.Lines().size(), 1u);
    }
}

TEST_F(PlayerPrefsTest, SettingAsideNeverOverwritesAnEarlierDamagedFile) {
    // Occupy the plain name of every second this test could run in, so the new one must take a counter.
    const std::time_t now = std::time(nullptr);
    std::map<fs::path, std::string> earlier;
    // Thirteen names, from two seconds ago to ten ahead, cover a clock that ticks over while the
    // test runs.
    for (std::time_t t = now - 2; t <= now + 10; ++t) {
        const fs::path path = dir.Path() / ("prefs.json.corrupt-" + Stamp(t));
        earlier[path] = "earlier damage " + std::to_string(t);
        WriteBytes(path, earlier[path]);
    }
    WriteBytes(File(), "{ damaged");
    PlayerPrefs prefs(File(), log);

    for (const auto& [path, bytes] : earlier) EXPECT_EQ(ReadBytes(path), bytes) << path;
    const std::regex withCounter(R"(prefs\.json\.corrupt-\d{8}-\d{6}-\d+)");
    std::vector<std::string> counted;
    for (const auto& name : FileNames(dir.Path())) {
        if (std::regex_match(name, withCounter)) counted.push_back(name);
    }
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(ReadBytes(dir.Path() / counted[0]), "{ damaged");
    // With every plain name taken, the damaged file must still have been moved away under a
    // counted name.
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PlayerPrefsTest, PathThatIsNotAFileIsAnErrorNotDamage) {
    // A directory stands where the file belongs. It must raise an error and stay in place, since
    // setting it aside would move something that is no damaged store.
    fs::create_directories(File());
    EXPECT_THROW(PlayerPrefs(File(), log), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(File()));
}

TEST_F(PlayerPrefsTest, FailedSaveThrowsNamingTheFileAndKeepsTheStore) {
    const fs::path sub = dir.Path() / "sub";
    const fs::path file = sub / "prefs.json";
    PlayerPrefs prefs(file, log);
    prefs.SetString("Coin", "200");
    // Where the directory was, a plain file now stands: nothing can be written inside it.
    fs::remove_all(sub);
    WriteBytes(sub, "in the way");

    try {
        prefs.Save();
        FAIL() << "save into a plain file succeeded";
    } catch (const std::runtime_error& e) {
        // The full path in the message tells the user which file could not be written.
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(prefs.GetString("Coin"), "200");
    EXPECT_EQ(ReadBytes(sub), "in the way");
}

TEST_F(PlayerPrefsTest, TextThatIsNotUtf8IsRefusedBeforeItSpoilsTheFile) {
    PlayerPrefs prefs(File(), log);
    prefs.SetString("Coin", "200");
    // \xc3 opens a two-byte sequence that "(" cannot finish, and \xff occurs nowhere in UTF-8.
    // Names are checked as well as values, and a refused write leaves the old value and the entry
    // count alone.
    EXPECT_THROW(prefs.SetString("Coin", "\xc3("), std::invalid_argument);
    EXPECT_THROW(prefs.SetString("\xff", "1"), std::invalid_argument);
    EXPECT_EQ(prefs.Size(), 1u);
    EXPECT_EQ(prefs.GetString("Coin"), "200");
    prefs.Save();
    EXPECT_EQ(PlayerPrefs(File(), log).GetString("Coin"), "200");
}

TEST_F(PlayerPrefsTest, WritesOfABatchReachDiskAsOneSaveAtItsEnd) {
    PlayerPrefs prefs(File(), log);
    prefs.BeginBatch();
    for (const char* key : {"WordsLevel", "Coin", "WordCells"}) {
        prefs.SetString(key, std::string(key) + "-value");
        prefs.RequestSave();
    }
    // Reads see the writes at once; the disk sees none of them yet.
    EXPECT_EQ(prefs.GetString("Coin"), "Coin-value");
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_TRUE(prefs.Status().pending);

    // Three requests gathered in the batch become one write here.
    prefs.EndBatch(0);
    EXPECT_EQ(PlayerPrefs(File(), log).Size(), 3u);
    EXPECT_EQ(prefs.Status().requests, 3u);
    EXPECT_EQ(prefs.Status().saves, 1u);
    EXPECT_EQ(prefs.Status().syncs, 2u); // the file and its directory
    EXPECT_FALSE(prefs.Status().pending);

    // Nested batches (a scene loaded within a frame) save once, when the outer one ends.
    prefs.BeginBatch();
    prefs.BeginBatch();
    prefs.SetString("Coin", "205");
    prefs.RequestSave();
    // The inner end must not write, so the count of saves stays at 1 until the outer batch ends.
    prefs.EndBatch(0);
    EXPECT_EQ(prefs.Status().saves, 1u);
    prefs.EndBatch(0);
    EXPECT_EQ(prefs.Status().saves, 2u);
    EXPECT_EQ(PlayerPrefs(File(), log).GetString("Coin"), "205");
    // A batch with no write saves nothing.
    prefs.BeginBatch();
    prefs.EndBatch(0);
    EXPECT_EQ(prefs.Status().saves, 2u);
}

TEST_F(PlayerPrefsTest, FailedSaveIsKeptInMemoryReportedOnceAndRetried) {
    const fs::path sub = dir.Path() / "sub";
    const fs::path file = sub / "prefs.json";
    PlayerPrefs prefs(file, log);
    prefs.SetString("Coin", "200");
    fs::remove_all(sub);
    WriteBytes(sub, "in the way"); // the directory cannot be written, as on a full or read-only disk

    // Outside a batch the write is tried at once. Unlike Save it does not throw: the failure shows
    // in Status and in one log line.
    EXPECT_NO_THROW(prefs.RequestSave());
    EXPECT_TRUE(prefs.Status().failing);
    EXPECT_TRUE(prefs.Status().pending);
    EXPECT_NE(prefs.Status().error.find(file.string()), std::string::npos) << prefs.Status().error;
    EXPECT_EQ(prefs.GetString("Coin"), "200");
    ASSERT_EQ(log.Lines().size(), 1u);

    // Frames come far more often than retries.
    prefs.BeginBatch();
    prefs.SetString("Coin", "205");
    prefs.RequestSave();
    // At 0.5 s the next retry is not yet due, so the new request adds no second failure.
    prefs.EndBatch(0.5);
    EXPECT_EQ(prefs.Status().failures, 1u);
    // The batch writes nothing itself, but a save is still pending and the retry time has passed,
    // so its end tries again.
    prefs.BeginBatch();
    prefs.EndBatch(PlayerPrefs::RetrySeconds + 0.1);
    EXPECT_EQ(prefs.Status().failures, 2u);
    EXPECT_EQ(log.Lines().size(), 1u) << "the same failure is logged once";

    fs::remove(sub);
    fs::create_directories(sub);
    prefs.BeginBatch();
    // The last attempt was at RetrySeconds + 0.1, and this is another RetrySeconds + 0.1 later, so
    // a retry is due again.
    prefs.EndBatch(2 * PlayerPrefs::RetrySeconds + 0.2);
    EXPECT_FALSE(prefs.Status().failing);
    EXPECT_FALSE(prefs.Status().pending);
    // The retry writes the store as it is now, so 205 arrives and not the 200 of the first failed
    // attempt.
    EXPECT_EQ(PlayerPrefs(file, log).GetString("Coin"), "205");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[1].find("saved after"), std::string::npos) << log.Lines()[1];
}

TEST_F(PlayerPrefsTest, TemporaryFilesAKilledSaveLeftAreRemovedAtLoad) {
    WriteBytes(File(), R"({"Coin": "200"})");
    // The prefix alone marks a leftover, even with nothing after the dash. The two files written
    // below lack this store's prefix and must survive.
    for (const char* stale : {".prefs.json.tmp-a1B2c3", ".prefs.json.tmp-", ".prefs.json.tmp-zzzzzz"})
        WriteBytes(dir.Path() / stale, "{ half a store");
    WriteBytes(dir.Path() / "notes.tmp-keep", "someone else's");
    WriteBytes(dir.Path() / ".other.json.tmp-abcdef", "another store's");

    PlayerPrefs prefs(File(), log);
    EXPECT_EQ(prefs.GetString("Coin"), "200");
    EXPECT_EQ(FileNames(dir.Path()),
              (std::vector<std::string>{".other.json.tmp-abcdef", "notes.tmp-keep", "prefs.json"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerPrefsTest, DamagedFileIsRecoveredFromTheLastGoodCopy) {
    {
        // The scope ends this store before the file is damaged, so the next one has only the disk
        // to go by.
        PlayerPrefs prefs(File(), log);
        prefs.SetString("Coin", "145");
        prefs.SetString("WordsLevel", "8");
        prefs.Save();
        prefs.SaveLastGood();
    }
    EXPECT_TRUE(fs::exists(dir.Path() / "prefs.json.last-good"));
    // The text is cut off in mid-name, as a half-written file would be. Its 150 cannot be trusted,
    // so the older 145 of the last-good copy comes back.
    WriteBytes(File(), R"({"Coin": "150", "WordsLe)");

    PlayerPrefs prefs(File(), log);
    EXPECT_EQ(prefs.GetString("Coin"), "145");
    EXPECT_EQ(prefs.GetString("WordsLevel"), "8");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("recovered 2 entries from prefs.json.last-good"), std::string::npos)
        << log.Lines()[0];
    // The recovered store is written back at the first chance, beside the damaged file kept aside.
    EXPECT_TRUE(prefs.Status().pending);
    // An empty batch is enough to write the recovered store, because the save is already pending.
    prefs.BeginBatch();
    prefs.EndBatch(0);
    EXPECT_EQ(PlayerPrefs(File(), log).GetString("WordsLevel"), "8");
    int aside = 0;
    for (const auto& name : FileNames(dir.Path())) {
        // rfind with position 0 matches only at the start of the name, making it a test for the
        // prefix.
        if (name.rfind("prefs.json.corrupt-", 0) == 0) {
            ++aside;
            EXPECT_EQ(ReadBytes(dir.Path() / name), R"({"Coin": "150", "WordsLe)");
        }
    }
    EXPECT_EQ(aside, 1);
}
