#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Button;
class Engine;
class GameObject;
} // namespace engine

namespace sdl {

// Plays the game from the keyboard by pressing the buttons a player would click: it finds them in the scene by
// the operation they are bound to, so it works with whatever the scene holds and does nothing when a button is
// absent or hidden. Which operations the keys look for is the game's business, handed in as bindings; presses go
// through the engine's queue, the same path as a click.
class KeyboardControl {
public:
    // The operation labels the keys look for.
    struct Bindings {
        std::string letter;             // buttons that carry a piece a typed letter picks
        std::string cell;               // the board's filled cells, which Backspace empties from the last
        std::string back;               // what Escape presses
        std::string closeSuffix;        // ...or, with the back button covered, the topmost button ending so
        std::vector<std::string> enter; // what Enter presses: the first of these in reach
    };

    explicit KeyboardControl(engine::Engine& engine, Bindings bindings = {})
        : engine_(engine), bindings_(std::move(bindings)) {}
    void SetBindings(Bindings bindings) { bindings_ = std::move(bindings); }
    const Bindings& GetBindings() const { return bindings_; }

    // A Persian letter: presses the first shown input button carrying that piece, or where the pieces are
    // words, the first word beginning with it. False when there is none.
    bool Letter(const std::string& letter);
    // Backspace: empties the last filled cell of the board that can still be emptied.
    bool Backspace();
    // Escape: the back button, or the topmost dialog's close button while a dialog hides the back button.
    bool Escape();
    // Enter: the first of the enter bindings in reach (the game lists the way on: next level, start, play).
    bool Enter();

    // Every shown, interactable button bound to a label, in tree order (the order a reader meets them).
    static std::vector<engine::Button*> ShownButtons(engine::GameObject& root, const std::string& label);
    // The text a button shows (its own or its first child's with text), the piece an input button carries.
    static std::string Caption(const engine::Button& button);

private:
    // Shown, interactable buttons bound to label (or, for "*suffix", to any label ending so) that a click at
    // their centre would reach, in tree order.
    std::vector<engine::Button*> Reachable(const std::string& label);
    bool PressFirst(const std::string& label);
    void Queue(engine::Button& button);
    engine::Engine& engine_;
    Bindings bindings_;
};

} // namespace sdl
