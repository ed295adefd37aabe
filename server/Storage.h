#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace server {

// One player's post: what the leaderboard shows and the three summary texts kept for the maker.
struct PlayerPost {
    std::string id;
    std::string name;
    int stars = 0;
    std::string levelTypes;
    std::string purchaseHistory;
    std::string otherInfo;
};

struct StoredPlayer {
    PlayerPost post;
    int64_t rank = 0;
    int64_t updatedAt = 0; // unix seconds
};

struct GiftCode {
    std::string code;
    int64_t coins = 0;
    int64_t maxUses = 1;
    int64_t used = 0;
    std::optional<int64_t> expiresAt; // unix seconds; the code is refused from this instant on
};

// One analytics event as the game reports it: a level started, won for the first time or helped by a paid hint
// (type "progression", status "start", "complete" or "fail"), or a coin pack bought (type "business").
struct AnalyticsEvent {
    std::string id; // the game's own id: an event sent twice is kept once
    std::string type;
    std::string status;
    std::string levelType; // "Words", "Proverbs", "MoviesAndSeries"
    int level = 0;
    std::string currency;
    int64_t amount = 0;
    std::string itemType;
    std::string itemId;
    std::string cartType;
    std::string happenedAt; // the device's UTC time, YYYY-MM-DDTHH:MM:SSZ
};

// What the events say of one level: how often it was started, won for the first time, and paid help on.
struct LevelStats {
    std::string levelType;
    int level = 0;
    int64_t starts = 0;
    int64_t completions = 0;
    int64_t paidHints = 0;
};

// A player's latest backup: the store as the game exported it, the restore code that fetches it and the hash
// of the device secret that may replace it.
struct PlayerBackup {
    std::string playerId;
    std::string code;       // the nine characters, no dashes
    std::string secretHash; // SecretHash text, never the secret
    std::string store;
    int64_t updatedAt = 0;
};

// Everything the service keeps, behind one interface so the endpoints and admin commands never see which
// database holds it. Every operation is one database transaction: several server processes on one database
// behave as one service because no invariant lives in process memory.
class Storage {
public:
    virtual ~Storage() = default;

    // Stores the post (replacing the player's row) and answers the player's rank: 1 + players with more stars.
    virtual int64_t SavePlayer(const PlayerPost& post, int64_t now) = 0;
    // The best `limit` players, most stars first, ties by who reached the score first.
    virtual std::vector<PlayerPost> TopPlayers(int limit) = 0;
    // The same players' names and stars only (no ids), which the score index holds by itself, so no player's
    // row is read.
    virtual std::vector<std::pair<std::string, int>> TopNames(int limit) = 0;
    virtual std::optional<StoredPlayer> FindPlayer(const std::string& id) = 0;
    // The rank a player with `stars` has now; its cost does not grow with the number of players.
    virtual int64_t RankFor(int stars) = 0;
    virtual bool RemovePlayer(const std::string& id) = 0;

    // The coins of the code when this player may redeem it now (counting the use), nothing when it is unknown,
    // expired, used up or already redeemed by this player.
    virtual std::optional<int64_t> RedeemGift(const std::string& code, const std::string& playerId, int64_t now) = 0;
    // False when a code of that text exists already.
    virtual bool AddGift(const GiftCode& gift, int64_t now) = 0;
    virtual std::vector<GiftCode> ListGifts() = 0;

    virtual std::optional<std::string> PublishedVersion() = 0;
    virtual void PublishVersion(const std::string& text) = 0;

    // Keeps the events not kept before (by id) and answers how many were new.
    virtual int64_t StoreEvents(const std::vector<AnalyticsEvent>& events, int64_t now) = 0;
    // Every level any progression event names, by type (words, proverbs, films) then number.
    virtual std::vector<LevelStats> LevelStatistics() = 0;

    // Counts one request under `key` in the fixed window starting at `windowStart` and answers the count so far.
    virtual int64_t CountRequest(const std::string& key, int64_t windowStart) = 0;
    // Forgets request counts of windows that started before `windowStart`.
    virtual void ForgetRequestsBefore(int64_t windowStart) = 0;

    // The player's backup, or the backup a restore code fetches.
    virtual std::optional<PlayerBackup> FindBackupOfPlayer(const std::string& playerId) = 0;
    virtual std::optional<PlayerBackup> FindBackupByCode(const std::string& code) = 0;
    // Makes `backup` the player's only one when the player's current code is still `expectedCode` (empty: the
    // player has none); false when another backup came in between.
    virtual bool PutBackup(const PlayerBackup& backup, const std::string& expectedCode) = 0;
    // Counts one restore attempt under `key` in the window starting at `windowStart` (older windows are
    // forgotten) and answers the count so far.
    virtual int64_t CountRestoreAttempt(const std::string& key, int64_t windowStart) = 0;

    // The schema version the database is at after opening (migrations applied).
    virtual int SchemaVersion() = 0;

    // Opens "sqlite:PATH" or "postgresql://..." (also "postgres://..."), creating or migrating the schema;
    // throws StorageError with a clear message when it cannot.
    static std::unique_ptr<Storage> Open(const std::string& url, int connections = 4);
};

} // namespace server
