/*
 * Asks the registered Reachability for its answer, turning a failed lookup into false.
 */
#include "platform/Reachability.h"

#include "engine/Services.h"

namespace platform {

bool Reachability::Check(const engine::Services& services) {
    const Reachability* r = services.Find<Reachability>();
    return r && r->IsReachable();
}

} // namespace platform
