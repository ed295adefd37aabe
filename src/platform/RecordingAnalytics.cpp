/*
 * Turns each analytics event into one line of text, appended in call order.
 */
#include "platform/RecordingAnalytics.h"

namespace platform {

void RecordingAnalytics::ProgressionEvent(Status status, const std::string& progression) {
    events.push_back("progression " + Name(status) + " " + progression);
}

void RecordingAnalytics::BusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                       const std::string& itemId, const std::string& cartType) {
    // Fields are joined without quoting, so a cart type such as "1, 1, 1" adds spaces of its own.
    events.push_back("business " + currency + " " + std::to_string(amount) + " " + itemType + " " + itemId + " " +
                     cartType);
}

} // namespace platform
