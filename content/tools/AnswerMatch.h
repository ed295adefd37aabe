#pragma once
#include <string>
#include <vector>

// How two answers are compared across the catalogue: a player who has solved «جارو برقی» or «آب» has also
// solved «جاروبرقی» and «اب», and one who has solved «از سیر تا پیاز» has nearly solved «سیر تا پیاز».
class AnswerMatch {
public:
    AnswerMatch() = delete;

    // One letter per look: alef madda and alef with hamza read as alef, yeh and waw with hamza as yeh and waw,
    // a lone hamza and Arabic yeh as nothing and Persian yeh.
    static std::string FoldLetters(const std::string& text);
    // The answer as it is recognised: spaces removed, letters folded.
    static std::string Key(const std::string& answer);
    // The answer's words, letters folded and a final yeh (the indefinite «آشی» of «نخود هر آشی») dropped, so
    // runs of words compare as a reader hears them.
    static std::vector<std::string> Words(const std::string& answer);
};
