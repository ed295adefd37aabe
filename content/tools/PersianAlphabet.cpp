/*
 * Holds the letter table and the rules on which characters an answer may use. IsAnswerLetter
 * decides, Refusal words the reason, and Family groups the forms that DecoyDealer keeps out
 * together.
 */
#include "PersianAlphabet.h"

#include <algorithm>
#include <cstdio>

#include "engine/Utf8.h"

const std::vector<PersianAlphabet::Letter>& PersianAlphabet::Letters() {
    // DecoyDealer walks this list in order, so moving a letter or changing a weight changes the
    // decoys dealt. The weights need not reach a round total because the dealer sums them: of 8815
    // here, ا takes 1160, about 13 percent.
    static const std::vector<Letter> letters{
        {"ا", 1160}, {"ب", 380}, {"پ", 80},  {"ت", 440}, {"ث", 10},  {"ج", 90},  {"چ", 60},  {"ح", 90},
        {"خ", 140},  {"د", 600}, {"ذ", 20},  {"ر", 630}, {"ز", 170}, {"ژ", 5},   {"س", 290}, {"ش", 200},
        {"ص", 50},   {"ض", 20},  {"ط", 40},  {"ظ", 10},  {"ع", 140}, {"غ", 30},  {"ف", 120}, {"ق", 100},
        {"ک", 290},  {"گ", 150}, {"ل", 230}, {"م", 520}, {"ن", 590}, {"و", 550}, {"ه", 630}, {"ی", 980},
    };
    return letters;
}

bool PersianAlphabet::IsAnswerLetter(const std::string& character) {
    // Allowed in answers but absent from the table, so they are never dealt as decoys.
    static const std::vector<std::string> extra{"آ", "ئ", "ؤ", "أ", "ء"};
    const auto& letters = Letters();
    return std::any_of(letters.begin(), letters.end(), [&](const Letter& l) { return l.text == character; }) ||
           std::find(extra.begin(), extra.end(), character) != extra.end();
}

// Every path returns a message, even for an accepted letter, so ask IsAnswerLetter first.
std::string PersianAlphabet::Refusal(const std::string& character) {
    if (character == "\u064A") return "Arabic yeh \u064A (U+064A); write \u06CC (U+06CC)";
    if (character == "\u0643") return "Arabic kaf \u0643 (U+0643); write \u06A9 (U+06A9)";
    if (character == "\u0649") return "alef maksura \u0649 (U+0649); write \u06CC (U+06CC)";
    if (character == "\u0629") return "teh marbuta \u0629 (U+0629); write \u0647 or \u062A";
    if (character == "\u200C") return "a ZWNJ (U+200C); write the parts as words separated by a space";
    // Only the first code point is looked at from here on; an empty text is shown as U+0000.
    std::u32string cp = engine::Utf8::Decode(character);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", cp.empty() ? 0u : static_cast<unsigned>(cp[0]));
    if (!cp.empty() && ((cp[0] >= 0x064B && cp[0] <= 0x065F) || cp[0] == 0x0670))
        return std::string("a diacritic (") + code + ")";
    if (!cp.empty() && ((cp[0] >= 0x06F0 && cp[0] <= 0x06F9) || (cp[0] >= '0' && cp[0] <= '9')))
        return std::string("a digit (") + code + "); write the number in letters";
    return "\"" + character + "\" (" + code + "), which is not a Persian letter";
}

// The result includes the letter itself, so a letter without variants still bans itself.
std::vector<std::string> PersianAlphabet::Family(const std::string& letter) {
    if (letter == "ا" || letter == "آ" || letter == "أ") return {"ا", "آ", "أ"};
    if (letter == "ی" || letter == "ئ") return {"ی", "ئ"};
    if (letter == "و" || letter == "ؤ") return {"و", "ؤ"};
    return {letter};
}
