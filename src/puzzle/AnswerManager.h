#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Template.h"

class Answer;
class InputButton;

// The answer board: lays the cells out on lines, keeps the target cell the next piece goes to, and tests the
// board after every change, handing a full right board to level play and flashing a full wrong one.
class AnswerManager : public engine::Component {
public:
    static constexpr int LetterMaxLength = 8;
    static constexpr int WordMaxLength = 5;

    engine::Template LetterAnswerObject;
    engine::Template WordAnswerObject;
    engine::Template SpaceObject;
    engine::Template lineAnswerObject;
    // Where the lines go; the board is scaled as a whole.
    engine::GameObject* Board = nullptr;
    engine::GameObject* ClearButton = nullptr;
    engine::GameObject* GuideLight = nullptr;

    static AnswerManager& Instance();
    void Awake() override;

    const std::vector<Answer*>& AnswerList() const { return answerList; }
    void SetAnswerCells(const std::string& answer, const std::vector<std::string>& correctAnswers);
    void EnterAnswer(InputButton& inputButton);
    void CheckAfterEnter();
    void UpdateSelectCells();
    void CheckFillAnswerAndSetActiveClearBtn();
    void ClearAllAnswerBtn();
    Answer& GetAnswerLastIndex();

    // The texts of the letter-mode lines: one word, or two words and a space when they have at most
    // LetterMaxLength letters together. The content compiler checks answers against the same layout.
    static std::vector<std::string> LetterLines(const std::string& answer);
    // The word-mode lines: consecutive runs of WordMaxLength words, the last holding the rest.
    static std::vector<std::vector<std::string>> WordLines(const std::vector<std::string>& words);
    // The board's scale for the longest word in letter modes.
    static float ScaleForLongestWord(std::size_t letters);

private:
    void UpdateAnswerCellsSize();
    void Clear();
    void AddLettersAnswerCells();
    void AddWordsAnswerCells(const std::vector<std::string>& words);
    static std::vector<std::string> MakeWordPack(std::size_t startIndex, std::size_t endIndex,
                                                 const std::vector<std::string>& words);
    void AddAnswerCells(const std::string& text);
    void AddAnswerCells(const std::vector<std::string>& run);
    void AddAnswer(const std::string& trueAnswer, int index, engine::GameObject& container);
    void AddSpace(engine::GameObject& container);
    engine::GameObject& NewLine();
    const engine::Template& GetAnswerObject() const;
    void ChangeSelect();
    void CheckAnswer();
    void ShowAnswer(bool answer);
    bool CheckAllTrueAnswer() const;
    bool CheckAllFilledAnswer() const;

    std::string answerString;
    std::vector<std::string> words;
    std::vector<Answer*> answerList;
    int LastIndexAnswer = 0;
    int IndexAnswer = 0;
    int lines_ = 0;
    int spaces_ = 0;
};
