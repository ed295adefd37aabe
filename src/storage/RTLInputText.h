#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/InputField.h"
#include "engine/RtlText.h"

// Shows what the player types into a plain input field through a right-to-left text, so Persian input reads
// shaped and in order while it is typed.
// The input field must live on this object or below it: both then go in the same removal pass, so the
// handler is taken off before either is freed.
class RTLInputText : public engine::Component {
public:
    engine::InputField* inputField = nullptr;
    engine::RtlText* RTLText = nullptr;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnInputValueChanged(const std::string& newValue);

    int handlerId_ = 0;
};
