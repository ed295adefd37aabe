/*
 * Moves the player between panels. Each GoTo method sets the animator's index, shows its one
 * panel, adjusts the shared buttons, records activePanel, and then calls the steps and managers
 * that belong to that panel. The other methods answer buttons: they hand off to mail, rating or a
 * help page, or open a dialog through MessageManager. Locked home buttons are worked out again
 * from the completed-level total at start and on each return to the home panel.
 */
#include "shell/UiManager.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "platform/Reachability.h"
#include "platform/UrlOpener.h"
#include "puzzle/LevelManager.h"
#include "shell/HandOffSteps.h"
#include "shell/AdvertSteps.h"
#include "shell/HelpMessageManager.h"
#include "shell/MessageManager.h"
#include "shell/PanelSteps.h"
#include "shell/SliderManager.h"

UiManager& UiManager::Instance() { return engine::InstanceOf<UiManager>(); }

void UiManager::Awake() {
    GetScene().RegisterInstance(this);
    // The names must match the strings given to Invoke below, odd spelling included.
    RegisterInvokable("CloseRateUsMessage", [this] { CloseRateUsMessage(); });
    RegisterInvokable("CloseCorrectingLevelMessagr", [this] { CloseCorrectingLevelMessagr(); });
}

// Brings the home elements up to date without going through GoToHomePanel, so the daily reward,
// version check and banner steps are not called here.
void UiManager::Start() {
    CheckLockButtons();
    SetShown(AllLevelIsMax, LevelManager::Instance().CheckAllLevelIsMax());
    SetShown(AdBtnHome, true);
    SetShown(AdBtnGame, false);
    PanelSteps::Instance().ShowStars();
}

void UiManager::GoToHomePanel() {
    PlayPanelsAnimation(static_cast<int>(ActivePanel::Home));
    GoToPanel(HomePanel);
    SetShown(BackBtnObject, false);
    SetShown(AdBtnHome, true);
    SetShown(AdBtnGame, false);
    SetShown(StarObject, true);
    // Set before the steps run, so a step that reads activePanel already sees the new panel.
    activePanel = ActivePanel::Home;
    PanelSteps::Instance().HomeDailyReward();
    CheckLockButtons();
    SetShown(AllLevelIsMax, LevelManager::Instance().CheckAllLevelIsMax());
    PanelSteps::Instance().HomeVersionCheck();
    PanelSteps::Instance().CrossPromoBanner();
    PanelSteps::Instance().ShowStars();
}

void UiManager::GoToLevelPanel() {
    PlayPanelsAnimation(static_cast<int>(ActivePanel::Level));
    GoToPanel(LevelPanel);
    SetShown(BackBtnObject, true);
    SetShown(AdBtnHome, true);
    SetShown(AdBtnGame, false);
    SetShown(StarObject, true);
    activePanel = ActivePanel::Level;
    PanelSteps::Instance().LevelSeasonPacks();
    // Applies the card in view to LevelManager again, since the type or mode may have been changed
    // elsewhere since the slider last moved.
    SliderManager::Instance().ChangeLevelType();
    HelpMessageManager::Instance().ChangePlayMode(false);
    PanelSteps::Instance().CrossPromoBanner();
    AdvertSteps::Instance().LevelPanelInterstitial();
    PanelSteps::Instance().ShowStars();
}

// withBackButton also decides the in-game advert button: the two are shown or hidden together.
void UiManager::GoToGamePanel(bool withBackButton) {
    PlayPanelsAnimation(static_cast<int>(ActivePanel::Game));
    GoToPanel(GamePanel);
    SetShown(BackBtnObject, withBackButton);
    SetShown(AdBtnHome, false);
    SetShown(AdBtnGame, withBackButton);
    SetShown(StarObject, false);
    activePanel = ActivePanel::Game;
    AdvertSteps::Instance().GamePanelNativeAd();
}

// Plays the state by name for a new level while the game panel is already up; PanelIndex keeps its
// value and the panels are not switched.
void UiManager::PlayAgainGamePanelAnim() {
    if (uiAnim) uiAnim->Play("Game Panel", 0);
}

// From the level panel it goes home at once. On the other panels it asks through the pause dialog,
// so a running puzzle is not left by one press.
void UiManager::BackBtn() {
    if (activePanel == ActivePanel::Level) {
        GoToHomePanel();
        return;
    }
    MessageManager::Instance().PauseMessage(true);
}

void UiManager::QuitGame() { GetEngine().Quit(); }

void UiManager::RateUsBtn() {
    rateUs();
    Invoke("CloseRateUsMessage", CloseAfterHandOff);
}

void UiManager::rateUs() { HandOffSteps::Instance().RateUs(); }

void UiManager::CorrectingLevel() {
    if (!NetworkReachable()) {
        MessageManager::Instance().InternetMessage(true);
        // Leaves before the Invoke, so the correction dialog is not closed and the player can try
        // again once online.
        return;
    }
    HandOffSteps::Instance().CorrectingLevelMail();
    Invoke("CloseCorrectingLevelMessagr", CloseAfterHandOff);
}

void UiManager::NewLevelBtn() {
    if (NetworkReachable()) {
        HandOffSteps::Instance().NewLevelMail();
    } else {
        MessageManager::Instance().InternetMessage(true);
    }
}

void UiManager::StoreSupport() { HandOffSteps::Instance().StoreMail(); }

void UiManager::GuideStoreBtn() { MessageManager::Instance().GuideStoreMessage(true); }

void UiManager::GuideStoreMore() {
    platform::UrlOpener::OpenWith(GetEngine().GetServices(), GetEngine().GetSettings().Get("StoreHelpUrl"));
}

// The card is drawn before the panel appears, so the old one is not seen first. Hiding the panel
// draws nothing.
void UiManager::SetActivePendoriChallengePanel(bool value) {
    if (value) PanelSteps::Instance().ChallengeCardShown();
    SetShown(pendoriChallengePanel, value);
}

const char* UiManager::PanelName(ActivePanel panel) {
    switch (panel) {
    case ActivePanel::Home:
        return "Home";
    case ActivePanel::Level:
        return "Level";
    case ActivePanel::Game:
        return "Game";
    }
    // Reached by a value cast from outside the enum.
    return "";
}

void UiManager::PlayPanelsAnimation(int value) {
    if (uiAnim) uiAnim->SetInteger("PanelIndex", value);
}

void UiManager::GoToPanel(engine::GameObject* panel) {
    // All three go off before one comes on, so no two panels are left shown together, whichever
    // was up before.
    FalsAllPanels();
    SetShown(panel, true);
}

void UiManager::FalsAllPanels() {
    SetShown(HomePanel, false);
    SetShown(LevelPanel, false);
    SetShown(GamePanel, false);
}

void UiManager::CheckLockButtons() {
    // The total is read afresh for every pair, as each test stands on its own.
    struct Pair {
        engine::GameObject* button;
        engine::GameObject* lock;
        int threshold;
    };
    // With a total of 45, the thresholds 20 and 40 are met and 60 is not: the first two buttons
    // show, and the third keeps its lock.
    const Pair pairs[] = {Pair{LeaderboardBtn, LeaderboardLock, LeaderboardUnlockAt},
                          Pair{PendoriChallengeBtn, PendoriChallengeLock, PendoriChallengeUnlockAt},
                          Pair{TimeLevelBtn, TimeLevelLock, TimeLevelUnlockAt}};
    // Everything is locked before the total is read, so a total that cannot be read leaves all three locked.
    for (const Pair& p : pairs) {
        SetShown(p.button, false);
        SetShown(p.lock, true);
    }
    for (const Pair& p : pairs) {
        // Reaching the threshold exactly is enough to unlock.
        bool unlocked = LevelManager::Instance().GetSumAllLevels() >= p.threshold;
        SetShown(p.button, unlocked);
        SetShown(p.lock, !unlocked);
    }
}

void UiManager::CloseRateUsMessage() { MessageManager::Instance().RateUsMessage(false); }

void UiManager::CloseCorrectingLevelMessagr() { MessageManager::Instance().CorrectingLevelMessage(false); }

void UiManager::SetShown(engine::GameObject* object, bool value) {
    // An object the scene did not wire is skipped, so a scene may leave out elements.
    if (object) object->SetActive(value);
}

bool UiManager::NetworkReachable() const { return platform::Reachability::Check(GetEngine().GetServices()); }
