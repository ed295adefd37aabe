/*
 * Reports the sounds and vibrations played, then the panel, the dialogs, the switches and the home
 * buttons. Sounds and vibrations come from the recording services and are drained by the reading,
 * so asking for the state changes what the next report lists. The rest is read from the shell's
 * managers and stops early when UiManager or MessageManager is missing.
 */
#include "app/ShellStateReport.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "platform/RecordingAudio.h"
#include "platform/RecordingHaptics.h"
#include "feedback/HapticManager.h"
#include "shell/MessageManager.h"
#include "shell/SliderManager.h"
#include "feedback/SoundManager.h"
#include "shell/UiManager.h"

void ShellStateReport::Write(engine::Engine& engine, nlohmann::json& state) {
    // What was played is handed over once: each report lists only what came after the one before.
    nlohmann::json sounds = nlohmann::json::array();
    // Only the recording service keeps a list of clips; with another audio service the array is
    // empty, which does not prove silence.
    if (auto* audio = dynamic_cast<platform::RecordingAudio*>(engine.GetServices().Find<platform::AudioService>())) {
        for (int clip : audio->Drain()) sounds.push_back(SoundManager::SoundName(clip));
    }
    nlohmann::json haptics = nlohmann::json::array();
    if (auto* h = dynamic_cast<platform::RecordingHaptics*>(engine.GetServices().Find<platform::HapticService>())) {
        for (auto kind : h->Drain()) haptics.push_back(HapticManager::KindName(kind));
    }
    state["sounds"] = sounds;
    state["haptics"] = haptics;

    auto* ui = engine::FindInstanceOf<UiManager>();
    auto* messages = engine::FindInstanceOf<MessageManager>();
    // Comes after the sounds and haptics, so what was drained above is still delivered when the
    // shell is not there.
    if (!ui || !messages) return;
    state["panel"] = UiManager::PanelName(ui->activePanel);
    nlohmann::json open = nlohmann::json::array();
    nlohmann::json closing = nlohmann::json::array();
    for (int i = 0; i < MessageManager::MessageCount; ++i) {
        auto m = static_cast<MessageManager::Message>(i);
        // A closing dialog still counts as shown and then stands in both lists; one that is not
        // shown is skipped before its closing is asked, so closingDialogs is always part of
        // dialogs.
        if (!messages->IsShown(m)) continue;
        open.push_back(MessageManager::MessageName(m));
        if (messages->IsClosing(m)) closing.push_back(MessageManager::MessageName(m));
    }
    state["dialogs"] = open;
    state["closingDialogs"] = closing;
    state["loading"] = messages->LoadigPanel && messages->LoadigPanel->ActiveSelf();
    if (auto* slider = engine::FindInstanceOf<SliderManager>()) state["slider"] = slider->CurrentSliderNumber;
    if (auto* sound = engine::FindInstanceOf<SoundManager>()) state["soundOn"] = sound->SoundStatus;
    if (auto* haptic = engine::FindInstanceOf<HapticManager>()) state["hapticOn"] = haptic->HapticStatus;
    // Looks at the object's own switch, so a home button keeps its value while another panel
    // covers the home screen.
    auto shown = [](engine::GameObject* o) { return o && o->ActiveSelf(); };
    state["homeButtons"] = {{"Leaderboard", shown(ui->LeaderboardBtn)},
                            {"PendoriChallenge", shown(ui->PendoriChallengeBtn)},
                            {"TimeLevel", shown(ui->TimeLevelBtn)}};
    state["backButton"] = shown(ui->BackBtnObject);
}
