#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RtlText.h"

class Answer;

// One input button: carries a piece of the answer or a decoy, puts it into the board's target cell when
// pressed and stays hidden while its piece sits in a cell.
class InputButton : public engine::Component {
public:
    engine::RtlText* Txt = nullptr;
    engine::GameObject* Btn = nullptr;
    bool Disabled = false;

    void Answer(::Answer* value) { answer = value; }
    const std::string& Value() const { return stringValue; }
    // The cell this button's piece went to, or none.
    ::Answer* LinkedAnswer() const { return answer; }

    void SetValue(const std::string& value);
    void Select();
    void NotSelect();
    void Disable();
    void Button();
    void RemoveAnswer();

private:
    void ChangeText(const std::string& value);

    std::string stringValue;
    ::Answer* answer = nullptr;
};
