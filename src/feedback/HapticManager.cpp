/*
 * Turns game events into platform vibration kinds. Each event method passes its kind to Give,
 * which drops it while HapticStatus is off or when no haptic service is found. Awake registers the
 * component in its scene for Instance to look up.
 */
#include "feedback/HapticManager.h"

#include "engine/Engine.h"
#include "engine/Instance.h"

using Kind = platform::HapticService::Kind;

HapticManager& HapticManager::Instance() { return engine::InstanceOf<HapticManager>(); }

void HapticManager::Awake() { GetScene().RegisterInstance(this); }

void HapticManager::Click() { Give(Kind::Selection); }
void HapticManager::Coin() { Give(Kind::LightImpact); }
void HapticManager::Chest() { Give(Kind::MediumImpact); }
void HapticManager::Wrong() { Give(Kind::HeavyImpact); }
void HapticManager::LevelWin() { Give(Kind::Success); }

// These names match the event methods above, so a mapping changed there has to be changed here
// too.
std::string HapticManager::KindName(Kind kind) {
    switch (kind) {
    case Kind::Selection:
        return "Click";
    case Kind::LightImpact:
        return "Coin";
    case Kind::MediumImpact:
        return "Chest";
    case Kind::HeavyImpact:
        return "Wrong";
    case Kind::Success:
        return "LevelWin";
    }
    return "";
}

void HapticManager::Give(Kind kind) {
    if (!HapticStatus) return;
    if (auto* haptics = GetEngine().GetServices().Find<platform::HapticService>()) haptics->Give(kind);
}
