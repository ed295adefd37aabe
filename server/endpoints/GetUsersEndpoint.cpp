#include "endpoints/GetUsersEndpoint.h"

#include "Storage.h"

namespace server {

ServiceReply GetUsersEndpoint::Handle(const Form&, EndpointContext& context) {
    std::string body;
    for (const PlayerPost& p : context.storage.TopPlayers(context.settings.topPlayers)) {
        body += p.name;
        body += '#';
        body += std::to_string(p.stars);
        body += ';';
    }
    return ServiceReply::Ok(std::move(body));
}

} // namespace server
