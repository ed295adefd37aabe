#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "puzzle/LevelType.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// Opens and closes every modal dialog of the game through one place: a dialog shows on the next frame, and
// closes by playing its closing and hiding 0.2 s later. It also does the few extra things that belong to a
// dialog and, after each win, decides which follow-up messages to show.
class MessageManager : public engine::Component {
public:
    enum class Message {
        FreeCoin = 0,
        WheelOfFortune = 1,
        Seasons = 2,
        Levels = 3,
        Guide = 4,
        Store = 5,
        Leaderboard = 6,
        GuidePendoriChallenge = 7,
        GuideStore = 8,
        Settings = 9,
        WheelOfFortuneAd = 10,
        YouWin = 11,
        Pause = 12,
        CorrectingLevel = 13,
        RateUs = 14,
        SuccessfulPurchase = 15,
        UnsuccessfulPurchase = 16,
        Internet = 17,
        Means = 18,
        Text = 19,
        ChangeName = 20,
        NativeBannerAd = 21,
        WatchAd = 22,
        GiftCode = 23,
        AdCoin = 24,
    };
    static constexpr int MessageCount = 25;
    static constexpr int LargeMessageCount = 9;
    static constexpr double CloseDelay = 0.2;
    static constexpr double AfterWinDelay = 0.5;
    static constexpr double NativeBannerAdCloseDelay = 5;
    static constexpr int PauseButtonsUnlockAt = 400;

    std::vector<engine::GameObject*> LargeMessages;
    std::vector<engine::GameObject*> SmallMessages;
    engine::GameObject* ScrollContentSeasons = nullptr;
    engine::GameObject* ScrollContentLevels = nullptr;
    engine::GameObject* ScrollContentLeaderboard = nullptr;
    engine::GameObject* ScrollContentGuideStore = nullptr;
    engine::Text* AnswerTxt1 = nullptr;
    engine::Text* AnswerTxt2 = nullptr;
    engine::Text* MeansTxt = nullptr;
    engine::GameObject* Answer1 = nullptr;
    engine::GameObject* Answer2 = nullptr;
    engine::GameObject* InternetButtons = nullptr;
    engine::GameObject* NotInternetButtons = nullptr;
    engine::Text* PurchaseCoinTxt = nullptr;
    engine::GameObject* LoadigPanel = nullptr;
    engine::Button* NextLevelBtn1 = nullptr;
    engine::Button* NextLevelBtn2 = nullptr;
    engine::GameObject* correctingLevelBtn = nullptr;
    engine::GameObject* correctingLevelLock = nullptr;
    engine::GameObject* newLevelBtn = nullptr;
    engine::GameObject* newLevelLock = nullptr;
    std::vector<engine::GameObject*> socialButtons;
    engine::GameObject* NativeBannerAdMessageCloseBtn = nullptr;

    static MessageManager& Instance();
    void Awake() override;

    void FreeCoinMessage(bool show);
    void StoreMessage(bool show);
    void WheelOfFortuneMessage(bool show);
    void SeasonsMessage(bool show);
    void LevelsMessage(bool show);
    void GuideMessage(bool show);
    void LeaderboardMessage(bool show);
    void GuidePendoriChallengeMessage(bool show);
    void GuideStoreMessage(bool show);
    void SettingsMessage(bool show);
    void WheelOfFortuneAdMessage(bool show);
    void YouWinMessage(bool show);
    void YouWinMessage(bool show, const std::string& levelAnswer, LevelType levelType);
    void SetActiveInternetButton(bool value);
    void PauseMessage(bool show);
    void CorrectingLevelMessage(bool show);
    void RateUsMessage(bool show);
    void SuccessfulPurchaseMessage(bool show);
    void SuccessfulPurchaseMessage(bool show, int CoinAmount);
    void UnsuccessfulPurchaseMessage(bool show);
    void InternetMessage(bool show);
    void MeansMessage(bool show);
    void SetMeaning(const std::string& text);
    void TextMessage(bool show);
    void LoadingMessage(bool show);
    void ChangeNameMessage(bool show);
    void NativeBannerAdMessage(bool show);
    void WatchAdMessage(bool show);
    void GiftCodeMessage(bool show);
    void AdCoinMessage(bool show);
    void CheckAndShowMessages();

    // The typed operation of a dialog by its value, as the scene's buttons and the tests reach them.
    void SetMessage(Message message, bool show);
    // The dialog object of a value; none outside 0-24.
    engine::GameObject* Find(Message message) const { return GetMessge(message); }
    // "FreeCoin" ... "AdCoin"; the empty text outside 0-24.
    static std::string MessageName(Message message);
    // Shown (from the frame it appears until the frame it is hidden, closing included).
    bool IsShown(Message message) const;
    // Shown and playing its closing.
    bool IsClosing(Message message) const;

private:
    void GoMessage(Message message, bool active);
    engine::GameObject* GetMessge(Message message) const;
    engine::Routine SetActiveMessage(engine::GameObject* messageObject, bool value, double time, uint64_t request);
    void ShowRandomSocialButtons();
    void CheckPauseBtns();
    void ActiveNativeBannerAdMessageCloseBtn();
    void CheckAndShowMessages_Invoke();
    void CheckAndShowNewMessages_Invoke();

    // The latest open or close asked of each dialog. A hide still pending from a close is dropped when the
    // dialog is opened again before it runs, so a dialog reopened within 0.2 s stays open.
    struct Request {
        uint64_t serial = 0;
        bool open = false;
    };
    std::map<engine::GameObject*, Request> requests_;
    uint64_t nextRequest_ = 0;
    // The level the after-win check is about, taken when the win is reported: the player may already have
    // moved on to the next level when the delayed check runs.
    int wonLevelNumber_ = 0;
    LevelType wonLevelType_ = LevelType::Words;
};
