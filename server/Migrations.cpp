#include "Migrations.h"

#include <chrono>

#include "SqlConnection.h"
#include "StorageError.h"

namespace server {
namespace {

// Shared by both engines: the leaderboard with a count of players per star value, so a rank is a sum over at
// most 2,148 small rows whatever the number of players; gift codes and who redeemed them; named settings (the
// published version); request counts of the rate limit.
const char* kFirstSchema = R"sql(
CREATE TABLE players (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    stars INTEGER NOT NULL,
    level_types TEXT NOT NULL,
    purchase_history TEXT NOT NULL,
    other_info TEXT NOT NULL,
    reached_seq BIGINT NOT NULL,
    updated_at BIGINT NOT NULL);
CREATE INDEX players_by_score ON players (stars DESC, reached_seq);
CREATE TABLE star_counts (stars INTEGER PRIMARY KEY, players BIGINT NOT NULL);
WITH RECURSIVE v(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM v WHERE n < 2147)
    INSERT INTO star_counts (stars, players) SELECT n, 0 FROM v;
CREATE TABLE gifts (
    code TEXT PRIMARY KEY,
    coins BIGINT NOT NULL,
    max_uses BIGINT NOT NULL,
    used BIGINT NOT NULL,
    expires_at BIGINT,
    created_at BIGINT NOT NULL);
CREATE TABLE gift_redemptions (
    code TEXT NOT NULL REFERENCES gifts (code) ON DELETE CASCADE,
    player_id TEXT NOT NULL,
    redeemed_at BIGINT NOT NULL,
    PRIMARY KEY (code, player_id));
CREATE TABLE settings (name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE request_counts (key TEXT PRIMARY KEY, window_start BIGINT NOT NULL, hits BIGINT NOT NULL);
)sql";

// The game's analytics events, one row each, kept once by the game's id of the event; the statistics of a
// level read its progression rows.
const char* kEventsSchema = R"sql(
CREATE TABLE events (
    id TEXT PRIMARY KEY,
    type TEXT NOT NULL,
    status TEXT NOT NULL,
    level_type TEXT NOT NULL,
    level INTEGER NOT NULL,
    currency TEXT NOT NULL,
    amount BIGINT NOT NULL,
    item_type TEXT NOT NULL,
    item_id TEXT NOT NULL,
    cart_type TEXT NOT NULL,
    happened_at TEXT NOT NULL,
    received_at BIGINT NOT NULL);
CREATE INDEX events_by_level ON events (type, level_type, level);
)sql";

// The latest backup of each player, found by its restore code, and the restore attempts of the current window
// per code and per address.
const char* kBackupsSchema = R"sql(
CREATE TABLE backups (
    player_id TEXT PRIMARY KEY,
    code TEXT NOT NULL UNIQUE,
    secret_hash TEXT NOT NULL,
    store TEXT NOT NULL,
    updated_at BIGINT NOT NULL);
CREATE TABLE restore_attempts (key TEXT PRIMARY KEY, window_start BIGINT NOT NULL, hits BIGINT NOT NULL);
CREATE INDEX restore_attempts_by_window ON restore_attempts (window_start);
)sql";

} // namespace

const std::vector<Migrations::Step>& Migrations::All() {
    // The order in which players reached their scores: a sequence in PostgreSQL, which never makes one writer
    // wait for another; a counter row in SQLite, whose writers take turns anyway.
    static const std::vector<Step> steps = {
        {1,
         std::string(kFirstSchema) + "CREATE TABLE counters (name TEXT PRIMARY KEY, value BIGINT NOT NULL);\n"
                                     "INSERT INTO counters (name, value) VALUES ('reached', 0);\n",
         std::string(kFirstSchema) + "CREATE SEQUENCE reached_seq;\n"},
        // Players per block of 64 star values, so a rank sums at most 34 blocks and 63 single values instead of
        // up to 2,147 values.
        {2,
         "CREATE TABLE star_blocks (block INTEGER PRIMARY KEY, players BIGINT NOT NULL);\n"
         "INSERT INTO star_blocks (block, players) SELECT stars / 64, SUM(players) FROM star_counts "
         "GROUP BY stars / 64;\n",
         ""},
        {3, kEventsSchema, ""},
        {4, kBackupsSchema, ""},
        // The table answer reads the names from the score index itself instead of looking up each of its rows
        // in the players table (measured: half the instructions of a GetUsers at 10,000 players).
        {5,
         "DROP INDEX players_by_score;\n"
         "CREATE INDEX players_by_score ON players (stars DESC, reached_seq, name);\n",
         ""},
        // SQLite takes the next place in the order of reaching a score from the score index itself (one past the
        // last player there) instead of a counter row that every post rewrote. PostgreSQL keeps its sequence.
        {6, "DROP TABLE counters;\n", "SELECT 1;\n"},
    };
    return steps;
}

int Migrations::Apply(SqlConnection& db) {
    db.BeginWrite();
    try {
        // Two processes starting together on one PostgreSQL database take turns here.
        if (db.IsPostgres()) db.Query("SELECT pg_advisory_xact_lock(7878787)");
        db.Script(
            "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL)");
        auto rows = db.Query("SELECT COALESCE(MAX(version), 0) FROM schema_version");
        int current = std::stoi(rows.at(0).at(0).value_or("0"));
        if (current > Latest()) {
            throw StorageError("the database's schema is version " + std::to_string(current) +
                               ", newer than this program knows (" + std::to_string(Latest()) + ")");
        }
        int64_t now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        for (const Step& step : All()) {
            if (step.version <= current) continue;
            db.Script(db.IsPostgres() && !step.postgres.empty() ? step.postgres : step.sqlite);
            db.Query("INSERT INTO schema_version (version, applied_at) VALUES ($1, $2)", {int64_t{step.version}, now});
            current = step.version;
        }
        db.Commit();
        return current;
    } catch (...) {
        db.Rollback();
        throw;
    }
}

} // namespace server
