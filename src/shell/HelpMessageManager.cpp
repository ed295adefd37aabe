/*
 * Keeps a once-a-second countdown that runs only during play, stands still while the hints are
 * open, and shows the help prompt at zero. Outside play each tick restores the full time and keeps
 * the prompt hidden.
 */
#include "shell/HelpMessageManager.h"

#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "shell/MessageManager.h"

HelpMessageManager& HelpMessageManager::Instance() { return engine::InstanceOf<HelpMessageManager>(); }

void HelpMessageManager::Awake() { GetScene().RegisterInstance(this); }

void HelpMessageManager::Start() { StartRoutine(Countdown()); }

void HelpMessageManager::ResetTime() {
    _time = Seconds;
    if (helpMessageObject) helpMessageObject->SetActive(false);
}

void HelpMessageManager::ChangePlayMode(bool value) { _isPlaying = value; }

engine::Routine HelpMessageManager::Countdown() {
    for (;;) {
        co_await engine::WaitForSeconds{1};
        // The hint dialog is where the prompt points: while it is open there is nothing to point to.
        bool hintsOpen = MessageManager::Instance().IsShown(MessageManager::Message::Guide);
        if (_isPlaying && hintsOpen) continue;
        if (_isPlaying) {
            _time -= 1;
            if (_time <= 0) {
                // ResetTime also hides the prompt, so it has to come before the line that shows
                // it; the next round starts from 60.
                ResetTime();
                if (helpMessageObject) helpMessageObject->SetActive(true);
            }
        } else {
            ResetTime();
        }
    }
}
