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

// Where the first byte that does not belong to a well-formed UTF-8 sequence sits (overlong forms and
// surrogates included), or npos: the asset is JSON, whose writer stops at such a byte with no place named.
std::size_t FirstBadByte(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (b < 0x80) {
            length = 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        } else {
            return i;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (i + k >= s.size()) return i;
            auto c = static_cast<unsigned char>(s[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return i;
        }
        i += length;
    }
    return std::string::npos;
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
        // The line is still read, so its key is not reported missing as well; the problem keeps the record out.
        if (std::size_t bad = FirstBadByte(raw); bad != std::string::npos) {
            record.problems.emplace_back(number, "line is not valid UTF-8 (byte " + std::to_string(bad + 1) + ")");
        } else if (std::size_t nul = raw.find('\0'); nul != std::string::npos) {
            record.problems.emplace_back(number, "line holds a NUL byte (byte " + std::to_string(nul + 1) + ")");
        }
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
