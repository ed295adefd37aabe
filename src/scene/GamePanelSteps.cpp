#include "scene/GamePanelSteps.h"

#include "economy/DailyReward.h"
#include "economy/SeasonsPackManager.h"
#include "shell/PanelSteps.h"

void GamePanelSteps::Fill(PanelSteps& s) {
    s.HomeDailyReward = [] { DailyReward::CheckDailyReward(); };
    s.LevelSeasonPacks = [] { SeasonsPackManager::Instance().ShowSeasonsPacksValues(); };
    s.SliderCardShown = [](int card) { SeasonsPackManager::Instance().CheckStartButton(card); };
}
