/*
 * Pins down how engine::Utf8 cuts text into characters, counts, decodes, encodes, shortens and
 * splits it. The first test runs one table through three functions, so their idea of a character
 * cannot drift apart; the others call one or two functions on literal inputs. No state passes
 * between tests.
 */
#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using engine::Utf8;

TEST(Utf8Test, CharactersLengthAndDecodeAgreeOnGoodAndMalformedText) {
    struct Case {
        std::string text;
        std::vector<std::string> characters;
        std::u32string decoded;
    };
    const std::vector<Case> cases{
        {"", {}, U""},
        {"سیب", {"س", "ی", "ب"}, U"سیب"},
        {"a 🍎", {"a", " ", "🍎"}, U"a 🍎"},
        // A lone continuation byte, a truncated sequence and an overlong "/" each stay one character of one
        // byte, and decode to one replacement character each.
        {"\x80"
         "b",
         {"\x80", "b"},
         U"\uFFFDb"},
        {"\xD8", {"\xD8"}, U"\uFFFD"},
        {"\xC0\xAF", {"\xC0", "\xAF"}, U"\uFFFD\uFFFD"},
        // An encoded surrogate is not a character either.
        {"\xED\xA0\x80", {"\xED", "\xA0", "\x80"}, U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::Characters(c.text), c.characters) << c.text;
        // Length counts characters, not bytes: "سیب" is six bytes and must give 3.
        EXPECT_EQ(Utf8::Length(c.text), c.characters.size()) << c.text;
        EXPECT_EQ(Utf8::Decode(c.text), c.decoded) << c.text;
    }
}

TEST(Utf8Test, EncodeRoundTripsAndRefusesNonScalarValues) {
    const std::u32string text = U"پندوری ۱۲ 🇮🇷";
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(text)), text);
    EXPECT_EQ(Utf8::Encode(U'ی'), "ی");
    EXPECT_THROW(Utf8::Encode(char32_t{0xD800}), std::invalid_argument);
    EXPECT_THROW(Utf8::Encode(char32_t{0x110000}), std::invalid_argument);
    // The string overload replaces where the single-character one throws, so a lone surrogate
    // becomes U+FFFD.
    EXPECT_EQ(Utf8::Encode(std::u32string(1, char32_t{0xDFFF})), "\uFFFD");
}

TEST(Utf8Test, DropLastTakesOneWholeCharacter) {
    EXPECT_EQ(Utf8::DropLast("سیب"), "سی");
    EXPECT_EQ(Utf8::DropLast("a🍎"), "a");
    EXPECT_EQ(Utf8::DropLast("ب"), "");
    EXPECT_EQ(Utf8::DropLast(""), "");
    // The stray byte is a character of its own, so it alone goes.
    EXPECT_EQ(Utf8::DropLast("ab\x80"), "ab");
}

TEST(Utf8Test, SplitKeepsEmptyParts) {
    EXPECT_EQ(Utf8::Split("سیب زمینی", ' '), (std::vector<std::string>{"سیب", "زمینی"}));
    // Four separators give five parts, the first and last of them empty.
    EXPECT_EQ(Utf8::Split(" a  b ", ' '), (std::vector<std::string>{"", "a", "", "b", ""}));
    // Empty text still gives one empty part, not an empty list.
    EXPECT_EQ(Utf8::Split("", ' '), (std::vector<std::string>{""}));
}
