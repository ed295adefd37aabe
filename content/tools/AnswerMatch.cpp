/*
 * Reduces answers to forms that can be compared, with FoldLetters as the common first step of Key
 * and Words, so both judge letters alike.
 */
#include "AnswerMatch.h"

#include <algorithm>

#include "engine/Utf8.h"

std::string AnswerMatch::FoldLetters(const std::string& text) {
    std::string out;
    for (const auto& c : engine::Utf8::Characters(text)) {
        if (c == "آ" || c == "أ" || c == "إ") {
            out += "ا";
        } else if (c == "ئ" || c == "\u064A") {
            out += "ی";
        } else if (c == "ؤ") {
            out += "و";
        } else if (c != "ء") {
            out += c;
        }
    }
    return out;
}

std::string AnswerMatch::Key(const std::string& answer) {
    std::string out = FoldLetters(answer);
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    return out;
}

std::vector<std::string> AnswerMatch::Words(const std::string& answer) {
    static const std::string yeh = "ی";
    std::vector<std::string> out;
    for (const auto& w : engine::Utf8::Split(FoldLetters(answer), ' ')) {
        if (w.empty()) continue;
        std::string word = w;
        // Folded «اشی» has three letters and becomes «اش», while the two-letter «سی» keeps its
        // yeh. The comparison is of bytes, so it takes the letter's whole UTF-8 length.
        if (engine::Utf8::Length(word) > 2 && word.size() >= yeh.size() &&
            word.compare(word.size() - yeh.size(), yeh.size(), yeh) == 0)
            word.erase(word.size() - yeh.size());
        out.push_back(word);
    }
    return out;
}
