/*
 * Turns each dialog request into an entry in requests_ and a routine that shows or hides the
 * dialog object later. The typed operations go through GoMessage and add what belongs to their
 * dialog, such as adverts, scroll position or button locks; SetMessage picks the typed operation
 * so that those extras also run when a dialog is reached by value. GetMessge maps the value to an
 * object in one of two lists. After a win, CheckAndShowMessages saves the level and schedules the
 * follow-ups by the names that Awake registers, so Awake has to come first.
 */
#include "shell/MessageManager.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "engine/Text.h"
#include "platform/Reachability.h"
#include "puzzle/LevelManager.h"
#include "shell/HandOffSteps.h"
#include "shell/AdvertSteps.h"
#include "shell/HelpMessageManager.h"
#include "shell/MessageAnimation.h"
#include "shell/TextMessageManager.h"
#include "storage/PersianNumbers.h"

using engine::GameObject;

namespace {

// The adverts a dialog carries: the native advert item inside it and the banner under it.
void ShowDialogAdItem(bool show, bool isShowBigMessage) {
    AdvertSteps::Instance().DialogNativeAdItem(show, isShowBigMessage);
}
void ShowDialogBanner(bool value) { AdvertSteps::Instance().DialogBanner(value); }
bool CanWatchCoinAd() { return AdvertSteps::Instance().CoinAdvertAllowed(); }

} // namespace

MessageManager& MessageManager::Instance() { return engine::InstanceOf<MessageManager>(); }

void MessageManager::Awake() {
    GetScene().RegisterInstance(this);
    // Invoke finds these methods by text, so each name has to match the string used in
    // NativeBannerAdMessage or CheckAndShowMessages exactly.
    RegisterInvokable("ActiveNativeBannerAdMessageCloseBtn", [this] { ActiveNativeBannerAdMessageCloseBtn(); });
    RegisterInvokable("CheckAndShowMessages_Invoke", [this] { CheckAndShowMessages_Invoke(); });
    RegisterInvokable("CheckAndShowNewMessages_Invoke", [this] { CheckAndShowNewMessages_Invoke(); });
}

void MessageManager::FreeCoinMessage(bool show) {
    GoMessage(Message::FreeCoin, show);
    ShowDialogAdItem(show, true);
}

void MessageManager::StoreMessage(bool show) {
    GoMessage(Message::Store, show);
    GameObject* guide = GetMessge(Message::Guide);
    // The hint dialog shows the same advert item. With the hints still active, closing the store
    // must not take the item away from them, so it is left alone.
    if (!guide || !guide->ActiveSelf()) ShowDialogAdItem(show, true);
    if (!show && CanWatchCoinAd()) AdCoinMessage(true);
}

void MessageManager::WheelOfFortuneMessage(bool show) { GoMessage(Message::WheelOfFortune, show); }

void MessageManager::SeasonsMessage(bool show) {
    // Only an opening moves the content back to its origin; doing it on a close would make the
    // list jump while the closing still plays.
    if (show && ScrollContentSeasons) ScrollContentSeasons->SetLocalPosition({0, 0, 0});
    GoMessage(Message::Seasons, show);
}

void MessageManager::LevelsMessage(bool show) {
    if (show && ScrollContentLevels) ScrollContentLevels->SetLocalPosition({0, 0, 0});
    GoMessage(Message::Levels, show);
}

void MessageManager::GuideMessage(bool show) {
    GoMessage(Message::Guide, show);
    ShowDialogAdItem(show, true);
    HelpMessageManager::Instance().ResetTime();
}

void MessageManager::LeaderboardMessage(bool show) {
    if (show && ScrollContentLeaderboard) ScrollContentLeaderboard->SetLocalPosition({0, 0, 0});
    GoMessage(Message::Leaderboard, show);
}

void MessageManager::GuidePendoriChallengeMessage(bool show) { GoMessage(Message::GuidePendoriChallenge, show); }

void MessageManager::GuideStoreMessage(bool show) {
    if (show && ScrollContentGuideStore) ScrollContentGuideStore->SetLocalPosition({0, 0, 0});
    GoMessage(Message::GuideStore, show);
}

void MessageManager::SettingsMessage(bool show) { GoMessage(Message::Settings, show); }

void MessageManager::WheelOfFortuneAdMessage(bool show) { GoMessage(Message::WheelOfFortuneAd, show); }

void MessageManager::YouWinMessage(bool show) {
    // A closing dialog stays active for CloseDelay, so the buttons are disabled at once and cannot
    // be pressed a second time meanwhile.
    if (NextLevelBtn1) NextLevelBtn1->interactable = show;
    if (NextLevelBtn2) NextLevelBtn2->interactable = show;
    GoMessage(Message::YouWin, show);
    ShowDialogAdItem(show, false);
}

void MessageManager::YouWinMessage(bool show, const std::string& levelAnswer, LevelType levelType) {
    if (NextLevelBtn1) NextLevelBtn1->interactable = show;
    if (NextLevelBtn2) NextLevelBtn2->interactable = show;
    GoMessage(Message::YouWin, show);
    if (AnswerTxt1) AnswerTxt1->SetText(levelAnswer);
    if (AnswerTxt2) AnswerTxt2->SetText(levelAnswer);
    // The online buttons need both a connection and an allowed coin advert; if either is missing,
    // the other group is shown.
    SetActiveInternetButton(platform::Reachability::Check(GetEngine().GetServices()) && CanWatchCoinAd());
    bool proverb = levelType == LevelType::Proverbs;
    if (Answer2) Answer2->SetActive(proverb);
    if (Answer1) Answer1->SetActive(!proverb);
    if (show) {
        ShowRandomSocialButtons();
    } else {
        for (GameObject* b : socialButtons) b->SetActive(false);
    }
    ShowDialogAdItem(show, false);
}

void MessageManager::SetActiveInternetButton(bool value) {
    if (InternetButtons) InternetButtons->SetActive(value);
    if (NotInternetButtons) NotInternetButtons->SetActive(!value);
}

void MessageManager::PauseMessage(bool show) {
    GoMessage(Message::Pause, show);
    // The dialog object appears only after GoMessage's routine has waited, so the locks are
    // already set when an inactive dialog becomes visible.
    if (show) CheckPauseBtns();
    ShowDialogAdItem(show, false);
}

void MessageManager::CorrectingLevelMessage(bool show) { GoMessage(Message::CorrectingLevel, show); }

void MessageManager::RateUsMessage(bool show) { GoMessage(Message::RateUs, show); }

void MessageManager::SuccessfulPurchaseMessage(bool show) { GoMessage(Message::SuccessfulPurchase, show); }

void MessageManager::SuccessfulPurchaseMessage(bool show, int CoinAmount) {
    if (PurchaseCoinTxt) PurchaseCoinTxt->SetText(PersianNumbers::ToPersianNumber("+ " + std::to_string(CoinAmount)));
    GoMessage(Message::SuccessfulPurchase, show);
}

void MessageManager::UnsuccessfulPurchaseMessage(bool show) { GoMessage(Message::UnsuccessfulPurchase, show); }

void MessageManager::InternetMessage(bool show) { GoMessage(Message::Internet, show); }

void MessageManager::MeansMessage(bool show) { GoMessage(Message::Means, show); }

void MessageManager::SetMeaning(const std::string& text) {
    if (MeansTxt) MeansTxt->SetText(text);
}

void MessageManager::TextMessage(bool show) { GoMessage(Message::Text, show); }

void MessageManager::LoadingMessage(bool show) {
    // The panel is not one of the Message values, so it switches at once, without a request, a
    // closing animation or a delay.
    if (LoadigPanel) LoadigPanel->SetActive(show);
}

void MessageManager::ChangeNameMessage(bool show) { GoMessage(Message::ChangeName, show); }

void MessageManager::NativeBannerAdMessage(bool show) {
    GoMessage(Message::NativeBannerAd, show);
    // Every call hides the close button first; after an opening the delayed call brings it back 5
    // seconds later.
    if (NativeBannerAdMessageCloseBtn) NativeBannerAdMessageCloseBtn->SetActive(false);
    if (show) {
        Invoke("ActiveNativeBannerAdMessageCloseBtn", NativeBannerAdCloseDelay);
        ShowDialogBanner(false);
    }
}

void MessageManager::WatchAdMessage(bool show) { GoMessage(Message::WatchAd, show); }

void MessageManager::GiftCodeMessage(bool show) {
    GoMessage(Message::GiftCode, show);
    if (show) HandOffSteps::Instance().GiftCodeReset();
}

void MessageManager::AdCoinMessage(bool show) { GoMessage(Message::AdCoin, show); }

void MessageManager::CheckAndShowMessages() {
    LevelManager& levels = LevelManager::Instance();
    wonLevelNumber_ = levels.LevelNumber();
    wonLevelType_ = levels.levelType();
    // Whether the won level is the last one is asked now, for the same reason the number and type
    // are saved: after 0.5 s the current level may be another.
    if (levels.CheckLevelNowIsLast()) Invoke("CheckAndShowNewMessages_Invoke", AfterWinDelay);
    Invoke("CheckAndShowMessages_Invoke", AfterWinDelay);
}

void MessageManager::SetMessage(Message message, bool show) {
    switch (message) {
    case Message::FreeCoin:
        return FreeCoinMessage(show);
    case Message::WheelOfFortune:
        return WheelOfFortuneMessage(show);
    case Message::Seasons:
        return SeasonsMessage(show);
    case Message::Levels:
        return LevelsMessage(show);
    case Message::Guide:
        return GuideMessage(show);
    case Message::Store:
        return StoreMessage(show);
    case Message::Leaderboard:
        return LeaderboardMessage(show);
    case Message::GuidePendoriChallenge:
        return GuidePendoriChallengeMessage(show);
    case Message::GuideStore:
        return GuideStoreMessage(show);
    case Message::Settings:
        return SettingsMessage(show);
    case Message::WheelOfFortuneAd:
        return WheelOfFortuneAdMessage(show);
    case Message::YouWin:
        return YouWinMessage(show);
    case Message::Pause:
        return PauseMessage(show);
    case Message::CorrectingLevel:
        return CorrectingLevelMessage(show);
    case Message::RateUs:
        return RateUsMessage(show);
    case Message::SuccessfulPurchase:
        return SuccessfulPurchaseMessage(show);
    case Message::UnsuccessfulPurchase:
        return UnsuccessfulPurchaseMessage(show);
    case Message::Internet:
        return InternetMessage(show);
    case Message::Means:
        return MeansMessage(show);
    case Message::Text:
        return TextMessage(show);
    case Message::ChangeName:
        return ChangeNameMessage(show);
    case Message::NativeBannerAd:
        return NativeBannerAdMessage(show);
    case Message::WatchAd:
        return WatchAdMessage(show);
    case Message::GiftCode:
        return GiftCodeMessage(show);
    case Message::AdCoin:
        return AdCoinMessage(show);
    }
    // Every named value has returned above. Only a number outside 0-24 gets here, and GetMessge
    // gives no dialog for it, so nothing happens.
    GoMessage(message, show);
}

std::string MessageManager::MessageName(Message message) {
    // Indexed by the enum value, so the order has to follow Message; an entry out of place would
    // give two dialogs each other's names.
    static const char* const names[MessageCount] = {"FreeCoin",
                                                    "WheelOfFortune",
                                                    "Seasons",
                                                    "Levels",
                                                    "Guide",
                                                    "Store",
                                                    "Leaderboard",
                                                    "GuidePendoriChallenge",
                                                    "GuideStore",
                                                    "Settings",
                                                    "WheelOfFortuneAd",
                                                    "YouWin",
                                                    "Pause",
                                                    "CorrectingLevel",
                                                    "RateUs",
                                                    "SuccessfulPurchase",
                                                    "UnsuccessfulPurchase",
                                                    "Internet",
                                                    "Means",
                                                    "Text",
                                                    "ChangeName",
                                                    "NativeBannerAd",
                                                    "WatchAd",
                                                    "GiftCode",
                                                    "AdCoin"};
    int value = static_cast<int>(message);
    return value >= 0 && value < MessageCount ? names[value] : "";
}

bool MessageManager::IsShown(Message message) const {
    GameObject* dialog = GetMessge(message);
    return dialog && dialog->ActiveSelf();
}

bool MessageManager::IsClosing(Message message) const {
    GameObject* dialog = GetMessge(message);
    if (!dialog || !dialog->ActiveSelf()) return false;
    // A dialog without a MessageAnimation never counts as closing, even while its hide is pending.
    auto* animation = dialog->GetComponent<MessageAnimation>();
    return animation && animation->IsClosing();
}

void MessageManager::GoMessage(Message message, bool active) {
    GameObject* dialog = GetMessge(message);
    if (!dialog) return;
    // requests_ has one entry per dialog object, overwritten by each request. The serial goes up
    // by one for each request over all dialogs, so a routine can tell whether its own request is
    // still the latest.
    Request& request = requests_[dialog];
    request = {++nextRequest_, active};
    if (active) {
        StartRoutine(SetActiveMessage(dialog, true, 0, request.serial));
        return;
    }
    // The closing starts at once while the object stays active; SetActiveMessage hides it after
    // CloseDelay, which matches MessageAnimation's CloseSeconds. A dialog without the component
    // just stays visible for that time.
    if (auto* animation = dialog->GetComponent<MessageAnimation>()) animation->Play(false);
    StartRoutine(SetActiveMessage(GetMessge(message), false, CloseDelay, request.serial));
}

GameObject* MessageManager::GetMessge(Message message) const {
    int value = static_cast<int>(message);
    if (value < 0 || value >= MessageCount) return nullptr;
    const auto& list = value < LargeMessageCount ? LargeMessages : SmallMessages;
    // Values 0-8 index LargeMessages directly, and the rest start again from 0 in SmallMessages:
    // Settings is 9 - 9 = 0 and AdCoin 24 - 9 = 15. Both lists therefore have to be filled in enum
    // order; a list that is too short gives null, which GoMessage ignores.
    std::size_t index = static_cast<std::size_t>(value < LargeMessageCount ? value : value - LargeMessageCount);
    return index < list.size() ? list[index] : nullptr;
}

engine::Routine MessageManager::SetActiveMessage(GameObject* messageObject, bool value, double time, uint64_t request) {
    co_await engine::WaitForSeconds{time};
    const Request& latest = requests_[messageObject];
    if (!value) {
        // Close as 1, reopen as 2: the hide for 1 finds serial 2 with open true and does nothing.
        // Close as 1, close again as 2: open is false, so the first hide goes ahead and the second
        // finds the object already inactive.
        if (latest.serial == request || !latest.open) messageObject->SetActive(false);
        co_return;
    }
    // An open followed at once by a close still shows the object; the routine of that close hides
    // it again after CloseDelay.
    messageObject->SetActive(true);
    // Shown again while closing, the dialog plays its opening again; closed in the meantime, it shows closing.
    if (auto* animation = messageObject->GetComponent<MessageAnimation>()) animation->Play(latest.open);
}

void MessageManager::ShowRandomSocialButtons() {
    for (GameObject* b : socialButtons) b->SetActive(false);
    // With no buttons, Range(0, 0) could not yield an index that exists. With 3 buttons the index
    // has to be 0, 1 or 2, so the upper bound must be exclusive.
    if (socialButtons.empty()) return;
    int index = GetEngine().GetRandom().Range(0, static_cast<int>(socialButtons.size()));
    socialButtons[static_cast<std::size_t>(index)]->SetActive(true);
}

void MessageManager::CheckPauseBtns() {
    // A button and its lock are switched to opposite states, so a pair never shows both.
    auto show = [this](bool unlocked) {
        if (correctingLevelBtn) correctingLevelBtn->SetActive(unlocked);
        if (correctingLevelLock) correctingLevelLock->SetActive(!unlocked);
        if (newLevelBtn) newLevelBtn->SetActive(unlocked);
        if (newLevelLock) newLevelLock->SetActive(!unlocked);
    };
    // Locked first, so a total that cannot be read leaves both buttons locked.
    show(false);
    // The limit itself counts: a total of 400 unlocks both buttons, 399 does not.
    show(LevelManager::Instance().GetSumAllLevels() >= PauseButtonsUnlockAt);
}

void MessageManager::ActiveNativeBannerAdMessageCloseBtn() {
    if (NativeBannerAdMessageCloseBtn) NativeBannerAdMessageCloseBtn->SetActive(true);
}

void MessageManager::CheckAndShowMessages_Invoke() {
    // Level 6 of Words and level 10 of Proverbs or MoviesAndSeries bring up the rating dialog;
    // level 10 of Words does not. The saved win is compared, not the current level.
    bool wordsSix = wonLevelNumber_ == 6 && wonLevelType_ == LevelType::Words;
    bool otherTen =
        wonLevelNumber_ == 10 && (wonLevelType_ == LevelType::Proverbs || wonLevelType_ == LevelType::MoviesAndSeries);
    if (wordsSix || otherTen) RateUsMessage(true);
    // Runs after every reported win, with or without the rating dialog.
    TextMessageManager::Instance().CheckAndShowMaxMessages();
}

void MessageManager::CheckAndShowNewMessages_Invoke() { TextMessageManager::Instance().CheckAndShowNewMessages(); }
