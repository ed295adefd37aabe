/*
 * Joins the top names and stars into one text, such as "Ana#12;Bo#9;", in storage's order; no
 * players give an empty body.
 */
#include "endpoints/GetUsersEndpoint.h"

#include "Storage.h"

namespace server {

ServiceReply GetUsersEndpoint::Handle(const Form&, EndpointContext& context) {
    std::string body;
    for (const auto& [name, stars] : context.storage.TopNames(context.settings.topPlayers)) {
        body += name;
        body += '#';
        body += std::to_string(stars);
        body += ';';
    }
    return ServiceReply::Ok(std::move(body));
}

} // namespace server
