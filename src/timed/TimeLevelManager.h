#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Slider;
class Text;
} // namespace engine

class TimeAwardManager;
class TimeLevelLockManager;

// The timed run: a series of random word levels against the real-time clock, one extension by a rewarded
// advert, one paid skip before and one after it, the award ladder's coins at the end and the best run kept.
class TimeLevelManager : public engine::Component {
public:
    static constexpr int WordsLevelCount = 912;
    static constexpr const char* BestTimeScoreKey = "BestTimeScore";

    float totalTime = 90;
    float extraTime = 60;
    int scorePerLevel = 5;
    int skipPrice = 100;
    int maxScore = 150;

    engine::Text* timerText = nullptr;
    engine::Text* scoreText = nullptr;
    engine::Text* bestScoreText = nullptr;
    engine::Text* resultsDescriptionText = nullptr;
    engine::Text* extraTimeText = nullptr;
    engine::Text* skipPriceText = nullptr;
    engine::Text* resultsCoinText = nullptr;
    engine::Text* resultsScoreText = nullptr;
    engine::GameObject* extraTimePanel = nullptr;
    engine::GameObject* resultsPanel = nullptr;
    engine::GameObject* skipLevelButton = nullptr;
    engine::Slider* bestScoreSlider = nullptr;
    engine::GameObject* starObject = nullptr;
    TimeAwardManager* timeAwardManager = nullptr;
    TimeLevelLockManager* timeLevelLockManager = nullptr;

    static TimeLevelManager& Instance();
    void Awake() override;
    void Start() override;
    void Update() override;

    void StartGame();
    void OnCorrectAnswer();
    void SkipLevel();
    void WatchAdForExtraTime();
    void ExtraTime();
    void SkipExtraTime();
    void CloseResultPanel();
    // The best run in points, capped for the star total, the leaderboard and the progress text.
    int BestScore() const;

    // What the driver and tests read of a run.
    bool IsRunning() const { return isRunning; }
    bool HasExtended() const { return hasExtended; }
    int CurrentScore() const { return currentScore; }
    int StoredBest() const { return bestScore; }
    int TotalLevels() const { return totalLevels; }
    const std::vector<int>& RandomLevels() const { return randomLevels; }
    // The drawn level on the board, 0 before a run.
    int CurrentLevel() const { return currentIndex > 0 ? randomLevels[static_cast<std::size_t>(currentIndex - 1)] : 0; }
    // Seconds left on the clock, never below zero; the stopped clock of an ended or offered run reads 0.
    double TimeLeft() const;
    // The ladder step reached by the run's solved levels (0 before the first).
    int LadderStep() const;

    // "01:29", in Persian digits.
    static std::string FormatClock(double seconds);
    // The stored best, 0 when absent or not a number.
    static int ReadBestScore();

private:
    void Init();
    void GenerateRandomLevels();
    int GetNextLevelNumber();
    void LoadNext();
    void UpdateScoreUI();
    void OnTimeUp();
    void EndGame();
    engine::Routine NextLevelRoutine();
    double Now() const;

    std::vector<int> randomLevels;
    int currentIndex = 0;
    double timeLimit = 0;
    double startTime = 0;
    bool isRunning = false;
    bool hasExtended = false;
    int totalLevels = 0;
    int currentScore = 0;
    int bestScore = 0;
};
