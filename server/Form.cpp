/*
 * Parse cuts the body at each "&" and each pair at its first "=", decodes both halves and keeps
 * the fields in order. The first malformed pair ends it with no form at all, so callers never see
 * part of one. Encode goes the other way, escaping whatever Parse would treat as special.
 */
#include "Form.h"

#include "TextRules.h"

namespace server {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "a%2Bb+c" becomes "a+b c". UTF-8 is checked only after unescaping, since one character may span
// several escapes, as in "%C3%A9".
bool Decode(std::string_view in, std::string& out) {
    out.clear();
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must lie inside the text: "%4" is refused, while "%41" gives 4 * 16 + 1
            // = 65, the letter A.
            if (i + 2 >= in.size()) return false;
            int hi = HexValue(in[i + 1]);
            int lo = HexValue(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return TextRules::IsUtf8(out);
}

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

} // namespace

std::optional<Form> Form::Parse(std::string_view body, std::string* error) {
    Form form;
    if (body.empty()) return form;
    size_t start = 0;
    // For "a=1&" start reaches 4, the size, and yields one last empty pair; start then becomes 5
    // and the loop ends.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        std::string_view pair = body.substr(start, end - start);
        start = end + 1;
        // A trailing "&" or "&&" is an empty pair, which browsers and HTTP libraries skip as well.
        if (pair.empty()) continue;
        // Only the first "=" divides, so "a=b=c" has the value "b=c". Without one, the whole pair
        // is the name and the value stays empty.
        size_t eq = pair.find('=');
        std::string name, value;
        if (!Decode(pair.substr(0, eq), name) ||
            (eq != std::string_view::npos && !Decode(pair.substr(eq + 1), value))) {
            Fail(error, "bad percent escape or text that is not UTF-8");
            return std::nullopt;
        }
        if (name.empty()) {
            Fail(error, "a field without a name");
            return std::nullopt;
        }
        // Names are compared after decoding, so "a=1&%61=2" counts as the same field twice.
        if (form.Get(name)) {
            Fail(error, "a field given twice");
            return std::nullopt;
        }
        form.fields_.emplace_back(std::move(name), std::move(value));
    }
    return form;
}

// The view points into this form's own storage and must not outlive it.
std::optional<std::string_view> Form::Get(std::string_view name) const {
    for (const auto& [key, value] : fields_) {
        if (key == name) return std::string_view(value);
    }
    return std::nullopt;
}

std::string Form::Encode(const std::vector<std::pair<std::string, std::string>>& fields) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    auto append = [&](const std::string& text) {
        // Unsigned bytes keep c >> 4 between 0 and 15 for non-ASCII text; byte 0xC3 is written as
        // "%C3".
        for (unsigned char c : text) {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                c == '.' || c == '~') {
                out.push_back(static_cast<char>(c));
            } else if (c == ' ') {
                out.push_back('+');
            } else {
                out.push_back('%');
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 15]);
            }
        }
    };
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out.push_back('&');
        append(fields[i].first);
        out.push_back('=');
        append(fields[i].second);
    }
    return out;
}

} // namespace server
