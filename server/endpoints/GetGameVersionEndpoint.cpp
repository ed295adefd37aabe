/*
 * Reads the published version from storage on each request, so a newly published text needs no
 * restart to show.
 */
#include "endpoints/GetGameVersionEndpoint.h"

#include "Storage.h"

namespace server {

ServiceReply GetGameVersionEndpoint::Handle(const Form&, EndpointContext& context) {
    auto version = context.storage.PublishedVersion();
    if (!version) return ServiceReply::Error(404, "no version published");
    return ServiceReply::Ok(std::move(*version));
}

} // namespace server
