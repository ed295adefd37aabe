#include "endpoints/GiftCodeEndpoint.h"

#include "Storage.h"
#include "TextRules.h"

namespace server {
namespace {

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

} // namespace

ServiceReply GiftCodeEndpoint::Handle(const Form& form, EndpointContext& context) {
    if (auto missing = Missing(form, {"code", "id", "version"})) return *missing;
    std::string id(*form.Get("id"));
    if (!TextRules::IsPlayerId(id)) return ServiceReply::Error(400, "the id must be a lower-case GUID");
    if (!TextRules::IsBoundedText(*form.Get("version"), TextRules::MaxVersionBytes)) {
        return ServiceReply::Error(400, "the version is longer than 64 bytes or holds control characters");
    }
    // Spaces typed around a code are not part of it; a text that no code can have is simply not a code.
    std::string_view code = TrimSpaces(*form.Get("code"));
    if (code.empty() || !TextRules::IsBoundedText(code, TextRules::MaxCodeBytes)) return ServiceReply::Ok("null");
    auto coins = context.storage.RedeemGift(std::string(code), id, context.now());
    return ServiceReply::Ok(coins ? std::to_string(*coins) : "null");
}

} // namespace server
