/*
 * Turns a posted batch of JSON lines into analytics events and stores the good ones in a single
 * call. Handle splits the text into views of the form's own bytes, ParseEvent makes each an event
 * or nothing, and small helpers check the single fields. A bad line costs only itself, while a
 * wrong number of lines refuses the batch before anything is parsed. The three counts in the
 * answer add up to the non-blank lines sent.
 */
#include "endpoints/EventsEndpoint.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "TextRules.h"

namespace server {
namespace {

constexpr size_t kMaxTextBytes = 64;
constexpr int64_t kMaxAmount = 1'000'000'000;
constexpr int kMaxLevel = 99999;

bool IsEventId(const std::string& id) {
    if (id.size() < 16 || id.size() > 64) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

bool IsUtcStamp(const std::string& t) {
    static const char* const shape = "dddd-dd-ddTdd:dd:ddZ";
    if (t.size() != 20) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        // A 'd' in the shape stands for one digit, and the other characters must match exactly.
        // The length test above keeps `i` inside the shape.
        if (shape[i] == 'd' ? (t[i] < '0' || t[i] > '9') : t[i] != shape[i]) return false;
    }
    return true;
}

// "Words 12" -> the type and the level; the text the game's progression ids have.
bool ParseProgression(const std::string& text, AnalyticsEvent& e) {
    // The split is at the first space, so a second space lands in `number` and fails the digit
    // check.
    size_t space = text.find(' ');
    if (space == std::string::npos) return false;
    std::string type = text.substr(0, space);
    std::string number = text.substr(space + 1);
    if (type != "Words" && type != "Proverbs" && type != "MoviesAndSeries") return false;
    // At most five digits keep std::stoi within range. Refusing a leading zero gives each level
    // one spelling and rules out level 0.
    if (number.empty() || number.size() > 5 || number[0] == '0') return false;
    for (char c : number) {
        if (c < '0' || c > '9') return false;
    }
    int level = std::stoi(number);
    if (level > kMaxLevel) return false;
    e.levelType = type;
    e.level = level;
    return true;
}

// A text field of a business event: present, bounded, no control characters.
bool Text(const nlohmann::json& j, const char* name, std::string& out) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_string()) return false;
    // Filled before the check, so `out` can hold refused text when this returns false; ParseEvent
    // then drops the whole event.
    out = it->get<std::string>();
    return !out.empty() && TextRules::IsBoundedText(out, kMaxTextBytes);
}

} // namespace

std::optional<AnalyticsEvent> EventsEndpoint::ParseEvent(std::string_view line) {
    if (!TextRules::IsUtf8(line)) return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    AnalyticsEvent e;
    if (!Text(j, "id", e.id) || !IsEventId(e.id)) return std::nullopt;
    if (!Text(j, "time", e.happenedAt) || !IsUtcStamp(e.happenedAt)) return std::nullopt;
    if (!Text(j, "type", e.type)) return std::nullopt;
    if (e.type == "progression") {
        std::string progression;
        if (!Text(j, "status", e.status) || (e.status != "start" && e.status != "complete" && e.status != "fail"))
            return std::nullopt;
        if (!Text(j, "progression", progression) || !ParseProgression(progression, e)) return std::nullopt;
        return e;
    }
    if (e.type == "business") {
        auto amount = j.find("amount");
        // An amount written as 5.0 is a floating-point value in JSON and is refused here.
        if (amount == j.end() || !amount->is_number_integer()) return std::nullopt;
        // An unsigned value too large for int64_t turns negative in this conversion, so the range
        // check below refuses it as well.
        e.amount = amount->get<int64_t>();
        if (e.amount < 0 || e.amount > kMaxAmount) return std::nullopt;
        if (!Text(j, "currency", e.currency) || !Text(j, "itemType", e.itemType) || !Text(j, "itemId", e.itemId) ||
            !Text(j, "cartType", e.cartType))
            return std::nullopt;
        return e;
    }
    return std::nullopt;
}

ServiceReply EventsEndpoint::Handle(const Form& form, EndpointContext& context) {
    if (auto missing = Missing(form, {"events"})) return *missing;
    std::string_view text = *form.Get("events");
    std::vector<std::string_view> lines;
    // Takes one line a turn, dropping a carriage return before the newline. Blank lines are
    // skipped and do not count towards MaxBatch: "a\r\n\nb" gives the two lines "a" and "b".
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    if (lines.empty() || lines.size() > static_cast<size_t>(MaxBatch)) {
        return ServiceReply::Error(400, "a batch holds 1 to " + std::to_string(MaxBatch) + " events, one a line, not " +
                                            std::to_string(lines.size()));
    }
    std::vector<AnalyticsEvent> events;
    int64_t refused = 0;
    for (std::string_view line : lines) {
        if (auto e = ParseEvent(line)) {
            events.push_back(std::move(*e));
        } else {
            ++refused;
        }
    }
    // With each line refused there is nothing to store, and the answer is still a success. Of five
    // lines with one refused and three new, the answer is "stored 3 duplicates 1 refused 1".
    int64_t stored = events.empty() ? 0 : context.storage.StoreEvents(events, context.now());
    int64_t duplicates = static_cast<int64_t>(events.size()) - stored;
    return ServiceReply::Ok("stored " + std::to_string(stored) + " duplicates " + std::to_string(duplicates) +
                            " refused " + std::to_string(refused));
}

} // namespace server
