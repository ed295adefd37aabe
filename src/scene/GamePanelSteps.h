#pragma once

class PanelSteps;

// Fills in the shell's panel follow-ups with the managers of the "Game" scene.
class GamePanelSteps {
public:
    GamePanelSteps() = delete;

    static void Fill(PanelSteps& steps);
};
