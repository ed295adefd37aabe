/*
 * Connects three follow-ups of the guided texts to the leaderboard, the timed run and the
 * screenshot share, finding the manager when a step runs.
 */
#include "scene/GameGuideTextSteps.h"

#include "online/LeaderBoard.h"
#include "sharing/ShareManager.h"
#include "shell/GuideTextSteps.h"
#include "timed/TimeLevelManager.h"

void GameGuideTextSteps::Fill(GuideTextSteps& s) {
    s.LeaderboardAnnounced = [] { LeaderBoard::Instance().OpenLeaderboard(); };
    s.TimedModeAnnounced = [] { TimeLevelManager::Instance().StartGame(); };
    s.CompletedTextShared = [] { ShareManager::Instance().ShareScreenshotInstagram(); };
}
