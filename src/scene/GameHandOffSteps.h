#pragma once

class HandOffSteps;

// Fills in the shell's hand-offs to the online services with the managers of the "Game" scene.
class GameHandOffSteps {
public:
    GameHandOffSteps() = delete;

    static void Fill(HandOffSteps& steps);
};
