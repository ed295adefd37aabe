#pragma once
#include <string>
#include <vector>

namespace engine {
class Button;
class Engine;
class GameObject;
} // namespace engine

namespace sdl {

// Plays the game from the keyboard by pressing the buttons a player would click: it finds them in the scene by
// the operation they are bound to, so it works with whatever the scene holds and does nothing when a button is
// absent or hidden. Presses go through the engine's queue, the same path as a click.
class KeyboardControl {
public:
    // The operation labels the keys look for.
    static constexpr const char* InputButtonLabel = "InputButton.Button";
    static constexpr const char* CellButtonLabel = "Answer.ClearAnswerBtn";
    static constexpr const char* BackLabel = "UiManager.BackBtn";
    static constexpr const char* NextLevelLabel = "LevelManager.GoNextLevel";
    // Where there is no next level to go to, Enter takes the screen's way into play: start on the level panel,
    // play on the home panel.
    static constexpr const char* StartLabel = "LevelManager.StartBtn";
    static constexpr const char* PlayLabel = "UiManager.GoToLevelPanel";
    static constexpr const char* CloseSuffix = "(false)";

    explicit KeyboardControl(engine::Engine& engine) : engine_(engine) {}

    // A Persian letter: presses the first shown input button carrying that piece, or where the pieces are
    // words, the first word beginning with it. False when there is none.
    bool Letter(const std::string& letter);
    // Backspace: empties the last filled cell of the board that can still be emptied.
    bool Backspace();
    // Escape: the back button, or the topmost dialog's close button while a dialog hides the back button.
    bool Escape();
    // Enter: the win dialog's next-level button, else the start or play button in view, so the keyboard alone
    // gets from the home screen into a level.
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
};

} // namespace sdl
