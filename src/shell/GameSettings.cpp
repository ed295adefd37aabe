/*
 * Keeps the sound and vibration switches in stored preferences as "1" or "0" and carries them over
 * to the managers and icons. Each press writes the new value first and then applies it by reading
 * it back, so storage decides what is heard, felt and shown.
 */
#include "shell/GameSettings.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Instance.h"
#include "engine/Text.h"
#include "platform/AppInfo.h"
#include "platform/CryptoError.h"
#include "platform/Reachability.h"
#include "feedback/HapticManager.h"
#include "shell/HandOffSteps.h"
#include "shell/MessageManager.h"
#include "feedback/SoundManager.h"
#include "storage/PersianNumbers.h"
#include "storage/SafePlayerPrefs.h"

GameSettings& GameSettings::Instance() { return engine::InstanceOf<GameSettings>(); }

void GameSettings::Awake() { GetScene().RegisterInstance(this); }

void GameSettings::Start() {
    // A missing key means no choice was made yet, so both switches begin on; a stored "0" is kept.
    if (!SafePlayerPrefs::HasKey(SoundKey)) SafePlayerPrefs::SetString(SoundKey, "1");
    if (!SafePlayerPrefs::HasKey(HapticKey)) SafePlayerPrefs::SetString(HapticKey, "1");
    ApplySound();
    ApplyHaptic();
    if (versionTxt) versionTxt->SetText(PersianNumbers::ToPersianNumber(platform::AppInfo::Version()));
}

void GameSettings::SoundBtn() {
    Toggle(SoundKey);
    ApplySound();
}

void GameSettings::HapticBtn() {
    Toggle(HapticKey);
    ApplyHaptic();
    // Switching vibration on is felt at once; switching it off gives nothing.
    HapticManager::Instance().Click();
}

void GameSettings::SupportBtn() {
    if (!platform::Reachability::Check(GetEngine().GetServices())) {
        MessageManager::Instance().InternetMessage(true);
    } else {
        HandOffSteps::Instance().SupportMail();
    }
}

void GameSettings::ApplySound() {
    bool on = IsOn(SoundKey);
    SoundManager::Instance().SoundStatus = on;
    if (SoundImage) SoundImage->SetSprite(on ? SoundIconOn : SoundIconOff);
}

void GameSettings::ApplyHaptic() {
    bool on = IsOn(HapticKey);
    HapticManager::Instance().HapticStatus = on;
    if (HapticImage) HapticImage->SetSprite(on ? HapticIconOn : HapticIconOff);
}

bool GameSettings::IsOn(const std::string& key) {
    try {
        return SafePlayerPrefs::GetString(key) == "1";
    } catch (const platform::CryptoError&) {
        return false;
    }
}

// An unreadable value counts as off, so one press replaces it with a readable "1".
void GameSettings::Toggle(const std::string& key) { SafePlayerPrefs::SetString(key, IsOn(key) ? "0" : "1"); }
