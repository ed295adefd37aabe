/*
 * Plays effects by index: each Play method passes its number to PlaySound, which looks up the clip
 * in Sounds and hands it to the audio service. Four of the methods then call HapticManager, which
 * has its own switch, so vibration can still come with the sound turned off.
 */
#include "feedback/SoundManager.h"

#include "engine/Engine.h"
#include "engine/Instance.h"
#include "platform/AudioService.h"
#include "feedback/HapticManager.h"

SoundManager& SoundManager::Instance() { return engine::InstanceOf<SoundManager>(); }

void SoundManager::Awake() { GetScene().RegisterInstance(this); }

void SoundManager::PlayButton() { PlaySound(0); }
void SoundManager::PlaySelect() { PlaySound(1); }
void SoundManager::PlayRemove() { PlaySound(2); }
void SoundManager::PlayClear() { PlaySound(3); }

void SoundManager::PlayLevelWin() {
    PlaySound(4);
    HapticManager::Instance().LevelWin();
}

void SoundManager::PlayWrongAnswer() {
    PlaySound(5);
    HapticManager::Instance().Wrong();
}

void SoundManager::PlayOpenChest() {
    PlaySound(6);
    HapticManager::Instance().Chest();
}

void SoundManager::PlayCoin() {
    PlaySound(7);
    HapticManager::Instance().Coin();
}

void SoundManager::PlayRewardCoin() { PlaySound(8); }

std::string SoundManager::SoundName(int index) {
    // The order has to follow the numbers the Play methods use: PlayCoin plays 7, and entry 7 is
    // Coin.
    static const char* const names[SoundCount] = {"Button",      "Select",    "Remove", "Clear",     "LevelWin",
                                                  "WrongAnswer", "OpenChest", "Coin",   "RewardCoin"};
    return index >= 0 && index < SoundCount ? names[index] : "";
}

void SoundManager::PlaySound(int index) {
    if (!SoundStatus) return;
    // Sounds is filled by the scene and may hold fewer than nine clips; an index beyond its end
    // plays nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= Sounds.size()) return;
    // Without an audio output (a test that provides none) the game simply stays silent.
    if (auto* audio = GetEngine().GetServices().Find<platform::AudioService>()) audio->Play(Sounds[index]);
}
