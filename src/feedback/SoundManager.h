#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

// Plays the game's nine sound effects by their fixed index on the one audio output, overlapping, and gives
// the vibration that belongs to the four sounds of important events.
class SoundManager : public engine::Component {
public:
    static constexpr int SoundCount = 9;

    // The clip each sound index plays, set in the scene.
    std::vector<int> Sounds;
    // Off until the settings apply the stored switch at start.
    bool SoundStatus = false;

    static SoundManager& Instance();
    void Awake() override;

    void PlayButton();
    void PlaySelect();
    void PlayRemove();
    void PlayClear();
    void PlayLevelWin();
    void PlayWrongAnswer();
    void PlayOpenChest();
    void PlayCoin();
    void PlayRewardCoin();

    // "Button", "Select", "Remove", "Clear", "LevelWin", "WrongAnswer", "OpenChest", "Coin", "RewardCoin"; the
    // empty text for any other index.
    static std::string SoundName(int index);

private:
    void PlaySound(int index);
};
