/*
 * Loads the pairs that are excused on purpose and answers whether a given pair is among them. Read
 * turns each record of the file into an entry, reporting a faulty one instead of throwing. Allows
 * marks the entry it matches as used, and ReportUnused lists those still unmarked, so it must run
 * after the last Allows call.
 */
#include "ContentExceptions.h"

#include <map>

#include "SeasonSource.h"

namespace {

// Strips spaces only, since values reach this code as written after the colon; a text of nothing
// but spaces becomes empty.
std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The key a rule is written under in the file.
const std::map<std::string, std::string>& Rules() {
    // The right-hand names are what Entry::rule stores and Allows compares, so callers must pass
    // exactly these.
    static const std::map<std::string, std::string> rules{
        {"duplicate", "duplicate"}, {"near", "near duplicate"}, {"reading", "second reading"}};
    return rules;
}

} // namespace

ContentExceptions ContentExceptions::Read(const std::filesystem::path& contentDir,
                                          std::vector<ContentProblem>& problems) {
    ContentExceptions out;
    std::filesystem::path file = contentDir / FileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return out;
    SeasonSource source;
    try {
        source = SeasonSource::Read(file);
    } catch (const std::exception& e) {
        problems.push_back({FileName, 0, 0, "exceptions", e.what()});
        return out;
    }
    for (const auto& record : source.records) {
        auto bad = [&](int line, const std::string& what) {
            problems.push_back({FileName, 0, line, "exceptions", what});
        };
        for (const auto& [line, what] : record.problems) bad(line, what);
        if (!record.problems.empty()) continue;
        Entry entry;
        int rules = 0;
        for (const auto& [key, value] : record.fields) {
            if (key == "reason") continue;
            auto rule = Rules().find(key);
            if (rule == Rules().end()) {
                bad(value.line, "unknown key \"" + key + "\"; an entry is duplicate:, near: or reading: and reason:");
                continue;
            }
            ++rules;
            entry.rule = rule->second;
            entry.line = value.line;
            // Only the first bar splits. Without one, substr up to npos takes the whole value as
            // the first answer and the second stays empty, so the check below reports it.
            auto bar = value.text.find('|');
            entry.first = Trim(value.text.substr(0, bar));
            entry.second = bar == std::string::npos ? "" : Trim(value.text.substr(bar + 1));
            if (entry.first.empty() || entry.second.empty()) bad(value.line, "write the pair as \"answer | answer\"");
        }
        auto reason = record.fields.find("reason");
        if (reason == record.fields.end() || Trim(reason->second.text).empty()) {
            bad(record.line, "an exception needs a reason");
            continue;
        }
        if (rules != 1) {
            bad(record.line, "an entry names exactly one pair");
            continue;
        }
        // Already reported in the loop above, so it is dropped here without a second problem.
        if (entry.first.empty() || entry.second.empty()) continue;
        entry.reason = Trim(reason->second.text);
        out.entries_.push_back(entry);
    }
    return out;
}

bool ContentExceptions::Allows(const std::string& rule, const std::string& first, const std::string& second) {
    for (auto& e : entries_) {
        if (e.rule != rule) continue;
        // A second reading has a direction, so its swapped form does not match.
        bool match = (e.first == first && e.second == second) ||
                     (rule != "second reading" && e.first == second && e.second == first);
        if (!match) continue;
        // Only the first match is marked; a repeated entry further down stays unused and gets
        // reported.
        e.used = true;
        return true;
    }
    return false;
}

void ContentExceptions::ReportUnused(std::vector<ContentProblem>& problems) const {
    for (const auto& e : entries_) {
        if (!e.used)
            problems.push_back({FileName, 0, e.line, "exceptions",
                                e.rule + " «" + e.first + "» | «" + e.second + "» matches nothing; remove it"});
    }
}
