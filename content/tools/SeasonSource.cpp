#include "SeasonSource.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool IsKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key) {
        if (!(c >= 'a' && c <= 'z')) return false;
    }
    return true;
}

} // namespace

SeasonSource SeasonSource::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

SeasonSource SeasonSource::Parse(const std::string& text) {
    SeasonSource source;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    bool inRecord = false;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (number == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
        if (Trim(raw).empty()) {
            inRecord = false;
            continue;
        }
        if (raw[0] == '#') continue;
        if (!inRecord) {
            source.records.push_back(Record{number, {}, {}});
            inRecord = true;
        }
        Record& record = source.records.back();
        auto colon = raw.find(':');
        std::string key = colon == std::string::npos ? "" : raw.substr(0, colon);
        if (!IsKey(key)) {
            record.problems.emplace_back(number, "line is not \"key: value\"");
            continue;
        }
        // The value is kept as written after the one space that follows the colon, so stray spaces in an
        // answer are seen by the rules rather than silently trimmed.
        std::string value = raw.substr(colon + 1);
        if (!value.empty() && value[0] == ' ') value.erase(0, 1);
        if (record.fields.count(key)) {
            record.problems.emplace_back(number, "key \"" + key + "\" given twice");
            continue;
        }
        record.fields[key] = Value{value, number};
    }
    return source;
}
