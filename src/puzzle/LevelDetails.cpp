/*
 * Reads one level record from JSON field by field and writes it back. Small helpers fetch a named
 * field, check its kind and throw with the field's name; FromJson stops at the first fault, so a
 * record is returned whole or not at all.
 */
#include "puzzle/LevelDetails.h"

#include <stdexcept>

namespace {

// The result refers into the record, so the record must outlive its use.
const nlohmann::json& Field(const nlohmann::json& record, const char* name) {
    auto it = record.find(name);
    if (it == record.end()) throw std::runtime_error(std::string("no \"") + name + "\"");
    return *it;
}

std::string Text(const nlohmann::json& record, const char* name) {
    const auto& v = Field(record, name);
    if (!v.is_string()) throw std::runtime_error(std::string("\"") + name + "\" is not a text");
    return v.get<std::string>();
}

std::vector<std::string> Texts(const nlohmann::json& record, const char* name) {
    const auto& v = Field(record, name);
    if (!v.is_array()) throw std::runtime_error(std::string("\"") + name + "\" is not an array");
    std::vector<std::string> out;
    for (const auto& e : v) {
        if (!e.is_string()) throw std::runtime_error(std::string("\"") + name + "\" holds something not a text");
        out.push_back(e.get<std::string>());
    }
    return out;
}

} // namespace

LevelDetails LevelDetails::FromJson(const nlohmann::json& record) {
    if (!record.is_object()) throw std::runtime_error("a record is not an object");
    LevelDetails d;
    d.Answer = Text(record, "Answer");
    const auto& difficulty = Field(record, "Difficulty");
    // The kind is tested first because get<int> on a text would throw the JSON library's own error
    // instead of this message. Both 3 and 1.0 are refused.
    if (!difficulty.is_number_integer() || difficulty.get<int>() < 0 || difficulty.get<int>() > 2)
        throw std::runtime_error("\"Difficulty\" is not 0, 1 or 2");
    d.Difficulty = static_cast<LevelDifficulty>(difficulty.get<int>());
    d.Emojis = Texts(record, "Emojis");
    d.CorrectAnswers = Texts(record, "CorrectAnswers");
    d.AdditionalAnswers = Texts(record, "AdditionalAnswers");
    // Only proverbs carry a meaning and only films and series extra information.
    if (record.contains("Meaning")) d.Meaning = Text(record, "Meaning");
    // An absent key leaves the text empty, but a present value of another kind still throws.
    if (record.contains("OtherInfo")) d.OtherInfo = Text(record, "OtherInfo");
    return d;
}

nlohmann::ordered_json LevelDetails::ToJson() const {
    nlohmann::ordered_json j;
    j["Answer"] = Answer;
    j["Difficulty"] = static_cast<int>(Difficulty);
    j["Emojis"] = Emojis;
    j["CorrectAnswers"] = CorrectAnswers;
    j["AdditionalAnswers"] = AdditionalAnswers;
    // Both optional texts are written even when empty; reading them back gives an equal record.
    j["Meaning"] = Meaning;
    j["OtherInfo"] = OtherInfo;
    return j;
}
