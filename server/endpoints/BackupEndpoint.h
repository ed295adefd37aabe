#pragma once

#include "Endpoint.h"

namespace server {

// "Backup.php": keeps a player's store (the game's save export) as the player's only backup and answers the
// restore code that fetches it, "ABCD-EFGH-K". Form fields: "id", "secret" (made on the device, kept here only
// as a slow salted hash), "store", and "code", the restore code this device restored from, which lets a new
// installation that has not the old secret take over the player's backups. A player's backup is replaced only
// with the secret or the code of the current one (403 otherwise); a replaced backup's code fetches nothing.
class BackupEndpoint : public Endpoint {
public:
    static constexpr size_t MaxStoreBytes = 64 * 1024;
    static constexpr size_t MinSecretBytes = 32;
    static constexpr size_t MaxSecretBytes = 128;

    std::string Name() const override { return "Backup.php"; }
    Method Accepts() const override { return Method::Post; }
    // A store percent-encoded can take three bytes for each of its own.
    size_t MaxBodyBytes() const override { return 3 * MaxStoreBytes + 4096; }
    ServiceReply Handle(const Form& form, EndpointContext& context) override;
};

} // namespace server
