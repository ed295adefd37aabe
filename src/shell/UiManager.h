/*
 * Declares the panel switch together with the scene objects it turns on and off. The pointers are
 * filled in from outside and not owned here; activePanel is the state that the GoTo methods write
 * and BackBtn reads.
 */
#pragma once
#include "engine/Component.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine

// Switches between the three full-screen panels (home, level choice, the puzzle) and keeps the shared screen
// elements, the panel animator and the home panel's progress-locked buttons in step with the panel shown.
class UiManager : public engine::Component {
public:
    // The numbers are passed to the animator as PanelIndex, so renumbering them means changing its
    // transitions too.
    enum class ActivePanel { Home = 0, Level = 1, Game = 2 };

    // These three totals equal LeaderboardAt, ChallengeAt and TimedAt in TextMessageManager.
    // Change them in pairs, or a feature is announced at one total and unlocked at another.
    static constexpr int LeaderboardUnlockAt = 20;
    static constexpr int PendoriChallengeUnlockAt = 40;
    static constexpr int TimeLevelUnlockAt = 60;
    // Seconds a dialog stays up after its hand-off to another app.
    static constexpr double CloseAfterHandOff = 0.5;

    engine::GameObject* BackBtnObject = nullptr;
    engine::GameObject* StarObject = nullptr;
    engine::Animator* uiAnim = nullptr;
    engine::GameObject* LeaderboardBtn = nullptr;
    engine::GameObject* LeaderboardLock = nullptr;
    engine::GameObject* PendoriChallengeBtn = nullptr;
    engine::GameObject* PendoriChallengeLock = nullptr;
    engine::GameObject* TimeLevelBtn = nullptr;
    engine::GameObject* TimeLevelLock = nullptr;
    engine::GameObject* AllLevelIsMax = nullptr;
    engine::GameObject* AdBtnHome = nullptr;
    engine::GameObject* AdBtnGame = nullptr;
    engine::GameObject* HomePanel = nullptr;
    engine::GameObject* LevelPanel = nullptr;
    engine::GameObject* GamePanel = nullptr;
    // Starts as Home, matching what Start sets up without a panel switch.
    ActivePanel activePanel = ActivePanel::Home;
    engine::GameObject* pendoriChallengePanel = nullptr;

    static UiManager& Instance();
    void Awake() override;
    void Start() override;

    void GoToHomePanel();
    void GoToLevelPanel();
    void GoToGamePanel(bool withBackButton);
    void PlayAgainGamePanelAnim();
    void BackBtn();
    void QuitGame();
    void RateUsBtn();
    void rateUs();
    void CorrectingLevel();
    void NewLevelBtn();
    void StoreSupport();
    void GuideStoreBtn();
    void GuideStoreMore();
    void SetActivePendoriChallengePanel(bool value);

    // "Home", "Level", "Game".
    static const char* PanelName(ActivePanel panel);

private:
    void PlayPanelsAnimation(int value);
    void GoToPanel(engine::GameObject* panel);
    void FalsAllPanels();
    // Turns each button and its lock into opposites, from the completed-level total.
    void CheckLockButtons();
    void CloseRateUsMessage();
    void CloseCorrectingLevelMessagr();
    static void SetShown(engine::GameObject* object, bool value);
    bool NetworkReachable() const;
};
