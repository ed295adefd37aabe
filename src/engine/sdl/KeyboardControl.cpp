#include "engine/sdl/KeyboardControl.h"

#include <string_view>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/sdl/KeyboardLayout.h"

namespace sdl {
namespace {

template <class Match>
void Collect(engine::GameObject& object, const Match& match, std::vector<engine::Button*>& out) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (auto* b = object.GetComponent<engine::Button>(); b && match(b->label) && b->CanPress()) out.push_back(b);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), match, out);
}

bool EndsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

const engine::Text* FirstText(const engine::GameObject& object) {
    if (auto* t = object.GetComponent<engine::Text>(); t && !t->text.empty()) return t;
    for (const auto& child : object.Children()) {
        if (child->IsDestroyed()) continue;
        if (const engine::Text* t = FirstText(*child)) return t;
    }
    return nullptr;
}

} // namespace

std::vector<engine::Button*> KeyboardControl::ShownButtons(engine::GameObject& root, const std::string& label) {
    std::vector<engine::Button*> out;
    Collect(
        root, [&label](const std::string& l) { return l == label; }, out);
    return out;
}

std::vector<engine::Button*> KeyboardControl::Reachable(const std::string& label) {
    std::vector<engine::Button*> out;
    engine::Scene* scene = engine_.ActiveScene();
    if (!scene) return out;
    auto match = [&label](const std::string& l) {
        return label.front() == '*' ? EndsWith(l, std::string_view(label).substr(1)) : l == label;
    };
    Collect(scene->Root(), match, out);
    // A button under an open dialog's shade is out of reach, for the keyboard as for the mouse.
    std::erase_if(out, [this](engine::Button* b) { return engine_.HitTest(b->Object().WorldRect().Center()) != b; });
    return out;
}

std::string KeyboardControl::Caption(const engine::Button& button) {
    const engine::Text* t = FirstText(button.Object());
    return t ? t->text : std::string();
}

void KeyboardControl::Queue(engine::Button& button) { engine_.QueuePress(button.Object().Path()); }

bool KeyboardControl::PressFirst(const std::string& label) {
    auto buttons = Reachable(label);
    if (buttons.empty()) return false;
    Queue(*buttons.front());
    return true;
}

bool KeyboardControl::Letter(const std::string& letter) {
    if (letter.empty() || bindings_.letter.empty()) return false;
    auto buttons = Reachable(bindings_.letter);
    for (engine::Button* b : buttons) {
        if (KeyboardLayout::SameLetter(Caption(*b), letter)) {
            Queue(*b);
            return true;
        }
    }
    // Proverbs are rebuilt from whole words: there a letter picks the first word that begins with it.
    for (engine::Button* b : buttons) {
        std::string piece = Caption(*b);
        if (piece.size() > letter.size() && KeyboardLayout::SameLetter(piece.substr(0, letter.size()), letter)) {
            Queue(*b);
            return true;
        }
    }
    return false;
}

bool KeyboardControl::Backspace() {
    // A cell's button shows only while it holds a piece, and a revealed cell's button takes no presses, so the
    // last one in board order is the last piece placed.
    if (bindings_.cell.empty()) return false;
    auto cells = Reachable(bindings_.cell);
    if (cells.empty()) return false;
    Queue(*cells.back());
    return true;
}

bool KeyboardControl::Escape() {
    if (!bindings_.back.empty() && PressFirst(bindings_.back)) return true;
    // With a dialog open the back button is out of reach: close the topmost dialog with its own close button.
    if (bindings_.closeSuffix.empty()) return false;
    auto closers = Reachable("*" + bindings_.closeSuffix);
    if (closers.empty()) return false;
    Queue(*closers.back());
    return true;
}

bool KeyboardControl::Enter() {
    for (const std::string& label : bindings_.enter) {
        if (!label.empty() && PressFirst(label)) return true;
    }
    return false;
}

} // namespace sdl
