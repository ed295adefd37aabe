/*
 * Exercises the export of a player's store to a save file and its import into another data
 * directory. Play() writes a store with a real engine and shuts it down again, which frees the
 * directory for SaveFile. Most checks compare raw bytes: a good import must reproduce the source
 * store and keep the replaced one aside, while a refused or blocked one must leave the directory
 * exactly as it was.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/DataDirLock.h"
#include "engine/Engine.h"
#include "storage/SafePlayerPrefs.h"
#include "storage/SaveFile.h"
#include "support/StoreOnDisk.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

using testing_support::StoreOnDisk;

const std::string PassPhrase = testing_support::StoreOnDisk::PassPhrase;

// Every file of a directory with its bytes: what "nothing changed" means.
std::map<std::string, std::string> Contents(const fs::path& dir) {
    // The walk takes in the whole directory, so comparing two results also reveals a file that was
    // added, removed or renamed.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        files[e.path().filename().string()] = StoreOnDisk::ReadBytes(e.path());
    return files;
}

// A player's store: progress, coins, a Persian name, and the plain level shuffle key beside them.
void Play(const fs::path& dir, const std::string& words, const std::string& coins) {
    // The engine ends with this function. SaveFile throws Busy while an engine is running on the
    // directory, so an export can follow only after that.
    engine::Engine game(StoreOnDisk::On(dir));
    game.GetLog().SetSink(nullptr);
    SafePlayerPrefs::SetString("WordsLevel", words);
    SafePlayerPrefs::SetString("Coin", coins);
    SafePlayerPrefs::SetString("UserName", "کاربر3f2a1b");
    game.Prefs().SetString("LevelShuffleKey", "3,1,2,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25");
    // The shuffle key goes through the plain preferences after the last SafePlayerPrefs write, so
    // a save is requested for it here.
    game.Prefs().RequestSave();
}

// root must stay the first member because the other paths are built from it. They are just paths:
// a store appears under a or b when Play() or an import makes it.
struct SaveFileTest : ::testing::Test {
    testing_support::TempDir root;
    fs::path a = root.Path() / "a";
    fs::path b = root.Path() / "b";
    fs::path save = root.Path() / "progress.pendori-save";
};

} // namespace

TEST_F(SaveFileTest, ExportThenImportRestoresTheStoreByteForByte) {
    Play(a, "38", "145");
    // The count takes in the three SafePlayerPrefs entries and the plain shuffle key.
    EXPECT_EQ(SaveFile::Export(a, save), 4u);

    // Into a fresh installation...
    EXPECT_EQ(SaveFile::Import(b, save, PassPhrase), fs::path());
    EXPECT_EQ(StoreOnDisk::ReadBytes(b / "prefs.json"), StoreOnDisk::ReadBytes(a / "prefs.json"));
    // ...and over a store of its own, which is kept aside as it was.
    Play(root.Path() / "c", "2", "200");
    // Read before the import, since the file of this name holds the imported store afterwards.
    const std::string before = StoreOnDisk::ReadBytes(root.Path() / "c" / "prefs.json");
    const fs::path kept = SaveFile::Import(root.Path() / "c", save, PassPhrase);
    EXPECT_EQ(kept.parent_path(), root.Path() / "c");
    // rfind() with position 0 tests for a prefix, which leaves the rest of the name open.
    EXPECT_EQ(kept.filename().string().rfind("prefs.json.before-import-", 0), 0u) << kept;
    EXPECT_EQ(StoreOnDisk::ReadBytes(kept), before);
    EXPECT_EQ(StoreOnDisk::ReadBytes(root.Path() / "c" / "prefs.json"), StoreOnDisk::ReadBytes(a / "prefs.json"));

    // Equal bytes are not the whole promise: a game started on the imported store must also be
    // able to read it, and without logging anything.
    engine::Engine game(StoreOnDisk::On(root.Path() / "c"));
    game.GetLog().SetSink(nullptr);
    EXPECT_EQ(SafePlayerPrefs::GetString("WordsLevel"), "38");
    EXPECT_EQ(SafePlayerPrefs::GetString("Coin"), "145");
    EXPECT_EQ(SafePlayerPrefs::GetString("UserName"), "کاربر3f2a1b");
    EXPECT_EQ(game.Prefs().GetString("LevelShuffleKey").substr(0, 6), "3,1,2,");
    // front() is evaluated when the check has failed, which means there is at least one line to
    // show.
    EXPECT_TRUE(game.GetLog().Lines().empty()) << game.GetLog().Lines().front();
}

TEST_F(SaveFileTest, DamagedTruncatedForeignAndOtherVersionFilesAreRefusedAndChangeNothing) {
    Play(a, "38", "145");
    SaveFile::Export(a, save);
    const std::string good = StoreOnDisk::ReadBytes(save);
    Play(b, "2", "200");
    SaveFile::Import(b, save, PassPhrase); // b's history now has a kept-aside file too: all of it must stay as it is
    const auto untouched = Contents(b);

    // If the wanted text is not in the save, the test fails here. An unchanged copy would
    // otherwise be tried in place of the altered one.
    auto replaced = [&](std::string text, const std::string& from, const std::string& to) {
        auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // The first character of the stored coin value, changed: still a well-formed save, but not the one made.
    std::string oneValueChanged = good;
    // The search text ends with the opening quote of the value, so adding its length to the
    // position found gives the first character of the value.
    const std::string coinValue = "\"e+Bf38wqty4=\": \"";
    const auto valueAt = good.find(coinValue) + coinValue.size();
    ASSERT_LT(valueAt, good.size());
    oneValueChanged[valueAt] = good[valueAt] == 'A' ? 'B' : 'A';
    // The reason is a part of the expected message. It keeps a case from passing because some
    // other check refused the file: a save cut in half must be reported as not JSON, not as a
    // wrong checksum.
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // The picture holds zero bytes, so its length of 16 is passed explicitly; without it the
    // string would end at the first of them.
    const std::vector<Case> cases{
        {"one value changed", oneValueChanged, "checksum does not match"},
        {"an entry added", replaced(good, "\"entries\": {", "\"entries\": {\"x\": \"y\","), "checksum"},
        {"the checksum changed", replaced(good, "\"checksum\": \"", "\"checksum\": \"0"), "checksum"},
        {"no checksum", replaced(good, "\"checksum\"", "\"sum\""), "checksum"},
        {"cut in half", good.substr(0, good.size() / 2), "not JSON"},
        {"cut before its last brace", good.substr(0, good.rfind('}')), "not JSON"},
        {"empty", "", "not JSON"},
        {"a store, not a save", StoreOnDisk::ReadBytes(a / "prefs.json"), "not a Pendori save"},
        {"another program's JSON", R"({"format": "other", "version": 1})", "not a Pendori save"},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not JSON"},
        {"another version", replaced(good, "\"version\": 1", "\"version\": 2"), "version 2"},
        {"a version that is text", replaced(good, "\"version\": 1", "\"version\": \"1\""), "no format version"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path bad = root.Path() / "bad.pendori-save";
        StoreOnDisk::WriteBytes(bad, c.bytes);
        try {
            SaveFile::Import(b, bad, PassPhrase);
            ADD_FAILURE() << "imported";
        } catch (const SaveFile::Refused& e) {
            // Only Refused is caught, so a parser or file system exception that escapes from
            // Import() fails the test.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        // Compared after each case, so a change is reported under the file that caused it. A
        // further kept-aside copy would count as a change too.
        EXPECT_EQ(Contents(b), untouched);
    }
    // Whole, but made by a build with another pass phrase: nothing in it would read.
    try {
        // This save is unaltered and was accepted above, so the pass phrase alone must be what
        // gets it refused.
        SaveFile::Import(b, save, "another build's pass phrase");
        ADD_FAILURE() << "imported a save of another build";
    } catch (const SaveFile::Refused& e) {
        EXPECT_NE(std::string(e.what()).find("another build"), std::string::npos) << e.what();
    }
    // A path that does not exist and a path that is a directory must both end in Refused, like
    // damaged contents.
    EXPECT_THROW(SaveFile::Import(b, root.Path() / "missing", PassPhrase), SaveFile::Refused);
    EXPECT_THROW(SaveFile::Import(b, root.Path(), PassPhrase), SaveFile::Refused);
    EXPECT_EQ(Contents(b), untouched);
}

TEST_F(SaveFileTest, TheRunningGamesLockIsRespected) {
    Play(a, "38", "145");
    SaveFile::Export(a, save);
    Play(b, "2", "200");
    const auto untouched = Contents(b);
    {
        engine::Engine running(StoreOnDisk::On(b));
        running.GetLog().SetSink(nullptr);
        // The save itself is good, so Busy here can come only from the engine running on b.
        EXPECT_THROW(SaveFile::Import(b, save, PassPhrase), engine::DataDirLock::Busy);
        EXPECT_THROW(SaveFile::Export(b, root.Path() / "other"), engine::DataDirLock::Busy);
        // A blocked export must not leave an empty or partial file behind.
        EXPECT_FALSE(fs::exists(root.Path() / "other"));
    }
    // Compared after the engine has shut down, so its start and end are covered as well as the two
    // blocked calls.
    EXPECT_EQ(Contents(b), untouched);
}

TEST_F(SaveFileTest, ExportRefusesADamagedStoreAndWritesOnlyRegularFiles) {
    Play(a, "38", "145");
    // The store is intact at this point, so these two refusals are due to the target: one is a
    // device, the other lies in a directory that export must not create.
    EXPECT_THROW(SaveFile::Export(a, "/dev/null"), SaveFile::Refused);
    EXPECT_THROW(SaveFile::Export(a, root.Path() / "no-such-dir" / "save"), SaveFile::Refused);
    EXPECT_FALSE(fs::exists(root.Path() / "no-such-dir"));
    StoreOnDisk::WriteBytes(a / "prefs.json", "{ damaged");
    EXPECT_THROW(SaveFile::Export(a, save), SaveFile::Refused);
    // Nothing in this test has exported to this path successfully, so a file here would come from
    // the refused export.
    EXPECT_FALSE(fs::exists(save));
}
