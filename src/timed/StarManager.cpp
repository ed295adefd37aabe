/*
 * Adds up the player's stars on request and writes them to labels. The figures are fetched from
 * LevelManager and TimeLevelManager at each call, so a shown number stays as it was until
 * ShowStarText or ShowStarMessage runs again. Both managers must be reachable through their
 * Instance methods by the time Start runs.
 */
#include "timed/StarManager.h"

#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "engine/Text.h"
#include "puzzle/LevelManager.h"
#include "storage/PersianNumbers.h"
#include "timed/TimeLevelManager.h"

namespace {

void SetNumber(engine::Text* t, int value) {
    if (t) t->SetText(PersianNumbers::ToPersianNumber(value));
}

} // namespace

StarManager& StarManager::Instance() { return engine::InstanceOf<StarManager>(); }

void StarManager::Awake() { GetScene().RegisterInstance(this); }

void StarManager::Start() { ShowStarText(); }

int StarManager::TotalStars() {
    return LevelManager::Instance().GetSumAllLevels() + TimeLevelManager::Instance().BestScore();
}

void StarManager::ShowStarText() { SetNumber(StarTxt, TotalStars()); }

void StarManager::ShowStarMessage() {
    if (StarMessage) StarMessage->SetActive(true);
    // The order of the array matters: words, proverbs, then movies and series, each index tied to
    // its own label.
    std::array<int, 3> levels = LevelManager::Instance().GetAllLevels();
    SetNumber(WordsStarTxt, levels[0]);
    SetNumber(ProverbsStarTxt, levels[1]);
    SetNumber(MoviesAndSeriesStarTxt, levels[2]);
    SetNumber(BestScoreSeriesStarTxt, TimeLevelManager::Instance().BestScore());
    SetNumber(TotalStarTxt, TotalStars());
}

void StarManager::CloseStarMessage() {
    if (StarMessage) StarMessage->SetActive(false);
}
