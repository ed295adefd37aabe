/*
 * Builds the board for a level and runs the loop that follows each placed piece. SetAnswerCells
 * replaces the lines and cells; EnterAnswer then fills the target cell, moves the target to the
 * first empty one and tests the board once it is full. Cells call back into UpdateSelectCells when
 * they are cleared. answerList and LastIndexAnswer are the shared state: a cell's index number
 * equals its position in the list, and LastIndexAnswer names the target.
 */
#include "puzzle/AnswerManager.h"

#include <algorithm>

#include "engine/Instance.h"
#include "puzzle/Answer.h"
#include "puzzle/GameManager.h"
#include "puzzle/InputButton.h"
#include "puzzle/LevelManager.h"
#include "engine/Utf8.h"
#include "feedback/SoundManager.h"

namespace {

// Timed levels use the same one-letter cells as letter levels.
bool LetterModes(GameMode mode) { return mode == GameMode::Letters || mode == GameMode::Time; }

} // namespace

AnswerManager& AnswerManager::Instance() { return engine::InstanceOf<AnswerManager>(); }

void AnswerManager::Awake() { GetScene().RegisterInstance(this); }

// Clear leaves LastIndexAnswer alone; the new cells all start unfilled, so CheckAfterEnter brings
// the target back to cell 0. The mode is read from LevelManager, which therefore has to be set
// before this call.
void AnswerManager::SetAnswerCells(const std::string& answer, const std::vector<std::string>& correctAnswers) {
    Clear();
    answerString = answer;
    GameMode mode = LevelManager::Instance().gameMode();
    if (LetterModes(mode)) {
        AddLettersAnswerCells();
    } else if (mode == GameMode::Words) {
        AddWordsAnswerCells(correctAnswers);
    }
    CheckAfterEnter();
    UpdateAnswerCellsSize();
}

void AnswerManager::EnterAnswer(InputButton& inputButton) {
    GetAnswerLastIndex().ChangeValue(inputButton);
    CheckAfterEnter();
}

// The target moves first, so the selection mark is already settled when a full board wins or
// flashes.
void AnswerManager::CheckAfterEnter() {
    UpdateSelectCells();
    CheckAnswer();
    CheckFillAnswerAndSetActiveClearBtn();
}

// Takes the first gap rather than the cell after the last entry: with 0, 1 and 3 filled, the
// target is 2. When no cell is empty the index is left for ChangeSelect to settle.
void AnswerManager::UpdateSelectCells() {
    for (std::size_t i = 0; i < answerList.size(); ++i) {
        if (!answerList[i]->Fill()) {
            LastIndexAnswer = static_cast<int>(i);
            break;
        }
    }
    ChangeSelect();
}

// Revealed cells don't count, since the player can't remove them; a board holding only revealed
// pieces hides the clear button.
void AnswerManager::CheckFillAnswerAndSetActiveClearBtn() {
    bool placed =
        std::any_of(answerList.begin(), answerList.end(), [](Answer* a) { return a->Fill() && !a->IsTrue(); });
    ClearButton->SetActive(placed);
}

void AnswerManager::ClearAllAnswerBtn() {
    // Cells call back into the board while clearing, so walk a copy.
    auto cells = answerList;
    // Revealed cells ignore the call, so the target ends on the first cell that isn't revealed.
    for (Answer* a : cells) a->ClearAnswer();
}

// at() throws std::out_of_range when the board has no cells.
Answer& AnswerManager::GetAnswerLastIndex() { return *answerList.at(static_cast<std::size_t>(LastIndexAnswer)); }

std::vector<std::string> AnswerManager::LetterLines(const std::string& answer) {
    std::vector<std::string> parts = engine::Utf8::Split(answer, ' ');
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < parts.size()) {
        // Pairs greedily from the left, and the joining space isn't counted. Words of 5, 4 and 3
        // letters give two lines: 5 + 4 = 9 is too long, so the first stands alone, then 4 + 3 = 7
        // fits.
        if (i + 1 < parts.size() &&
            engine::Utf8::Length(parts[i]) + engine::Utf8::Length(parts[i + 1]) <= LetterMaxLength) {
            lines.push_back(parts[i] + " " + parts[i + 1]);
            i += 2;
        } else {
            lines.push_back(parts[i]);
            i += 1;
        }
    }
    return lines;
}

std::vector<std::vector<std::string>> AnswerManager::WordLines(const std::vector<std::string>& words) {
    std::vector<std::vector<std::string>> runs;
    // Twelve words start runs at 0, 5 and 10, and min cuts the last one to two words.
    for (std::size_t start = 0; start < words.size(); start += WordMaxLength)
        runs.push_back(MakeWordPack(start, std::min(words.size(), start + WordMaxLength), words));
    return runs;
}

// Words of up to eight letters keep full size; a ten-letter word shrinks the whole board to 0.8.
float AnswerManager::ScaleForLongestWord(std::size_t letters) {
    switch (letters) {
    case 9:
        return 0.875f;
    case 10:
        return 0.8f;
    case 11:
        return 0.725f;
    case 12:
        return 0.675f;
    default:
        return 1;
    }
}

void AnswerManager::UpdateAnswerCellsSize() {
    float scale = 1;
    // Measures single words because a joined pair never exceeds LetterMaxLength letters, so only a
    // lone word can need shrinking. Word mode keeps scale 1, which also undoes the scale of an
    // earlier letter level.
    if (LevelManager::Instance().gameMode() != GameMode::Words) {
        std::size_t longest = 0;
        for (const auto& w : engine::Utf8::Split(answerString, ' '))
            longest = std::max(longest, engine::Utf8::Length(w));
        scale = ScaleForLongestWord(longest);
    }
    Board->Rect().scale = {scale, scale, scale};
}

// answerList holds bare pointers to cells inside the destroyed lines, so it is emptied in the same
// step. The counters restart so that object names begin at 0 on each board.
void AnswerManager::Clear() {
    for (const auto& line : Board->Children()) line->Destroy();
    words.clear();
    answerList.clear();
    lines_ = 0;
    spaces_ = 0;
    GuideLight->SetActive(false);
}

void AnswerManager::AddLettersAnswerCells() {
    IndexAnswer = 0;
    words = engine::Utf8::Split(answerString, ' ');
    for (const auto& text : LetterLines(answerString)) AddAnswerCells(text);
}

void AnswerManager::AddWordsAnswerCells(const std::vector<std::string>& correctAnswers) {
    IndexAnswer = 0;
    words = correctAnswers;
    for (const auto& run : WordLines(correctAnswers)) AddAnswerCells(run);
}

std::vector<std::string> AnswerManager::MakeWordPack(std::size_t startIndex, std::size_t endIndex,
                                                     const std::vector<std::string>& words) {
    return {words.begin() + static_cast<std::ptrdiff_t>(startIndex),
            words.begin() + static_cast<std::ptrdiff_t>(endIndex)};
}

// A space takes room on the line but no index: "ab cd" gives cells 0 to 3 with a gap between 1 and
// 2. IndexAnswer runs on across lines and is reset only by the callers.
void AnswerManager::AddAnswerCells(const std::string& text) {
    engine::GameObject& container = NewLine();
    for (const auto& c : engine::Utf8::Characters(text)) {
        if (c == " ") {
            AddSpace(container);
        } else {
            AddAnswer(c, IndexAnswer, container);
            IndexAnswer += 1;
        }
    }
}

void AnswerManager::AddAnswerCells(const std::vector<std::string>& run) {
    engine::GameObject& container = NewLine();
    for (const auto& word : run) {
        AddAnswer(word, IndexAnswer, container);
        IndexAnswer += 1;
    }
}

// The line is named on its outer object, but cells go into its first child, so the line template
// must have one.
engine::GameObject& AnswerManager::NewLine() {
    engine::GameObject& line = lineAnswerObject.Instantiate(*Board);
    line.SetName("Line" + std::to_string(lines_++));
    return *line.Child(0);
}

// Appending in index order is what keeps index and list position equal. The cell template must
// carry an Answer component, as the pointer is used straight away.
void AnswerManager::AddAnswer(const std::string& trueAnswer, int index, engine::GameObject& container) {
    engine::GameObject& cell = GetAnswerObject().Instantiate(container);
    cell.SetName("Answer" + std::to_string(index));
    Answer* answer = cell.GetComponent<Answer>();
    answer->SetValue(trueAnswer, index);
    answerList.push_back(answer);
}

void AnswerManager::AddSpace(engine::GameObject& container) {
    SpaceObject.Instantiate(container).SetName("Space" + std::to_string(spaces_++));
}

const engine::Template& AnswerManager::GetAnswerObject() const {
    return LetterModes(LevelManager::Instance().gameMode()) ? LetterAnswerObject : WordAnswerObject;
}

void AnswerManager::ChangeSelect() {
    if (answerList.empty()) return;
    // Clears every mark first, so at most one cell is marked afterwards.
    for (Answer* a : answerList) a->SetActiveSelect(false);
    Answer& target = *answerList.at(static_cast<std::size_t>(LastIndexAnswer));
    if (!target.Fill()) {
        target.SetActiveSelect(true);
    } else {
        // On a full board no cell is marked and the index rests on the last cell, which keeps it
        // in range.
        LastIndexAnswer = static_cast<int>(answerList.size()) - 1;
    }
}

void AnswerManager::CheckAnswer() {
    // A board without cells is never full: it must not win by itself.
    if (answerList.empty() || !CheckAllFilledAnswer()) return;
    if (CheckAllTrueAnswer()) {
        ShowAnswer(true);
        return;
    }
    ShowAnswer(false);
    // Switched off first so that a light still on from an earlier wrong board is activated afresh.
    GuideLight->SetActive(false);
    GuideLight->SetActive(true);
}

// A right board goes to the timed run or to the normal win, depending on the mode. A wrong one
// flashes every cell that isn't revealed and keeps the pieces in place.
void AnswerManager::ShowAnswer(bool answer) {
    if (answer) {
        if (LevelManager::Instance().gameMode() == GameMode::Time) {
            GameManager::Instance().TimeLevelWin();
        } else {
            GameManager::Instance().LevelWin();
        }
        return;
    }
    for (Answer* a : answerList) a->ShowFalseValue();
    SoundManager::Instance().PlayWrongAnswer();
}

bool AnswerManager::CheckAllTrueAnswer() const {
    return std::all_of(answerList.begin(), answerList.end(), [](Answer* a) { return a->CheckTrueAnswer(); });
}

// all_of is true for an empty list, hence the separate emptiness test in CheckAnswer.
bool AnswerManager::CheckAllFilledAnswer() const {
    return std::all_of(answerList.begin(), answerList.end(), [](Answer* a) { return a->Fill(); });
}
