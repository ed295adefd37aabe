/*
 * Cuts a text field's value to its character limit and tells its listeners only when the cut value
 * differs.
 */
#include "engine/InputField.h"

#include <algorithm>

namespace engine {
namespace {

// Cuts UTF-8 text to at most limit characters.
std::string Truncate(const std::string& text, int limit) {
    if (limit <= 0) return text;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so the cut falls only before a lead
        // byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (count == limit) return text.substr(0, i);
            ++count;
        }
    }
    return text;
}

} // namespace

void InputField::SetText(const std::string& value) {
    std::string next = Truncate(value, characterLimit);
    if (next == text_) return;
    text_ = next;
    // The loop runs over a copy, so a handler may add or remove handlers meanwhile.
    auto snapshot = handlers_;
    for (auto& [id, handler] : snapshot) handler(text_);
}

int InputField::AddValueChangedHandler(Handler handler) {
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

void InputField::RemoveValueChangedHandler(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

} // namespace engine
