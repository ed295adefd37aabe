/*
 * Keeps one cell's pieces, linked button and picture in step. ChangeValue fills the cell and links
 * the button it came from, and ClearAnswer empties it and lets that button go. ShowTrueValue locks
 * it, after which clearing, the wrong flash and the select switch return early. Clearing calls
 * back into AnswerManager, so the cell's own state has to be right before that call.
 */
#include "puzzle/Answer.h"

#include "puzzle/AnswerManager.h"
#include "puzzle/InputButton.h"
#include "feedback/SoundManager.h"
#include "puzzle/LevelSteps.h"

namespace {

// Compares the whole piece, so only a lone yeh is interchangeable, not a word containing one.
bool IsYeh(const std::string& piece) { return piece == "\u064A" || piece == "\u06CC"; }

} // namespace

Answer::Answer() {
    // Registered at construction so a cell copied under a hidden panel can still run its delayed reset.
    RegisterInvokable("ShowDefault", [this] { ShowDefault(); });
}

void Answer::SetValue(const std::string& answer, int index) {
    trueAnswer = answer;
    indexNumber = index;
}

void Answer::ClearAnswerBtn() {
    ClearAnswer();
    SoundManager::Instance().PlayRemove();
}

void Answer::SelectBtn() {
    LevelSteps::Instance().ChooseCellToReveal(indexNumber);
    SoundManager::Instance().PlayButton();
}

// fill drops before the board is called, because UpdateSelectCells looks for the first unfilled
// cell: with cells 0 to 3 filled, clearing 1 makes 1 the target.
void Answer::ClearAnswer() {
    if (isTrue) return;
    fill = false;
    AnswerManager& board = AnswerManager::Instance();
    board.UpdateSelectCells();
    AnswerButton->Object().SetActive(false);
    InputButtonNotSelect();
    board.CheckFillAnswerAndSetActiveClearBtn();
}

// Nothing resets isTrue, so the cell stays locked until the board is rebuilt with new cells.
void Answer::ShowTrueValue() {
    fill = true;
    isTrue = true;
    ChangeText(trueAnswer);
    ChangeSpriteAnswer(TrueAnswer);
    AnswerButton->interactable = false;
}

void Answer::ShowFalseValue() {
    if (isTrue) return;
    ChangeSpriteAnswer(FalseAnswer);
    // The name has to match the one registered in the constructor.
    Invoke("ShowDefault", 0.5);
}

void Answer::ChangeValue(::InputButton& inputButton) {
    fill = true;
    // Releases the previous button before the new link is stored; the other way round the new
    // button would be released.
    InputButtonNotSelect();
    InputButton = &inputButton;
    enterAnswer = inputButton.Value();
    Selected->SetActive(false);
    ChangeText(enterAnswer);
    ChangeSpriteAnswer(DefaultAnswer);
}

void Answer::SetActiveSelect(bool value) { Selected->SetActive(value); }

bool Answer::CheckTrueAnswer() const { return SamePiece(enterAnswer, trueAnswer); }

void Answer::SetActiveSelectBtn(bool value) {
    if (isTrue) return;
    AnswerPanel->SetActive(!value);
    SelectBttn->SetActive(value);
}

bool Answer::SamePiece(const std::string& entered, const std::string& expected) {
    return entered == expected || (IsYeh(entered) && IsYeh(expected));
}

// A picture counts as shown only when both sprite and colour match; anything unmatched reads as
// "Default".
std::string Answer::Look() const {
    Picture shown{AnswerImage->sprite, AnswerImage->color};
    if (shown == TrueAnswer) return "True";
    if (shown == FalseAnswer) return "False";
    return "Default";
}

void Answer::ChangeText(const std::string& value) { Txt->SetText(value); }

void Answer::ShowDefault() {
    // A cell revealed during the flash keeps its revealed look: a reveal is final for the level.
    if (isTrue) return;
    // Only the picture goes back: a cell emptied during the flash must not show its old piece again.
    AnswerImage->SetSprite(DefaultAnswer.sprite);
    AnswerImage->color = DefaultAnswer.color;
}

// Also switches the button object back on after ClearAnswer hid it, which is why ShowDefault sets
// the picture itself.
void Answer::ChangeSpriteAnswer(const Picture& sprite) {
    AnswerImage->SetSprite(sprite.sprite);
    AnswerImage->color = sprite.color;
    AnswerButton->Object().SetActive(true);
}

void Answer::InputButtonNotSelect() {
    // An empty or revealed-only cell may have no button, and a second call finds the link already
    // gone.
    if (!InputButton) return;
    InputButton->NotSelect();
    InputButton = nullptr;
}
