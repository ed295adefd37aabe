/*
 * Binds the puzzle's level flow to the hint, coin, chest, advert, analytics, message and panel
 * managers. Fill stores small functions in the given LevelSteps; they capture nothing and look up
 * their manager when they run, so Fill may be called before those managers exist, as GameScene
 * does. When a step runs is up to its caller, not to the order of the assignments here.
 */
#include "scene/GameLevelSteps.h"

#include "economy/ChestManager.h"
#include "economy/CoinManager.h"
#include "hints/GuideManager.h"
#include "monetisation/AnalyticsManager.h"
#include "monetisation/AdsManager.h"
#include "puzzle/LevelSteps.h"
#include "shell/HelpMessageManager.h"
#include "shell/LevelItemListManager.h"
#include "shell/MessageManager.h"
#include "shell/TextMessageManager.h"
#include "shell/UiManager.h"
#include "timed/TimeLevelManager.h"

void GameLevelSteps::Fill(LevelSteps& s) {
    // Loading a level, after the board is built and the pieces dealt.
    s.HoldMeaning = [](const std::string& meaning) { MessageManager::Instance().SetMeaning(meaning); };
    s.HideOtherInfo = [] { GuideManager::Instance().InactiveOtherInfo(); };
    s.SetUpOtherInfo = [](LevelType type, const std::string& otherInfo, int levelNumber) {
        GuideManager::Instance().CheckOtherInfo(type, otherInfo, levelNumber);
    };
    s.RestoreBoughtHints = [](LevelType type) { GuideManager::Instance().CheckGuides(type); };
    s.ShowLearnMessage = [] { TextMessageManager::Instance().CheckAndShowLearnMessage(); };
    s.ReportLevelStart = [] { AnalyticsManager::Instance().LevelStart(); };
    s.SetIdleHelp = [](bool playing) { HelpMessageManager::Instance().ChangePlayMode(playing); };

    // Winning a level: the win message, the follow-ups, the level's hints, coins and chest (while the won level
    // is still the newest), then progress, the sound, an advert and the idle help.
    s.OpenWinMessage = [](const std::string& answer, LevelType type) {
        // CloseWinMessage makes the same call with false and leaves out the answer and the type.
        MessageManager::Instance().YouWinMessage(true, answer, type);
    };
    s.ScheduleFollowUpMessages = [] { MessageManager::Instance().CheckAndShowMessages(); };
    // Like RestoreBoughtHints, this passes only the level type, so GuideManager gets no level
    // number from either step.
    s.ForgetLevelHints = [](LevelType type) { GuideManager::Instance().RemoveAllQuid(type); };
    // The pointer is passed on unchecked, so a null start object reaches AddCoin as it is.
    s.PayLevelCoins = [](int coins, engine::GameObject* from) { CoinManager::Instance().AddCoin(coins, from, false); };
    s.ShowChestProgress = [](int value, int length) { ChestManager::Instance().SetValue(value, length); };
    s.GiveSeasonChest = [] { ChestManager::Instance().GiveChest(); };
    s.CloseChestProgress = [] { ChestManager::Instance().Close(); };
    s.AskForInterstitial = [] { AdsManager::Instance().ShowInterstitial(); };
    s.PassToTimedRun = [] { TimeLevelManager::Instance().OnCorrectAnswer(); };

    // The board.
    s.ChooseCellToReveal = [](int index) { GuideManager::Instance().SelectCustomAnswer(index); };

    // Level progress.
    s.ShowGamePanel = [] { UiManager::Instance().GoToGamePanel(true); };
    s.ShowLevelPanel = [] { UiManager::Instance().GoToLevelPanel(); };
    s.ReplayGamePanel = [] { UiManager::Instance().PlayAgainGamePanelAnim(); };
    s.NativeAdAfterNextLevel = [] { AdsManager::Instance().ShowNativeAdMessage(); };
    s.CloseWinMessage = [] { MessageManager::Instance().YouWinMessage(false); };
    s.ReportLevelComplete = [] { AnalyticsManager::Instance().LevelComplete(); };
    // Only opens the dialog; its content comes from the separate FillSeasonList step.
    s.OpenSeasonList = [] { MessageManager::Instance().SeasonsMessage(true); };
    // Both arguments are plain ints, so a swap would still compile: the last season comes first,
    // then the number of seasons.
    s.FillSeasonList = [](int lastSeason, int seasons) {
        LevelItemListManager::Instance().SetSeasonItem(lastSeason, seasons);
    };
    // The one step here that returns a value; it is read afresh at each call.
    s.TimedBestScore = [] { return TimeLevelManager::Instance().BestScore(); };
}
