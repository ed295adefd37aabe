#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

// A text the player types into; whoever mirrors or checks it listens to its value-changed event.
class InputField : public Component {
public:
    using Handler = std::function<void(const std::string&)>;

    std::string placeholder;
    int characterLimit = 0; // 0 for none, counted in characters

    const std::string& GetText() const { return text_; }
    // Replaces the text (as typing does) and fires the value-changed event when it changed.
    void SetText(const std::string& value);
    // Sets the text without firing the event.
    void SetTextWithoutNotify(const std::string& value) { text_ = value; }
    int AddValueChangedHandler(Handler handler);
    void RemoveValueChangedHandler(int id);
    std::size_t HandlerCount() const { return handlers_.size(); }

private:
    std::string text_;
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

} // namespace engine
