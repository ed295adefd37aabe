/*
 * Exercises the storage directly on a fresh database per test: ranks and table order, gift codes,
 * reopening, refused databases, and the way SQLite's log reaches its file. Times are passed in as
 * arguments, so expiry is tested without waiting. The ranking test keeps its own model beside the
 * storage and compares the two after each post, then compares the finished table. Two tests look
 * into SQLite files through a raw connection and are skipped on PostgreSQL.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <thread>

#include "Migrations.h"
#include "SqliteConnection.h"
#include "Storage.h"
#include "StorageError.h"
#include "TestDatabase.h"

using server::GiftCode;
using server::PlayerPost;
using server::Storage;

namespace {

constexpr int64_t kNow = 1798000000;

// Pads the number to twelve digits, so 7 gives an id ending in 000000000007; the 36 characters and
// the closing zero fit the buffer.
std::string IdOf(int n) {
    char id[40];
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", n);
    return id;
}

PlayerPost Post(int n, int stars) {
    PlayerPost p;
    p.id = IdOf(n);
    p.name = "player " + std::to_string(n);
    p.stars = stars;
    p.levelTypes = "Wd: " + std::to_string(stars);
    return p;
}

} // namespace

// Random posts and removals against a plain model: every answered rank and the whole table agree with it, so the
// per-star counts never drift from the players they count.
TEST(SqlStorageTest, RanksAndTableFollowAModelThroughPostsAndRemovals) {
    TestDatabase db;
    auto storage = Storage::Open(db.Url());
    // The fixed seed gives the same sequence on every run, so a failing step can be repeated.
    std::mt19937 random(7);
    struct Row {
        int stars;
        // The step at which the player came to the present star count; it decides between players
        // with equal stars.
        int reached;
    };
    std::map<int, Row> model;
    int step = 0;
    for (int i = 0; i < 300; ++i, ++step) {
        int player = static_cast<int>(random() % 40);
        if (random() % 8 == 0) {
            EXPECT_EQ(storage->RemovePlayer(IdOf(player)), model.erase(player) == 1);
            continue;
        }
        // Few distinct values, so ties are common; now and then the extremes.
        int stars = random() % 10 == 0 ? (random() % 2 ? 0 : 2147) : static_cast<int>(random() % 6) * 10;
        auto found = model.find(player);
        // Posting the same count again keeps the earlier step, and with it the place among equals.
        // A different count, even a lower one, takes the current step.
        if (found == model.end() || found->second.stars != stars) model[player] = {stars, step};
        // A rank is one more than the number of players with strictly more stars, so equals share
        // it: with 30, 20, 20 and 10 stars, both players with 20 are second.
        int64_t expected = 1;
        for (auto& [n, row] : model) expected += row.stars > stars;
        ASSERT_EQ(storage->SavePlayer(Post(player, stars), kNow), expected) << "step " << i;
    }
    std::vector<std::pair<int, int>> order; // (-stars, reached) -> player
    std::vector<int> players;
    for (auto& [n, row] : model) players.push_back(n);
    // More stars come first, then whoever reached them earlier: (-50, 12) stands before (-50, 40),
    // and both before (-40, 3). Every post carries the same kNow, so the time passed in cannot
    // settle a tie.
    std::sort(players.begin(), players.end(), [&](int a, int b) {
        return std::pair(-model[a].stars, model[a].reached) < std::pair(-model[b].stars, model[b].reached);
    });
    auto top = storage->TopPlayers(25);
    ASSERT_EQ(top.size(), std::min<size_t>(25, players.size()));
    for (size_t i = 0; i < top.size(); ++i) {
        EXPECT_EQ(top[i].id, IdOf(players[i])) << "row " << i;
        EXPECT_EQ(top[i].stars, model[players[i]].stars);
    }
    // The table answer's own read (names from the score index) gives the same rows in the same order.
    auto names = storage->TopNames(25);
    ASSERT_EQ(names.size(), top.size());
    for (size_t i = 0; i < top.size(); ++i) {
        EXPECT_EQ(names[i], std::pair(top[i].name, top[i].stars)) << "row " << i;
    }
    auto last = storage->FindPlayer(IdOf(players.back()));
    ASSERT_TRUE(last);
    int64_t more = 0;
    for (auto& [n, row] : model) more += row.stars > model[players.back()].stars;
    EXPECT_EQ(last->rank, more + 1);
    // RankFor must also answer for counts that no player holds, such as 1 or 2146. For 2147 the
    // answer is 1, since no post in this test goes higher.
    for (int stars : {0, 1, 25, 31, 32, 63, 64, 95, 96, 2146, 2147}) {
        int64_t above = 0;
        for (auto& [n, row] : model) above += row.stars > stars;
        EXPECT_EQ(storage->RankFor(stars), above + 1) << stars;
    }
}

TEST(SqlStorageTest, GiftCodesPayWithinTheirLimitsOncePerPlayer) {
    TestDatabase db;
    auto storage = Storage::Open(db.Url());
    ASSERT_TRUE(storage->AddGift({"TWO", 50, 2, 0, std::nullopt}, kNow));
    ASSERT_TRUE(storage->AddGift({"SOON", 7, 10, 0, kNow + 60}, kNow));
    EXPECT_FALSE(storage->AddGift({"TWO", 1, 1, 0, std::nullopt}, kNow)) << "a code is added once";

    EXPECT_EQ(storage->RedeemGift("TWO", IdOf(1), kNow), 50);
    // A player's second try is refused and does not use up the code for others.
    EXPECT_EQ(storage->RedeemGift("TWO", IdOf(1), kNow), std::nullopt);
    EXPECT_EQ(storage->RedeemGift("TWO", IdOf(2), kNow), 50);
    EXPECT_EQ(storage->RedeemGift("TWO", IdOf(3), kNow), std::nullopt);
    EXPECT_EQ(storage->RedeemGift("two", IdOf(4), kNow), std::nullopt);
    EXPECT_EQ(storage->RedeemGift("SOON", IdOf(1), kNow + 59), 7);
    // This player has not used the code and uses are left, so the expiry alone can refuse it:
    // valid at 59 seconds, refused at 60.
    EXPECT_EQ(storage->RedeemGift("SOON", IdOf(2), kNow + 60), std::nullopt) << "refused from the expiry on";

    auto gifts = storage->ListGifts();
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[1].code, "TWO");
    // Four tries were made with this code's exact spelling and two were paid; refused tries are
    // not counted as uses.
    EXPECT_EQ(gifts[1].used, 2);
    EXPECT_EQ(gifts[1].maxUses, 2);
    EXPECT_EQ(gifts[0].used, 1);
    EXPECT_EQ(gifts[0].expiresAt, kNow + 60);
}

// Closing and opening the database again keeps every table and takes no migration twice.
TEST(SqlStorageTest, ReopeningKeepsEverything) {
    TestDatabase db;
    {
        // The inner block destroys this storage before the database is opened a second time.
        auto storage = Storage::Open(db.Url());
        storage->SavePlayer(Post(1, 30), kNow);
        storage->SavePlayer(Post(2, 20), kNow);
        storage->AddGift({"ONE", 5, 1, 0, std::nullopt}, kNow);
        storage->PublishVersion("1.0.4");
        EXPECT_EQ(storage->SchemaVersion(), server::Migrations::Latest());
    }
    auto storage = Storage::Open(db.Url());
    EXPECT_EQ(storage->SchemaVersion(), server::Migrations::Latest());
    EXPECT_EQ(storage->PublishedVersion(), "1.0.4");
    auto top = storage->TopPlayers(10);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].name, "player 1");
    EXPECT_EQ(storage->FindPlayer(IdOf(2))->post.levelTypes, "Wd: 20");
    // 25 stars fall between 30 and 20, hence rank 2. Had the counts been added again on opening,
    // the one player with 30 would count twice and the answer would be 3.
    EXPECT_EQ(storage->SavePlayer(Post(3, 25), kNow), 2) << "star counts were not seeded twice";
    EXPECT_EQ(storage->RedeemGift("ONE", IdOf(1), kNow), 5);
}

TEST(SqlStorageTest, RefusesADatabaseFromANewerProgramAndABadAddress) {
    TestDatabase db;
    if (db.IsPostgres()) GTEST_SKIP() << "the schema version check is the same code for both engines";
    // Opening once creates the schema, and the storage is gone again by the end of the statement.
    Storage::Open(db.Url());
    {
        // Dropping the seven characters of "sqlite:" leaves the file path.
        server::SqliteConnection raw(db.Url().substr(7));
        raw.Query("INSERT INTO schema_version (version, applied_at) VALUES ($1, 0)",
                  {int64_t{server::Migrations::Latest() + 1}});
    }
    EXPECT_THROW(Storage::Open(db.Url()), server::StorageError);
    EXPECT_THROW(Storage::Open("mysql://x"), server::StorageError);
    EXPECT_THROW(Storage::Open("sqlite:"), server::StorageError);
    EXPECT_THROW(Storage::Open("sqlite:/nonexistent-dir/x/y.db"), server::StorageError);
}

// Writes reach the database file itself, not only the write-ahead log: a copy of the file alone holds them.
TEST(SqlStorageTest, SqliteWritesMoveFromTheLogIntoTheFile) {
    TestDatabase db;
    if (db.IsPostgres()) GTEST_SKIP() << "SQLite's log only";
    // The storage stays open during the whole wait, because SQLite moves the log into the file by
    // itself when the last connection closes, which would hide whether it happens during use.
    auto storage = Storage::Open(db.Url());
    for (int i = 0; i < 50; ++i) storage->SavePlayer(Post(i, i), kNow);
    std::filesystem::path file = db.Dir() / "pendori.db", copy = db.Dir() / "copy.db";
    int64_t found = 0;
    // Copies the file every 100 ms, for at least 20 seconds if need be, until all 50 players are
    // in it.
    for (int wait = 0; wait < 200 && found < 50; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
        // A log left beside an earlier copy would be read together with the new one, and the count
        // would no longer speak for the file alone.
        std::filesystem::remove(db.Dir() / "copy.db-wal");
        server::SqliteConnection raw(copy.string());
        // Early copies may lack even the table, as its creation goes through the log too.
        if (raw.Query("SELECT name FROM sqlite_master WHERE name = 'players'").empty()) continue;
        found = std::stoll(raw.Query("SELECT COUNT(*) FROM players").at(0).at(0).value_or("0"));
    }
    EXPECT_EQ(found, 50);
}
