#pragma once

#include "ConnectionPool.h"
#include "GroupCommit.h"
#include "Storage.h"

namespace server {

// The storage on any SQL engine behind SqlConnection: the same statements for SQLite and PostgreSQL (a few
// differ, chosen by the connection), each operation one transaction that is run again when the engine
// reports a conflict it can recover from.
class SqlStorage : public Storage {
public:
    // `helper` lives as long as the storage (a background task of its engine, or nothing). `groupCommit` lets
    // concurrent writes share transactions, for an engine that writes one transaction at a time.
    SqlStorage(ConnectionPool::Factory factory, int connections, std::shared_ptr<void> helper = nullptr,
               bool groupCommit = false);

    int64_t SavePlayer(const PlayerPost& post, int64_t now) override;
    std::vector<PlayerPost> TopPlayers(int limit) override;
    std::vector<std::pair<std::string, int>> TopNames(int limit) override;
    std::optional<StoredPlayer> FindPlayer(const std::string& id) override;
    int64_t RankFor(int stars) override;
    bool RemovePlayer(const std::string& id) override;
    std::optional<int64_t> RedeemGift(const std::string& code, const std::string& playerId, int64_t now) override;
    bool AddGift(const GiftCode& gift, int64_t now) override;
    std::vector<GiftCode> ListGifts() override;
    std::optional<std::string> PublishedVersion() override;
    void PublishVersion(const std::string& text) override;
    int64_t StoreEvents(const std::vector<AnalyticsEvent>& events, int64_t now) override;
    std::vector<LevelStats> LevelStatistics() override;
    int64_t CountRequest(const std::string& key, int64_t windowStart) override;
    void ForgetRequestsBefore(int64_t windowStart) override;
    std::optional<PlayerBackup> FindBackupOfPlayer(const std::string& playerId) override;
    std::optional<PlayerBackup> FindBackupByCode(const std::string& code) override;
    bool PutBackup(const PlayerBackup& backup, const std::string& expectedCode) override;
    int64_t CountRestoreAttempt(const std::string& key, int64_t windowStart) override;
    int SchemaVersion() override { return schemaVersion_; }

private:
    // Runs `work(connection)` in a write transaction; `work` answers what to return and whether to commit.
    template <class Work>
    auto Transaction(Work&& work);

    ConnectionPool pool_;
    std::unique_ptr<GroupCommit> group_;
    std::shared_ptr<void> helper_;
    int schemaVersion_ = 0;
};

} // namespace server
