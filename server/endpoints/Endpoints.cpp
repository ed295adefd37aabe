/*
 * Makes one instance of each endpoint class and hands it to the service as a unique_ptr, so the
 * caller keeps nothing to free. Another endpoint joins by its include above and an Add line in
 * this function.
 */
#include "Service.h"
#include "endpoints/BackupEndpoint.h"
#include "endpoints/EventsEndpoint.h"
#include "endpoints/GetGameVersionEndpoint.h"
#include "endpoints/GetUsersEndpoint.h"
#include "endpoints/GiftCodeEndpoint.h"
#include "endpoints/RestoreEndpoint.h"
#include "endpoints/SetUser2Endpoint.h"

namespace server {

// Every endpoint of the service, one line each.
void AddGameEndpoints(Service& service) {
    service.Add(std::make_unique<SetUser2Endpoint>());
    service.Add(std::make_unique<GetUsersEndpoint>());
    service.Add(std::make_unique<GiftCodeEndpoint>());
    service.Add(std::make_unique<GetGameVersionEndpoint>());
    service.Add(std::make_unique<EventsEndpoint>());
    service.Add(std::make_unique<BackupEndpoint>());
    service.Add(std::make_unique<RestoreEndpoint>());
}

} // namespace server
