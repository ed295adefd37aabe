/*
 * Checks how a URL-encoded body becomes a list of name and value pairs and back again: a table of
 * bodies is parsed against exact fields or a refusal, then a list is encoded, parsed and compared.
 */
#include <gtest/gtest.h>

#include "Form.h"

using server::Form;

TEST(FormTest, DecodesTheGamesFormsAndRefusesWhatCannotBeRead) {
    struct Case {
        std::string body;
        bool ok;
        // Expected pairs in the order the body gives them. They are compared only when the body
        // parses, so refused cases leave them empty.
        std::vector<std::pair<std::string, std::string>> fields;
    };
    const std::vector<Case> cases = {
        {"", true, {}},
        {"a=1&b=2", true, {{"a", "1"}, {"b", "2"}}},
        {"a=&b", true, {{"a", ""}, {"b", ""}}},
        {"a=1&&b=2&", true, {{"a", "1"}, {"b", "2"}}},
        {"name=Ali+Reza%20K", true, {{"name", "Ali Reza K"}}},
        {"n=%DA%A9%D8%A7%D8%B1%D8%A8%D8%B1", true, {{"n", "کاربر"}}},
        {"x=a%3Db%26c", true, {{"x", "a=b&c"}}},
        {"x=%2b%2B", true, {{"x", "++"}}},
        {"x=%", false, {}},
        {"x=%4", false, {}},
        {"x=%zz", false, {}},
        {"x=%FF", false, {}},       // not UTF-8
        {"x=%C0%80", false, {}},    // over-long encoding
        {"x=%ED%A0%80", false, {}}, // a surrogate
        {"x=%E2%82", false, {}},    // cut short
        {"=1", false, {}},
        {"a=1&a=2", false, {}},
    };
    for (const Case& c : cases) {
        std::string why;
        auto form = Form::Parse(c.body, &why);
        // ASSERT ends the whole test at the first wrong verdict, so later bodies are not tried.
        ASSERT_EQ(form.has_value(), c.ok) << c.body;
        if (form) {
            EXPECT_EQ(form->Fields(), c.fields) << c.body;
        } else {
            EXPECT_FALSE(why.empty()) << c.body;
        }
    }
}

TEST(FormTest, EncodingRoundTrips) {
    std::vector<std::pair<std::string, std::string>> fields = {
        {"username", "کاربر 3f#;&=+%"}, {"otherinfo", "1.0 + Bazaar + Ads: 0"}, {"empty", ""}};
    auto form = Form::Parse(Form::Encode(fields));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Fields(), fields);
    // A field sent empty gives an empty string, a field not sent gives no value.
    EXPECT_EQ(form->Get("empty"), std::optional<std::string_view>(""));
    EXPECT_EQ(form->Get("missing"), std::nullopt);
}
