#include "scene/GameGuideTextSteps.h"

#include "online/LeaderBoard.h"
#include "sharing/ShareManager.h"
#include "shell/GuideTextSteps.h"
#include "timed/TimeLevelManager.h"

void GameGuideTextSteps::Fill(GuideTextSteps& s) {
    s.OpenLeaderboard = [] { LeaderBoard::Instance().OpenLeaderboard(); };
    s.StartTimedRun = [] { TimeLevelManager::Instance().StartGame(); };
    s.ShareScreenshotInstagram = [] { ShareManager::Instance().ShareScreenshotInstagram(); };
}
