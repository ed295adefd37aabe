#pragma once

class LevelSteps;

// Fills in level play's steps with the managers of the "Game" scene: what each step of a level's load and
// win does, read top to bottom in the order the steps come. A step whose part of the game is not built yet
// does nothing and names the call that will fill it.
class GameLevelSteps {
public:
    GameLevelSteps() = delete;

    static void Fill(LevelSteps& steps);
};
