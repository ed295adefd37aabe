#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Step.h"
#include "puzzle/LevelType.h"

namespace engine {
class GameObject;
} // namespace engine

// The steps of loading, playing and winning a level that belong to the parts of the game above puzzle play
// (dialogs, panels, hints, wallet, chest, guided texts, adverts, analytics, timed run). Level play and level
// progress call each step at its place in their order and name no part above them; the scene fills the steps
// in (GameLevelSteps), so the whole load and win path reads in one file.
class LevelSteps : public engine::Component {
public:
    // The steps the scene registered; a scene without them is a wiring fault and throws.
    static LevelSteps& Instance();
    void Awake() override;

    // Loading a level, in this order after the board is built and the pieces dealt.
    engine::Step<void(const std::string& meaning)> HoldMeaning{"HoldMeaning"};
    engine::Step<void()> HideOtherInfo{"HideOtherInfo"};
    engine::Step<void(LevelType type, const std::string& otherInfo, int levelNumber)> SetUpOtherInfo{"SetUpOtherInfo"};
    engine::Step<void(LevelType type)> RestoreBoughtHints{"RestoreBoughtHints"};
    engine::Step<void()> ShowLearnMessage{"ShowLearnMessage"};
    engine::Step<void()> ReportLevelStart{"ReportLevelStart"};
    // The idle-help countdown runs from the end of a load to the win.
    engine::Step<void(bool playing)> SetIdleHelp{"SetIdleHelp"};

    // Winning a level, in this order.
    engine::Step<void(const std::string& answer, LevelType type)> OpenWinMessage{"OpenWinMessage"};
    engine::Step<void()> ScheduleFollowUpMessages{"ScheduleFollowUpMessages"};
    engine::Step<void(LevelType type)> ForgetLevelHints{"ForgetLevelHints"};
    engine::Step<void(int coins, engine::GameObject* from)> PayLevelCoins{"PayLevelCoins"};
    engine::Step<void(int value, int length)> ShowChestProgress{"ShowChestProgress"};
    engine::Step<void()> GiveSeasonChest{"GiveSeasonChest"};
    engine::Step<void()> CloseChestProgress{"CloseChestProgress"};
    engine::Step<void()> AskForInterstitial{"AskForInterstitial"};
    // A correct board in the timed mode.
    engine::Step<void()> PassToTimedRun{"PassToTimedRun"};

    // The board: a cell pressed while the reveal-a-chosen-cell hint waits for one.
    engine::Step<void(int index)> ChooseCellToReveal{"ChooseCellToReveal"};

    // Level progress: starting a level, moving on after a win, the season list, summaries.
    engine::Step<void()> ShowGamePanel{"ShowGamePanel"};
    engine::Step<void()> ShowLevelPanel{"ShowLevelPanel"};
    engine::Step<void()> ReplayGamePanel{"ReplayGamePanel"};
    engine::Step<void()> NativeAdAfterNextLevel{"NativeAdAfterNextLevel"};
    engine::Step<void()> CloseWinMessage{"CloseWinMessage"};
    engine::Step<void()> ReportLevelComplete{"ReportLevelComplete"};
    engine::Step<void()> OpenSeasonList{"OpenSeasonList"};
    engine::Step<void(int lastSeason, int seasons)> FillSeasonList{"FillSeasonList"};
    engine::Step<int()> TimedBestScore{"TimedBestScore"};
};
