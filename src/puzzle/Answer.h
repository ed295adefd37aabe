#pragma once
#include <string>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RtlText.h"
#include "engine/Vec2.h"

class InputButton;

// One cell of the answer board: the piece that belongs there, the piece the player put there and the
// button it came from, and the cell's looks (empty, placed, wrong for a moment, revealed).
class Answer : public engine::Component {
public:
    // A cell picture: a sprite path, or none to draw the cell's shape in the colour.
    struct Picture {
        std::string sprite;
        engine::Color color;
        bool operator==(const Picture&) const = default;
    };

    engine::GameObject* Selected = nullptr;
    engine::GameObject* SelectBttn = nullptr;
    engine::GameObject* AnswerPanel = nullptr;
    engine::Button* AnswerButton = nullptr;
    engine::Image* AnswerImage = nullptr;
    engine::RtlText* Txt = nullptr;
    Picture TrueAnswer;
    Picture FalseAnswer;
    Picture DefaultAnswer;

    Answer();

    bool Fill() const { return fill; }
    bool IsTrue() const { return isTrue; }
    const std::string& TrueValue() const { return trueAnswer; }
    const std::string& EnteredValue() const { return enterAnswer; }
    int IndexNumber() const { return indexNumber; }
    ::InputButton* LinkedButton() const { return InputButton; }
    // Which of the three pictures the cell shows now: "True", "False" or "Default".
    std::string Look() const;

    void SetValue(const std::string& answer, int index);
    void ClearAnswerBtn();
    void ClearAnswer();
    void ShowTrueValue();
    void ShowFalseValue();
    void ChangeValue(::InputButton& inputButton);
    void SetActiveSelect(bool value);
    bool CheckTrueAnswer() const;
    void SetActiveSelectBtn(bool value);
    void SelectBtn();

    // Exact equality, except that the Arabic and the Persian yeh stand for each other.
    static bool SamePiece(const std::string& entered, const std::string& expected);

private:
    void ChangeText(const std::string& value);
    void ShowDefault();
    void ChangeSpriteAnswer(const Picture& sprite);
    void InputButtonNotSelect();

    std::string trueAnswer;
    std::string enterAnswer;
    int indexNumber = 0;
    ::InputButton* InputButton = nullptr;
    bool fill = false;
    bool isTrue = false;
};
