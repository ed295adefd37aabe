#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// A URL-encoded form as the game posts it, parsed strictly: a body the server cannot read one way only (a bad
// percent escape, text that is not UTF-8, a field named twice) is refused instead of guessed at.
class Form {
public:
    // The form, or nothing when the body is malformed; `error` then says why.
    static std::optional<Form> Parse(std::string_view body, std::string* error = nullptr);

    // The field's value, or nothing when the form lacks it.
    std::optional<std::string_view> Get(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }

    // The form written back in URL encoding, fields in order (tests and benchmarks post with it).
    static std::string Encode(const std::vector<std::pair<std::string, std::string>>& fields);

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

} // namespace server
