#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// The settings dialog's behaviour: the player's two stored switches (sound, vibration), applied at start and
// on every press, the game's version in Persian digits, and the support mail.
class GameSettings : public engine::Component {
public:
    static constexpr const char* SoundKey = "Sound";
    static constexpr const char* HapticKey = "Haptic";

    engine::Text* versionTxt = nullptr;
    std::string SoundIconOn;
    std::string SoundIconOff;
    engine::Image* SoundImage = nullptr;
    std::string HapticIconOn;
    std::string HapticIconOff;
    engine::Image* HapticImage = nullptr;

    static GameSettings& Instance();
    void Awake() override;
    void Start() override;

    void SoundBtn();
    void HapticBtn();
    void SupportBtn();

private:
    void ApplySound();
    void ApplyHaptic();
    // A stored switch is on only when it reads "1"; a value that cannot be read counts as off.
    static bool IsOn(const std::string& key);
    static void Toggle(const std::string& key);
};
