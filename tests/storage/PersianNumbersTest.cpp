/*
 * Compares both forms of ToPersianNumber(), for an int and for a text, with tables of fixed
 * results. The text cases also check that the number of characters stays the same while the number
 * of bytes may grow.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "storage/PersianNumbers.h"

namespace {

// Characters, not bytes: Persian digits take two bytes each in UTF-8.
std::size_t CodePoints(const std::string& utf8) {
    // Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 marks a continuation
    // byte. The four bytes of "۱۲" therefore give 2.
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

} // namespace

TEST(PersianNumbersTest, WholeNumbersBecomePersianDigits) {
    // INT_MIN has no positive counterpart in an int, so a conversion that negates the value first
    // would overflow on it.
    const std::vector<std::pair<int, std::string>> cases{
        {0, "۰"},
        {1250, "۱۲۵۰"},
        {-7, "-۷"},
        {1234567890, "۱۲۳۴۵۶۷۸۹۰"},
        {INT_MAX, "۲۱۴۷۴۸۳۶۴۷"},
        {INT_MIN, "-۲۱۴۷۴۸۳۶۴۸"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(PersianNumbers::ToPersianNumber(value), expected) << value;
}

TEST(PersianNumbersTest, OnlyAsciiDigitsOfATextChange) {
    // The last case has a zero byte inside, so its lengths are given explicitly: 3 bytes become 5
    // as two digits grow by one byte each. Its literals are split because "\02" would be read as a
    // single octal escape.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"0123456789", "۰۱۲۳۴۵۶۷۸۹"},
        {"03:59", "۰۳:۵۹"},
        {"سطح 12 از 25", "سطح ۱۲ از ۲۵"},
        {"1.0.0", "۱.۰.۰"},
        {"-3, +4 / 5%", "-۳, +۴ / ۵%"},
        {"۱۲۳", "۱۲۳"}, // already Persian
        {"٠١٢", "٠١٢"}, // Arabic-Indic digits are not Western digits
        {"abc XYZ !?", "abc XYZ !?"},
        {"😀7😀", "😀۷😀"}, // four-byte characters on both sides
        {std::string("1\0"
                     "2",
                     3),
         std::string("۱\0"
                     "۲",
                     5)},
    };
    for (const auto& [input, expected] : cases) {
        const std::string out = PersianNumbers::ToPersianNumber(input);
        EXPECT_EQ(out, expected) << input;
        EXPECT_EQ(CodePoints(out), CodePoints(input)) << input;
    }
}
