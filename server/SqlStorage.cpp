#include "SqlStorage.h"

#include <algorithm>
#include <utility>

#include "Migrations.h"
#include "StorageError.h"

namespace server {
namespace {

constexpr int kAttempts = 8;

int64_t ToInt(const std::optional<std::string>& text) { return text ? std::stoll(*text) : 0; }

constexpr int kBlock = 64; // star values per row of star_blocks

// 1 + the players with more stars: whole blocks above the player's block, then the values above within it. In
// the lower half of its block those are the block's total less the values up to the player's, which reads at
// most 32 values instead of 63 (the rows read are most of a rank's cost).
int64_t Rank(SqlConnection& db, int stars) {
    int block = stars / kBlock;
    int first = block * kBlock;
    bool upperHalf = stars - first >= kBlock / 2;
    auto rows = upperHalf ? db.Query(
                                "SELECT (SELECT COALESCE(SUM(players), 0) FROM star_blocks WHERE block > $1) + "
                                "(SELECT COALESCE(SUM(players), 0) FROM star_counts WHERE stars > $2 AND stars < $3)",
                                {int64_t{block}, int64_t{stars}, int64_t{first + kBlock}})
                          : db.Query(
                                "SELECT (SELECT COALESCE(SUM(players), 0) FROM star_blocks WHERE block >= $1) - "
                                "(SELECT COALESCE(SUM(players), 0) FROM star_counts WHERE stars >= $2 AND stars <= $3)",
                                {int64_t{block}, int64_t{first}, int64_t{stars}});
    return 1 + ToInt(rows.at(0).at(0));
}

// The place in the order of reaching `stars` for a player reaching it now: later than everyone already there.
int64_t NextReached(SqlConnection& db, int stars) {
    if (db.IsPostgres()) return ToInt(db.Query("SELECT nextval('reached_seq')").at(0).at(0));
    // SQLite's writers take turns, so one past the last of that score is later than all of them: one step in the
    // score index, on the page the post then writes its entry into, where a shared counter was one more row
    // written by every post (and an update and a read).
    return ToInt(db.Query("SELECT COALESCE(MAX(reached_seq), 0) + 1 FROM players WHERE stars = $1", {int64_t{stars}})
                     .at(0)
                     .at(0));
}

void MoveCount(SqlConnection& db, int stars, int64_t delta) {
    db.Query("UPDATE star_counts SET players = players + $1 WHERE stars = $2", {delta, int64_t{stars}});
}

void MoveBlock(SqlConnection& db, int stars, int64_t delta) {
    db.Query("UPDATE star_blocks SET players = players + $1 WHERE block = $2", {delta, int64_t{stars / kBlock}});
}

} // namespace

SqlStorage::SqlStorage(ConnectionPool::Factory factory, int connections, std::shared_ptr<void> helper, bool groupCommit)
    : pool_(factory, connections) {
    if (groupCommit) group_ = std::make_unique<GroupCommit>(pool_, connections > 1 ? factory : nullptr);
    auto db = pool_.Acquire();
    for (int attempt = 1;; ++attempt) {
        try {
            schemaVersion_ = Migrations::Apply(*db);
            break;
        } catch (const StorageError& e) {
            if (!e.Retryable() || attempt == kAttempts) throw;
        }
    }
    helper_ = std::move(helper);
}

template <class Work>
auto SqlStorage::Transaction(Work&& work) {
    if (group_) {
        std::optional<decltype(work(std::declval<SqlConnection&>()).first)> result;
        group_->Run([&](SqlConnection& db) {
            auto [value, keep] = work(db);
            result = std::move(value);
            return keep;
        });
        return std::move(*result);
    }
    for (int attempt = 1;; ++attempt) {
        auto db = pool_.Acquire();
        try {
            db->BeginWrite();
            auto [result, commit] = work(*db);
            if (commit) {
                db->Commit();
            } else {
                db->Rollback();
            }
            return result;
        } catch (const StorageError& e) {
            db->Rollback();
            if (!e.Retryable() || attempt == kAttempts) throw;
        } catch (...) {
            db->Rollback();
            throw;
        }
    }
}

int64_t SqlStorage::SavePlayer(const PlayerPost& p, int64_t now) {
    int64_t rank = Transaction([&](SqlConnection& db) {
        std::string lock = db.IsPostgres() ? " FOR UPDATE" : "";
        auto old = db.Query("SELECT stars FROM players WHERE id = $1" + lock, {p.id});
        if (old.empty()) {
            auto inserted = db.Query(
                "INSERT INTO players (id, name, stars, level_types, purchase_history, other_info, reached_seq, "
                "updated_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT (id) DO NOTHING RETURNING id",
                {p.id, p.name, int64_t{p.stars}, p.levelTypes, p.purchaseHistory, p.otherInfo, NextReached(db, p.stars),
                 now});
            // Another process inserted this player since the select: run again, now as an update.
            if (inserted.empty()) throw StorageError("player inserted concurrently", true);
            MoveCount(db, p.stars, +1);
            MoveBlock(db, p.stars, +1);
        } else {
            int before = static_cast<int>(ToInt(old[0][0]));
            if (before == p.stars) {
                db.Query(
                    "UPDATE players SET name = $2, level_types = $3, purchase_history = $4, other_info = $5, "
                    "updated_at = $6 WHERE id = $1",
                    {p.id, p.name, p.levelTypes, p.purchaseHistory, p.otherInfo, now});
            } else {
                db.Query(
                    "UPDATE players SET name = $2, stars = $3, level_types = $4, purchase_history = $5, "
                    "other_info = $6, reached_seq = $7, updated_at = $8 WHERE id = $1",
                    {p.id, p.name, int64_t{p.stars}, p.levelTypes, p.purchaseHistory, p.otherInfo,
                     NextReached(db, p.stars), now});
                // Count rows are always locked in one order (star_counts, then star_blocks, lowest value first),
                // so two posts never wait on each other in a circle.
                int low = std::min(before, p.stars), high = std::max(before, p.stars);
                int64_t lowDelta = low == before ? -1 : +1;
                MoveCount(db, low, lowDelta);
                MoveCount(db, high, -lowDelta);
                if (low / kBlock != high / kBlock) {
                    MoveBlock(db, low, lowDelta);
                    MoveBlock(db, high, -lowDelta);
                }
            }
        }
        // Where writes share commits (SQLite) the writer reads the rank from the pages it has just changed, as
        // of this post; that spares a read transaction and its fresh look at the log.
        return std::pair{group_ ? Rank(db, p.stars) : int64_t{0}, true};
    });
    if (group_) return rank;
    // Otherwise the rank is read after the commit, so the count rows stay locked no longer than the write needs;
    // it counts this post and any committed since.
    auto db = pool_.Acquire();
    return Rank(*db, p.stars);
}

int64_t SqlStorage::RankFor(int stars) {
    auto db = pool_.Acquire();
    return Rank(*db, stars);
}

std::vector<PlayerPost> SqlStorage::TopPlayers(int limit) {
    auto db = pool_.Acquire();
    auto rows =
        db->Query("SELECT id, name, stars FROM players ORDER BY stars DESC, reached_seq LIMIT $1", {int64_t{limit}});
    std::vector<PlayerPost> top;
    top.reserve(rows.size());
    for (auto& row : rows) {
        PlayerPost p;
        p.id = row[0].value_or("");
        p.name = row[1].value_or("");
        p.stars = static_cast<int>(ToInt(row[2]));
        top.push_back(std::move(p));
    }
    return top;
}

std::vector<std::pair<std::string, int>> SqlStorage::TopNames(int limit) {
    auto db = pool_.Acquire();
    auto rows =
        db->Query("SELECT name, stars FROM players ORDER BY stars DESC, reached_seq LIMIT $1", {int64_t{limit}});
    std::vector<std::pair<std::string, int>> top;
    top.reserve(rows.size());
    for (auto& row : rows) top.emplace_back(std::move(row[0]).value_or(""), static_cast<int>(ToInt(row[1])));
    return top;
}

std::optional<StoredPlayer> SqlStorage::FindPlayer(const std::string& id) {
    auto db = pool_.Acquire();
    auto rows = db->Query(
        "SELECT name, stars, level_types, purchase_history, other_info, updated_at FROM players WHERE id = $1", {id});
    if (rows.empty()) return std::nullopt;
    StoredPlayer s;
    s.post.id = id;
    s.post.name = rows[0][0].value_or("");
    s.post.stars = static_cast<int>(ToInt(rows[0][1]));
    s.post.levelTypes = rows[0][2].value_or("");
    s.post.purchaseHistory = rows[0][3].value_or("");
    s.post.otherInfo = rows[0][4].value_or("");
    s.updatedAt = ToInt(rows[0][5]);
    s.rank = Rank(*db, s.post.stars);
    return s;
}

bool SqlStorage::RemovePlayer(const std::string& id) {
    return Transaction([&](SqlConnection& db) {
        auto removed = db.Query("DELETE FROM players WHERE id = $1 RETURNING stars", {id});
        if (removed.empty()) return std::pair{false, false};
        int stars = static_cast<int>(ToInt(removed[0][0]));
        MoveCount(db, stars, -1);
        MoveBlock(db, stars, -1);
        return std::pair{true, true};
    });
}

std::optional<int64_t> SqlStorage::RedeemGift(const std::string& code, const std::string& playerId, int64_t now) {
    return Transaction([&](SqlConnection& db) -> std::pair<std::optional<int64_t>, bool> {
        // The update locks the code's row, so concurrent redemptions of one code queue here and each sees the
        // uses the one before it counted.
        auto paid = db.Query(
            "UPDATE gifts SET used = used + 1 WHERE code = $1 AND used < max_uses AND (expires_at IS NULL OR "
            "expires_at > $2) RETURNING coins",
            {code, now});
        if (paid.empty()) return {std::nullopt, false};
        auto first = db.Query(
            "INSERT INTO gift_redemptions (code, player_id, redeemed_at) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING "
            "RETURNING code",
            {code, playerId, now});
        if (first.empty()) return {std::nullopt, false}; // this player had it already: undo the counted use
        return {ToInt(paid[0][0]), true};
    });
}

bool SqlStorage::AddGift(const GiftCode& g, int64_t now) {
    return Transaction([&](SqlConnection& db) {
        std::vector<SqlValue> values{g.code, g.coins, g.maxUses, SqlValue{}, now};
        if (g.expiresAt) values[3].emplace<int64_t>(*g.expiresAt);
        auto added = db.Query(
            "INSERT INTO gifts (code, coins, max_uses, used, expires_at, created_at) VALUES ($1, $2, $3, 0, $4, $5) "
            "ON CONFLICT (code) DO NOTHING RETURNING code",
            values);
        return std::pair{!added.empty(), true};
    });
}

std::vector<GiftCode> SqlStorage::ListGifts() {
    auto db = pool_.Acquire();
    auto rows = db->Query("SELECT code, coins, max_uses, used, expires_at FROM gifts ORDER BY code");
    std::vector<GiftCode> gifts;
    for (auto& row : rows) {
        GiftCode g;
        g.code = row[0].value_or("");
        g.coins = ToInt(row[1]);
        g.maxUses = ToInt(row[2]);
        g.used = ToInt(row[3]);
        if (row[4]) g.expiresAt = ToInt(row[4]);
        gifts.push_back(std::move(g));
    }
    return gifts;
}

std::optional<std::string> SqlStorage::PublishedVersion() {
    auto db = pool_.Acquire();
    auto rows = db->Query("SELECT value FROM settings WHERE name = 'version'");
    if (rows.empty()) return std::nullopt;
    return rows[0][0];
}

void SqlStorage::PublishVersion(const std::string& text) {
    Transaction([&](SqlConnection& db) {
        db.Query(
            "INSERT INTO settings (name, value) VALUES ('version', $1) "
            "ON CONFLICT (name) DO UPDATE SET value = excluded.value",
            {text});
        return std::pair{0, true};
    });
}

int64_t SqlStorage::StoreEvents(const std::vector<AnalyticsEvent>& events, int64_t now) {
    return Transaction([&](SqlConnection& db) {
        int64_t added = 0;
        for (const AnalyticsEvent& e : events) {
            auto inserted = db.Query(
                "INSERT INTO events (id, type, status, level_type, level, currency, amount, item_type, item_id, "
                "cart_type, happened_at, received_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12) "
                "ON CONFLICT (id) DO NOTHING RETURNING id",
                {e.id, e.type, e.status, e.levelType, int64_t{e.level}, e.currency, e.amount, e.itemType, e.itemId,
                 e.cartType, e.happenedAt, now});
            added += inserted.empty() ? 0 : 1;
        }
        return std::pair{added, true};
    });
}

std::vector<LevelStats> SqlStorage::LevelStatistics() {
    auto db = pool_.Acquire();
    auto rows = db->Query(
        "SELECT level_type, level, SUM(CASE WHEN status = 'start' THEN 1 ELSE 0 END), "
        "SUM(CASE WHEN status = 'complete' THEN 1 ELSE 0 END), SUM(CASE WHEN status = 'fail' THEN 1 ELSE 0 END) "
        "FROM events WHERE type = 'progression' GROUP BY level_type, level "
        "ORDER BY CASE level_type WHEN 'Words' THEN 0 WHEN 'Proverbs' THEN 1 ELSE 2 END, level");
    std::vector<LevelStats> stats;
    for (auto& row : rows) {
        LevelStats s;
        s.levelType = row[0].value_or("");
        s.level = static_cast<int>(ToInt(row[1]));
        s.starts = ToInt(row[2]);
        s.completions = ToInt(row[3]);
        s.paidHints = ToInt(row[4]);
        stats.push_back(std::move(s));
    }
    return stats;
}

// Counted like every other write, so in SQLite it joins the shared commit instead of waiting for the write lock.
int64_t SqlStorage::CountRequest(const std::string& key, int64_t windowStart) {
    return Transaction([&](SqlConnection& db) {
        auto rows = db.Query(
            "INSERT INTO request_counts (key, window_start, hits) VALUES ($1, $2, 1) ON CONFLICT (key) DO UPDATE "
            "SET hits = CASE WHEN request_counts.window_start = excluded.window_start THEN request_counts.hits + 1 "
            "ELSE 1 END, window_start = excluded.window_start RETURNING hits",
            {key, windowStart});
        return std::pair{ToInt(rows.at(0).at(0)), true};
    });
}

void SqlStorage::ForgetRequestsBefore(int64_t windowStart) {
    Transaction([&](SqlConnection& db) {
        db.Query("DELETE FROM request_counts WHERE window_start < $1", {windowStart});
        return std::pair{0, true};
    });
}

namespace {

std::optional<PlayerBackup> BackupOf(const std::vector<SqlRow>& rows) {
    if (rows.empty()) return std::nullopt;
    PlayerBackup b;
    b.playerId = rows[0][0].value_or("");
    b.code = rows[0][1].value_or("");
    b.secretHash = rows[0][2].value_or("");
    b.store = rows[0][3].value_or("");
    b.updatedAt = ToInt(rows[0][4]);
    return b;
}

} // namespace

std::optional<PlayerBackup> SqlStorage::FindBackupOfPlayer(const std::string& playerId) {
    auto db = pool_.Acquire();
    return BackupOf(db->Query(
        "SELECT player_id, code, secret_hash, store, updated_at FROM backups WHERE player_id = $1", {playerId}));
}

std::optional<PlayerBackup> SqlStorage::FindBackupByCode(const std::string& code) {
    auto db = pool_.Acquire();
    return BackupOf(
        db->Query("SELECT player_id, code, secret_hash, store, updated_at FROM backups WHERE code = $1", {code}));
}

bool SqlStorage::PutBackup(const PlayerBackup& b, const std::string& expectedCode) {
    return Transaction([&](SqlConnection& db) {
        if (expectedCode.empty()) {
            auto inserted = db.Query(
                "INSERT INTO backups (player_id, code, secret_hash, store, updated_at) VALUES ($1, $2, $3, $4, $5) "
                "ON CONFLICT (player_id) DO NOTHING RETURNING player_id",
                {b.playerId, b.code, b.secretHash, b.store, b.updatedAt});
            return std::pair{!inserted.empty(), true};
        }
        // Conditional on the code the caller checked against, so of two backups racing only one replaces it.
        auto updated = db.Query(
            "UPDATE backups SET code = $3, secret_hash = $4, store = $5, updated_at = $6 "
            "WHERE player_id = $1 AND code = $2 RETURNING player_id",
            {b.playerId, expectedCode, b.code, b.secretHash, b.store, b.updatedAt});
        return std::pair{!updated.empty(), true};
    });
}

int64_t SqlStorage::CountRestoreAttempt(const std::string& key, int64_t windowStart) {
    return Transaction([&](SqlConnection& db) {
        db.Query("DELETE FROM restore_attempts WHERE window_start < $1", {windowStart});
        auto rows = db.Query(
            "INSERT INTO restore_attempts (key, window_start, hits) VALUES ($1, $2, 1) ON CONFLICT (key) DO UPDATE "
            "SET hits = restore_attempts.hits + 1 RETURNING hits",
            {key, windowStart});
        return std::pair{ToInt(rows.at(0).at(0)), true};
    });
}

} // namespace server
