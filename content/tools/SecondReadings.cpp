/*
 * Answers are filed under their game mode and board shape, and a set of buttons is then tested
 * against the entries of one shape. Spelled sees only what Add has filed so far, so the whole
 * catalogue must be added before its result is complete. Entries and buttons pass through the same
 * Count, which keeps their folded pieces comparable.
 */
#include "SecondReadings.h"

#include "AnswerMatch.h"
#include "engine/Utf8.h"

std::vector<std::string> SecondReadings::Pieces(GameMode mode, const std::string& answer) {
    if (mode == GameMode::Words) return engine::Utf8::Split(answer, ' ');
    std::vector<std::string> letters;
    for (const auto& c : engine::Utf8::Characters(answer)) {
        if (c != " ") letters.push_back(c);
    }
    return letters;
}

// "ab cde" gives {2, 3} in a letter mode and {2} in Words mode.
std::vector<int> SecondReadings::Shape(GameMode mode, const std::string& answer) {
    std::vector<std::string> words = engine::Utf8::Split(answer, ' ');
    if (mode == GameMode::Words) return {static_cast<int>(words.size())};
    std::vector<int> shape;
    for (const auto& w : words) shape.push_back(static_cast<int>(engine::Utf8::Length(w)));
    return shape;
}

std::map<std::string, int> SecondReadings::Count(GameMode, const std::vector<std::string>& pieces) {
    // Buttons that look alike (alef and alef madda, the yeh forms) spell alike for the player.
    std::map<std::string, int> count;
    for (const auto& p : pieces) ++count[AnswerMatch::FoldLetters(p)];
    return count;
}

void SecondReadings::Add(GameMode mode, const std::string& answer) {
    byShape_[{mode, Shape(mode, answer)}].push_back(
        Entry{answer, AnswerMatch::Key(answer), Count(mode, Pieces(mode, answer))});
}

std::vector<std::string> SecondReadings::Spelled(GameMode mode, const std::string& answer,
                                                 const std::vector<std::string>& buttons) const {
    std::vector<std::string> out;
    auto shape = byShape_.find({mode, Shape(mode, answer)});
    if (shape == byShape_.end()) return out;
    std::string self = AnswerMatch::Key(answer);
    std::map<std::string, int> have = Count(mode, buttons);
    for (const auto& e : shape->second) {
        // Comparing folded keys also skips a repeated entry of the same answer and spellings that
        // differ only by folding.
        if (e.key == self) continue;
        bool spelled = true;
        for (const auto& [piece, n] : e.pieces) {
            auto it = have.find(piece);
            // Presence is not enough: an entry that needs a piece twice fails when the buttons
            // hold it once.
            if (it == have.end() || it->second < n) {
                spelled = false;
                break;
            }
        }
        if (spelled) out.push_back(e.answer);
    }
    return out;
}
