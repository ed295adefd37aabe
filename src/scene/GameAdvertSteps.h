#pragma once

class AdvertSteps;

// Fills in the advert steps of the shell's panels and dialogs: each goes to the adverts or their quota.
class GameAdvertSteps {
public:
    GameAdvertSteps() = delete;

    static void Fill(AdvertSteps& steps);
};
