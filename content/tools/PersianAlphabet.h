#pragma once
#include <string>
#include <vector>

// The letters an answer may use and how common each is in Persian text, so letter decoys look like the
// letters a real word would have.
class PersianAlphabet {
public:
    PersianAlphabet() = delete;

    struct Letter {
        std::string text;
        int weight; // relative frequency in running text, in hundredths of a percent
    };

    // The 32 letters of the alphabet with their frequencies; the decoy letters are drawn from these.
    static const std::vector<Letter>& Letters();
    // True for a letter an answer may contain: the 32 letters, alef madda and the hamza forms.
    static bool IsAnswerLetter(const std::string& character);
    // Why a character may not stand in an answer (Arabic yeh, ZWNJ, a diacritic...), or the empty text.
    static std::string Refusal(const std::string& character);
    // Letters that read as the same letter on a button (alef and alef madda): a decoy must avoid them all.
    static std::vector<std::string> Family(const std::string& letter);
};
