/*
 * Turns a posted form into one player row and answers with the player's own line. The fields are
 * checked in turn and the first problem ends the request, so SavePlayer sees only a post that
 * passed every check.
 */
#include "endpoints/SetUser2Endpoint.h"

#include "Storage.h"
#include "TextRules.h"

namespace server {

ServiceReply SetUser2Endpoint::Handle(const Form& form, EndpointContext& context) {
    // Must stay first: the results of form.Get below are dereferenced without a test of their own.
    if (auto missing = Missing(form, {"id", "username", "stars", "leveltypes", "purchasehistory", "otherinfo"})) {
        return *missing;
    }
    PlayerPost post;
    post.id = *form.Get("id");
    post.name = *form.Get("username");
    if (!TextRules::IsPlayerId(post.id)) return ServiceReply::Error(400, "the id must be a lower-case GUID");
    if (auto problem = TextRules::NameProblem(post.name)) return ServiceReply::Error(400, std::string(*problem));
    auto stars = TextRules::ParseStars(*form.Get("stars"));
    if (!stars) return ServiceReply::Error(400, "stars must be a whole number from 0 to 2147");
    post.stars = *stars;
    post.levelTypes = *form.Get("leveltypes");
    post.purchaseHistory = *form.Get("purchasehistory");
    post.otherInfo = *form.Get("otherinfo");
    for (const std::string* text : {&post.levelTypes, &post.purchaseHistory, &post.otherInfo}) {
        if (!TextRules::IsBoundedText(*text, TextRules::MaxSummaryBytes)) {
            return ServiceReply::Error(400, "a summary field is longer than 256 bytes or holds control characters");
        }
    }
    // With rank 12, name abc and 30 stars the reply is "12#abc#30".
    int64_t rank = context.storage.SavePlayer(post, context.now());
    return ServiceReply::Ok(std::to_string(rank) + "#" + post.name + "#" + std::to_string(post.stars));
}

} // namespace server
