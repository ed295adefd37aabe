/*
 * Defines the service interface's destructor and the mapping from a status to its event word.
 */
#include "platform/AnalyticsService.h"

namespace platform {

AnalyticsService::~AnalyticsService() = default;

std::string AnalyticsService::Name(Status status) {
    switch (status) {
    case Status::Start:
        return "start";
    case Status::Complete:
        return "complete";
    case Status::Fail:
        return "fail";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

} // namespace platform
