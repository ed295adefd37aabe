/*
 * Exchanges a typed restore code for its stored save, passing an address limit and then a code
 * limit before the backup is looked up.
 */
#include "endpoints/RestoreEndpoint.h"

#include "RestoreCode.h"
#include "Storage.h"

namespace server {

ServiceReply RestoreEndpoint::Handle(const Form& form, EndpointContext& context) {
    if (auto missing = Missing(form, {"code"})) return *missing;
    std::string_view typed = *form.Get("code");
    int64_t now = context.now();
    // Rounds down to the window's start: at 7300 the window is 7200 and Retry-After is 3500.
    int64_t window = now - now % WindowSeconds;
    const auto limited = [&] {
        return ServiceReply{
            429, "too many restore attempts", {{"Retry-After", std::to_string(window + WindowSeconds - now)}}};
    };
    // Counted before the code is looked at, so a guesser learns nothing more from a well-formed guess.
    if (!context.clientAddress.empty() &&
        context.storage.CountRestoreAttempt("address " + context.clientAddress, window) > AttemptsPerAddress) {
        return limited();
    }
    std::optional<std::string> code = RestoreCode::Normalize(typed);
    if (!code) return ServiceReply::Ok("null");
    // Counted under the normalized code, so different spellings share one limit; the sixth attempt
    // in a window is refused.
    if (context.storage.CountRestoreAttempt("code " + *code, window) > AttemptsPerCode) return limited();
    std::optional<PlayerBackup> backup = context.storage.FindBackupByCode(*code);
    if (!backup) return ServiceReply::Ok("null");
    return ServiceReply::Ok(backup->store);
}

} // namespace server
