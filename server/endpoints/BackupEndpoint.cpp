/*
 * Stores a save as the player's one backup and answers a fresh restore code. The fields are
 * checked first, then an existing backup must be claimed by its code or its secret, and only then
 * is the new record built. The code read with the current backup goes along to PutBackup, which
 * ties the ownership check to the write without a lock here.
 */
#include "endpoints/BackupEndpoint.h"

#include <nlohmann/json.hpp>

#include "RestoreCode.h"
#include "SecretHash.h"
#include "Storage.h"
#include "TextRules.h"

namespace server {
namespace {

bool IsSecret(std::string_view s) {
    if (s.size() < BackupEndpoint::MinSecretBytes || s.size() > BackupEndpoint::MaxSecretBytes) return false;
    for (char c : s) {
        // A byte above 0x7F fails whether char is signed (it is negative) or unsigned (it is above
        // '~').
        if (c <= ' ' || c > '~') return false;
    }
    return true;
}

// A save export: one JSON object naming its format; the game checks the rest when it restores.
bool IsSaveExport(std::string_view store) {
    // With exceptions switched off, malformed JSON comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(store, nullptr, false);
    return !doc.is_discarded() && doc.is_object() && doc.value("format", "") == "pendori-save";
}

} // namespace

ServiceReply BackupEndpoint::Handle(const Form& form, EndpointContext& context) {
    if (auto missing = Missing(form, {"id", "secret", "store"})) return *missing;
    std::string id(*form.Get("id"));
    std::string secret(*form.Get("secret"));
    std::string_view store = *form.Get("store");
    if (!TextRules::IsPlayerId(id)) return ServiceReply::Error(400, "\"id\" is not a player id");
    if (!IsSecret(secret)) {
        return ServiceReply::Error(400, "\"secret\" must be " + std::to_string(MinSecretBytes) + " to " +
                                            std::to_string(MaxSecretBytes) + " printable characters");
    }
    if (store.size() > MaxStoreBytes) {
        return ServiceReply::Error(413, "a backup holds at most " + std::to_string(MaxStoreBytes) + " bytes");
    }
    if (!TextRules::IsUtf8(store) || !IsSaveExport(store)) {
        return ServiceReply::Error(400, "\"store\" is not a save export");
    }
    std::optional<PlayerBackup> current = context.storage.FindBackupOfPlayer(id);
    if (current) {
        std::optional<std::string> restoredFrom;
        if (auto code = form.Get("code")) restoredFrom = RestoreCode::Normalize(*code);
        // A matching code skips the slow hash. A code that does not normalize leaves
        // `restoredFrom` empty, so the secret has to match.
        bool owner =
            (restoredFrom && *restoredFrom == current->code) || SecretHash::Matches(secret, current->secretHash);
        if (!owner) return ServiceReply::Error(403, "this player's backup was made with another secret");
    }
    PlayerBackup next;
    next.playerId = id;
    std::string written = RestoreCode::Generate();
    // The normalized form is stored because RestoreEndpoint looks codes up in that form; the
    // player gets the written one.
    next.code = *RestoreCode::Normalize(written);
    next.secretHash = SecretHash::Make(secret);
    next.store = std::string(store);
    next.updatedAt = context.now();
    // When two first backups race, both expect an empty code, so the later one gets the 409
    // instead of replacing the earlier.
    if (!context.storage.PutBackup(next, current ? current->code : "")) {
        return ServiceReply::Error(409, "another backup of this player came in at the same time; try again");
    }
    return ServiceReply::Ok(written);
}

} // namespace server
