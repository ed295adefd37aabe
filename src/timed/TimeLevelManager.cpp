/*
 * Plays a timed run over randomly drawn word levels. StartGame prepares the run and loads the
 * first level; each correct answer goes through NextLevelRoutine, which scores it, moves the award
 * ladder and loads the next level or ends the run. Update watches the clock, and the first time it
 * runs out the run pauses on an offer of extra time, while the second time it ends. isRunning is
 * false during that pause as well as after EndGame, and hasExtended tells whether the offer was
 * used. Scores are counted and stored in levels and multiplied by scorePerLevel only for display
 * and stars.
 */
#include "timed/TimeLevelManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "economy/CoinManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "engine/Random.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "feedback/SoundManager.h"
#include "puzzle/GameManager.h"
#include "puzzle/LevelManager.h"
#include "shell/MessageAnimation.h"
#include "shell/UiManager.h"
#include "storage/PersianNumbers.h"
#include "storage/SafePlayerPrefs.h"
#include "timed/TimeAwardItem.h"
#include "timed/TimeAwardManager.h"
#include "timed/TimeLevelLockManager.h"
#include "timed/TimedSteps.h"

namespace {

void SetShown(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

void SetText(engine::Text* t, const std::string& value) {
    if (t) t->SetText(value);
}

// The shortest general form of a number of seconds: 60 gives "60", 7.5 gives "7.5".
std::string ShortNumber(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

} // namespace

TimeLevelManager& TimeLevelManager::Instance() { return engine::InstanceOf<TimeLevelManager>(); }

void TimeLevelManager::Awake() { GetScene().RegisterInstance(this); }

void TimeLevelManager::Start() {
    SetText(skipPriceText, PersianNumbers::ToPersianNumber(skipPrice));
    bestScore = ReadBestScore();
    UpdateScoreUI();
}

double TimeLevelManager::Now() const { return GetEngine().GetClock().RealtimeSinceStartup(); }

void TimeLevelManager::Update() {
    if (!isRunning) return;
    // The time left is worked out from the start moment instead of summed over frames, so slow
    // frames do not stretch a run.
    double remaining = timeLimit - (Now() - startTime);
    if (remaining <= 0) {
        OnTimeUp();
        // OnTimeUp has stopped the run, so this is the last write to the timer for now, and it
        // must read 00:00 and not a negative time.
        remaining = 0;
    }
    SetText(timerText, FormatClock(remaining));
}

std::string TimeLevelManager::FormatClock(double seconds) {
    seconds = std::max(0.0, seconds);
    auto minutes = static_cast<int>(std::floor(seconds / 60));
    // Rounds down: 125.4 seconds show as 02:05.
    auto rest = static_cast<int>(std::floor(std::fmod(seconds, 60)));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, rest);
    return PersianNumbers::ToPersianNumber(std::string(buffer));
}

// An absent best, text that is not wholly a number, and a negative number all read as 0.
int TimeLevelManager::ReadBestScore() {
    if (!SafePlayerPrefs::HasKey(BestTimeScoreKey)) return 0;
    std::string text = SafePlayerPrefs::GetString(BestTimeScoreKey);
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value < 0) return 0;
    return value;
}

int TimeLevelManager::BestScore() const {
    // Read afresh, so a best stored by another run of the game (or a test) counts at once.
    long long points = static_cast<long long>(ReadBestScore()) * scorePerLevel;
    return static_cast<int>(std::min<long long>(points, maxScore));
}

double TimeLevelManager::TimeLeft() const {
    if (!isRunning) return 0;
    // Reads 0 as well while the extra time offer is open, since the run is stopped then.
    return std::max(0.0, timeLimit - (Now() - startTime));
}

int TimeLevelManager::LadderStep() const {
    if (!timeAwardManager) return 0;
    int step = 0;
    int needed = 0;
    for (const TimeAwardItem* item : timeAwardManager->timeAwardItems) {
        // Steps are compared by their running total: with steps of 3 and 4 levels the totals are 3
        // and 7, so a score of 5 stands on step 1.
        needed += item->Level();
        if (currentScore < needed) break;
        ++step;
    }
    return step;
}

void TimeLevelManager::StartGame() {
    Init();
    // The lock begins and is saved with the start of the run, so a run that is broken off rests
    // the mode too.
    if (timeLevelLockManager) timeLevelLockManager->StartTimer();
    LevelManager& levels = LevelManager::Instance();
    levels.levelType(LevelType::Words);
    levels.gameMode(GameMode::Time);
    levels.ChangeButtonPanels();
    UiManager::Instance().GoToGamePanel(false);
    LoadNext();
}

void TimeLevelManager::Init() {
    timeAwardManager->ResetReward();
    // totalLevels must be set before GenerateRandomLevels, which draws that many, and after the
    // ladder is reset the run starts with no award.
    totalLevels = timeAwardManager->GetMaxLevel();
    GenerateRandomLevels();
    timeLimit = totalTime;
    startTime = Now();
    isRunning = true;
    hasExtended = false;
    currentIndex = 0;
    currentScore = 0;
    bestScore = ReadBestScore();
    if (bestScoreSlider) {
        // The slider counts levels, not points, so its end is the full ladder.
        bestScoreSlider->maxValue = static_cast<float>(totalLevels);
        bestScoreSlider->SetValue(static_cast<float>(bestScore));
    }
    UpdateScoreUI();
    SetShown(resultsPanel, false);
    SetShown(extraTimePanel, false);
    SetShown(skipLevelButton, true);
    SetText(extraTimeText, PersianNumbers::ToPersianNumber("+" + ShortNumber(extraTime) + " ثانیه"));
}

void TimeLevelManager::GenerateRandomLevels() {
    randomLevels.clear();
    // A ladder longer than the word levels could never be filled with distinct levels.
    int count = std::min(totalLevels, WordsLevelCount);
    engine::Random& random = GetEngine().GetRandom();
    std::vector<bool> drawn(WordsLevelCount + 1, false);
    // Draws again on a repeat. It can end because count is no larger than the number of word
    // levels; numbers start at 1, so slot 0 of drawn stays unused.
    while (static_cast<int>(randomLevels.size()) < count) {
        int number = random.Range(1, WordsLevelCount + 1);
        if (drawn[static_cast<std::size_t>(number)]) continue;
        drawn[static_cast<std::size_t>(number)] = true;
        randomLevels.push_back(number);
    }
}

int TimeLevelManager::GetNextLevelNumber() {
    if (currentIndex < static_cast<int>(randomLevels.size()))
        return randomLevels[static_cast<std::size_t>(currentIndex++)];
    // A ladder longer than WordsLevelCount runs out of drawn levels before it is climbed, and the
    // run ends here. The -1 tells LoadNext to load nothing.
    EndGame();
    return -1;
}

void TimeLevelManager::LoadNext() {
    int number = GetNextLevelNumber();
    if (number != -1) GameManager::Instance().LoadLevel(number, LevelType::Words, GameMode::Time);
}

void TimeLevelManager::UpdateScoreUI() {
    if (!scoreText) return;
    scoreText->SetText(PersianNumbers::ToPersianNumber(currentScore * scorePerLevel));
    SetText(bestScoreText, PersianNumbers::ToPersianNumber(bestScore * scorePerLevel));
    // The star shows as long as the run equals or beats the best, so with no best stored it is
    // there from the start.
    SetShown(starObject, currentScore >= bestScore);
}

void TimeLevelManager::OnCorrectAnswer() { StartRoutine(NextLevelRoutine()); }

engine::Routine TimeLevelManager::NextLevelRoutine() {
    co_await engine::NextFrame{};
    // A level solved as the clock ran out scores nothing once the run has stopped.
    if (!isRunning) co_return;
    ++currentScore;
    UpdateScoreUI();
    // The ladder is moved before the next level is loaded, so climbing its last step ends the run
    // with that step's award already written.
    if (timeAwardManager->SetValue(currentScore)) {
        EndGame();
        co_return;
    }
    LoadNext();
}

void TimeLevelManager::SkipLevel() {
    if (!isRunning) return;
    CoinManager& coins = CoinManager::Instance();
    if (!coins.CheckAmountCoin(skipPrice)) return;
    // The button stays hidden until Init or ExtraTime shows it again, which allows one skip for
    // each stretch of time.
    SetShown(skipLevelButton, false);
    coins.RemoveCoin(skipPrice);
    // Takes the same path as a correct answer, so a skipped level adds to the score and the
    // ladder.
    StartRoutine(NextLevelRoutine());
}

void TimeLevelManager::OnTimeUp() {
    if (!isRunning) return;
    // Stopped before the offer opens: Update then leaves the clock alone, and WatchAdForExtraTime
    // and ExtraTime both refuse a running run.
    isRunning = false;
    if (hasExtended) {
        EndGame();
        return;
    }
    SetShown(extraTimePanel, true);
    SoundManager::Instance().PlayWrongAnswer();
}

void TimeLevelManager::WatchAdForExtraTime() {
    // Offered once a run, and only while the offer is open.
    if (isRunning || hasExtended || !extraTimePanel || !extraTimePanel->ActiveSelf()) return;
    TimedSteps::Instance().ShowRewarded([this] { ExtraTime(); });
}

void TimeLevelManager::ExtraTime() {
    // Checked again because the reward arrives through a callback, by when the run may have been
    // extended or started anew.
    if (isRunning || hasExtended) return;
    SetShown(extraTimePanel, false);
    SetShown(skipLevelButton, true);
    hasExtended = true;
    // Replaces the old limit and restarts the clock, so the player gets exactly extraTime seconds;
    // score, ladder and drawn levels carry on.
    timeLimit = extraTime;
    startTime = Now();
    isRunning = true;
}

void TimeLevelManager::SkipExtraTime() {
    TimedSteps::Instance().ShowInterstitial();
    if (extraTimePanel) {
        if (auto* anim = extraTimePanel->GetComponent<MessageAnimation>())
            anim->CloseMessage();
        else
            extraTimePanel->SetActive(false);
    }
    // Declining the offer is what ends the run here, as OnTimeUp left it stopped but without
    // results or payout.
    EndGame();
}

void TimeLevelManager::EndGame() {
    isRunning = false;
    // The payout is the award of the highest step reached, not a sum of the steps passed.
    int coins = timeAwardManager->CurrentCoinAmount();
    SetText(resultsDescriptionText,
            PersianNumbers::ToPersianNumber("توانستی " + std::to_string(currentScore) + " کلمه را درست\nحدس بزنی!"));
    SetText(resultsScoreText, PersianNumbers::ToPersianNumber(currentScore * scorePerLevel));
    SetText(resultsCoinText, PersianNumbers::ToPersianNumber(coins));
    SetShown(resultsPanel, true);
    if (coins <= 0) {
        SoundManager::Instance().PlayWrongAnswer();
    } else {
        engine::GameObject* from = resultsCoinText ? &resultsCoinText->Object() : nullptr;
        CoinManager::Instance().AddCoin(coins, from, false);
        SoundManager::Instance().PlayLevelWin();
    }
    // Only a higher score is stored; an equal one leaves the store untouched. bestScore changes
    // before UpdateScoreUI so that the label shows the new best.
    if (currentScore > bestScore) {
        bestScore = currentScore;
        SafePlayerPrefs::SetString(BestTimeScoreKey, std::to_string(bestScore));
        UpdateScoreUI();
    }
}

void TimeLevelManager::CloseResultPanel() {
    UiManager::Instance().GoToHomePanel();
    if (resultsPanel) {
        // A panel with a MessageAnimation closes through it; one without is simply hidden.
        if (auto* anim = resultsPanel->GetComponent<MessageAnimation>())
            anim->CloseMessage();
        else
            resultsPanel->SetActive(false);
    }
    UpdateScoreUI();
}
