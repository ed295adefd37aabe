/*
 * Connects the shell's panel events to the daily reward, season packs, version check, banner,
 * stars and challenge levels, reaching the managers only when a step runs.
 */
#include "scene/GamePanelSteps.h"

#include "economy/DailyReward.h"
#include "economy/SeasonsPackManager.h"
#include "online/MarzelBannerManager.h"
#include "online/NewVersionManager.h"
#include "sharing/PendoriChallengeManager.h"
#include "shell/PanelSteps.h"
#include "timed/StarManager.h"

void GamePanelSteps::Fill(PanelSteps& s) {
    // A static call, so this step needs no manager instance in the scene.
    s.HomeDailyReward = [] { DailyReward::CheckDailyReward(); };
    s.LevelSeasonPacks = [] { SeasonsPackManager::Instance().ShowSeasonsPacksValues(); };
    // Passes on the shown card's number for the start button check.
    s.SliderCardShown = [](int card) { SeasonsPackManager::Instance().CheckStartButton(card); };
    s.HomeVersionCheck = [] { NewVersionManager::Instance().CheckNewVersion(); };
    s.CrossPromoBanner = [] { MarzelBannerManager::Instance().ShowBanner(); };
    s.ShowStars = [] { StarManager::Instance().ShowStarText(); };
    s.ChallengeCardShown = [] { PendoriChallengeManager::Instance().SetLevels(); };
}
