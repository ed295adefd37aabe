/*
 * Pressing a button asks the board for its target cell and, unless that cell is already true,
 * enters the piece there and hides the button; showing the button again drops its link to the
 * cell.
 */
#include "puzzle/InputButton.h"

#include "puzzle/Answer.h"
#include "puzzle/AnswerManager.h"
#include "engine/Instance.h"
#include "feedback/SoundManager.h"

void InputButton::SetValue(const std::string& value) {
    // The flag must fall before NotSelect, which returns early on a disabled button and would
    // leave it hidden.
    Disabled = false;
    ChangeText(value);
    stringValue = value;
    NotSelect();
}

void InputButton::Select() { Btn->SetActive(false); }

void InputButton::NotSelect() {
    if (Disabled) return;
    answer = nullptr;
    Btn->SetActive(true);
}

void InputButton::Disable() {
    Disabled = true;
    Select();
}

void InputButton::Button() {
    AnswerManager& board = AnswerManager::Instance();
    answer = &board.GetAnswerLastIndex();
    if (answer->IsTrue()) {
        answer = nullptr;
    } else {
        board.EnterAnswer(*this);
        Select();
    }
    SoundManager::Instance().PlaySelect();
}

void InputButton::RemoveAnswer() {
    if (answer) answer->ClearAnswer();
}

void InputButton::ChangeText(const std::string& value) { Txt->SetText(value); }
