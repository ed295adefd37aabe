#include "app/GameKeys.h"

sdl::KeyboardControl::Bindings GameKeys::Bindings() {
    sdl::KeyboardControl::Bindings b;
    b.letter = "InputButton.Button";
    b.cell = "Answer.ClearAnswerBtn";
    b.back = "UiManager.BackBtn";
    // Dialogs close through their own operation with false: MessageManager.<Name>Message(false).
    b.closeSuffix = "(false)";
    b.enter = {"LevelManager.GoNextLevel", "LevelManager.StartBtn", "UiManager.GoToLevelPanel"};
    return b;
}
