/*
 * Reports the timed run, the lock that guards it and the stars, each from its manager in the
 * active scene and only if that manager is found. Values on screen are read from labels and
 * objects, the rest from the managers' own state. Reads of stored progress go through Guarded, so
 * a damaged entry costs one value and not the whole report.
 */
#include "app/TimedStateReport.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "puzzle/LevelManager.h"
#include "timed/StarManager.h"
#include "timed/TimeAwardManager.h"
#include "timed/TimeLevelLockManager.h"
#include "timed/TimeLevelManager.h"

namespace {

// Takes hidden parents into account, so a panel's button is not shown while the panel is closed.
bool Shown(const engine::GameObject* o) { return o && o->ActiveInHierarchy(); }

std::string TextOf(const engine::Text* t) { return t ? t->GetText() : std::string(); }

// A value that reads stored progress, null when that cannot be read.
template <class F>
nlohmann::json Guarded(F read) {
    // The read must happen inside the passed function; a value computed before the call would
    // throw outside this try.
    try {
        return read();
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

void TimedStateReport::Write(engine::Engine& engine, nlohmann::json& state) {
    engine::Scene* scene = engine.ActiveScene();
    if (!scene) return;
    if (auto* run = scene->GetInstance<TimeLevelManager>()) {
        // The award manager is optional: without it the ladder's length and the award are 0 while
        // the step still comes from the run.
        TimeAwardManager* awards = run->timeAwardManager;
        // The points are worked out here as score times scorePerLevel: with 10 per level, a score
        // of 7 gives 70. Both best values are guarded apart, so one can be null while the other is
        // read.
        state["timed"] = {
            {"running", run->IsRunning()},
            {"timeLeft", run->TimeLeft()},
            {"clock", TextOf(run->timerText)},
            {"score", run->CurrentScore()},
            {"points", run->CurrentScore() * run->scorePerLevel},
            {"best", Guarded([] { return TimeLevelManager::ReadBestScore(); })},
            {"bestScore", Guarded([run] { return run->BestScore(); })},
            {"levels", run->RandomLevels()},
            {"level", run->CurrentLevel()},
            {"ladderStep", run->LadderStep()},
            {"ladderLength", awards ? awards->GetMaxLevel() : 0},
            {"award", awards ? awards->CurrentCoinAmount() : 0},
            {"extended", run->HasExtended()},
            {"skipShown", Shown(run->skipLevelButton)},
            {"panels", {{"extraTime", Shown(run->extraTimePanel)}, {"results", Shown(run->resultsPanel)}}},
            {"results",
             {{"description", TextOf(run->resultsDescriptionText)},
              {"score", TextOf(run->resultsScoreText)},
              {"coins", TextOf(run->resultsCoinText)}}},
        };
    }
    if (auto* lock = scene->GetInstance<TimeLevelLockManager>()) {
        bool locked = lock->IsLocked();
        // Ticks become seconds; the cast to double comes before the division, so half a second
        // stays 0.5 instead of being cut to 0. The countdown is emptied when unlocked, as the
        // label may still hold its last text.
        state["timeLock"] = {
            {"locked", locked},
            {"timeLeft", static_cast<double>(lock->GetRealRemainingTicks()) / engine::DateTime::TicksPerSecond},
            {"countdown", locked ? TextOf(lock->timerText) : std::string()},
            {"price", lock->GetUnlockCost()},
            {"speedUp", lock->SpeedActive()},
            {"speedButton", Shown(lock->speedButton)},
            {"lockedButton", Shown(lock->lockedButton)},
        };
    }
    if (auto* stars = scene->GetInstance<StarManager>()) {
        // The total is read from the stored progress and the counter from the label, so a script
        // can compare the two.
        nlohmann::json s = {{"total", Guarded([] { return StarManager::TotalStars(); })},
                            {"counter", TextOf(stars->StarTxt)},
                            {"message", Shown(stars->StarMessage)}};
        if (auto* levels = scene->GetInstance<LevelManager>()) {
            // One guard covers the four numbers, so a single unreadable one makes the whole
            // breakdown null and no partial sum is shown. The indices follow the order in which
            // GetAllLevels lists the types, so a change there must be matched here.
            s["breakdown"] = Guarded([levels] {
                auto all = levels->GetAllLevels();
                return nlohmann::json{{"Words", all[0]},
                                      {"Proverbs", all[1]},
                                      {"MoviesAndSeries", all[2]},
                                      {"BestScore", TimeLevelManager::Instance().BestScore()}};
            });
        }
        state["stars"] = s;
    }
}
