#pragma once

class GuideTextSteps;

// Fills in where the guided texts' buttons lead above the shell with the managers of the "Game" scene.
class GameGuideTextSteps {
public:
    GameGuideTextSteps() = delete;

    static void Fill(GuideTextSteps& steps);
};
