#include "storage/RTLInputText.h"

void RTLInputText::Awake() {
    if (!inputField) return;
    handlerId_ = inputField->AddValueChangedHandler([this](const std::string& value) { OnInputValueChanged(value); });
    // A field filled before its hidden dialog first showed (a stored name) reads right away.
    OnInputValueChanged(inputField->GetText());
}

void RTLInputText::OnDestroy() {
    if (inputField && handlerId_) inputField->RemoveValueChangedHandler(handlerId_);
    handlerId_ = 0;
}

void RTLInputText::OnInputValueChanged(const std::string& newValue) {
    if (RTLText) RTLText->SetText(newValue);
}
