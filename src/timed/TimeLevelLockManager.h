#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

// Rests the timed mode after each run: the lock kept in the protected store across restarts, its countdown and
// coin price on the home button, the advert-bought speed-up for the rest of the lock and the reminder of its end.
class TimeLevelLockManager : public engine::Component {
public:
    static constexpr const char* LockEndTimeKey = "TimeLockEnd";
    static constexpr const char* SpeedStartKey = "TimeSpeedStart";
    static constexpr const char* SpeedActiveKey = "TimeSpeedActive";
    // With less than this left at start no reminder is scheduled.
    static constexpr double NoticeAtLeastSeconds = 15 * 60;

    int lockDurationHours = 24;
    int baseUnlockCost = 10;
    int costPerHalfHour = 5;
    int speedMultiplier = 4;

    engine::GameObject* normalButton = nullptr;
    engine::GameObject* lockedButton = nullptr;
    engine::GameObject* speedButton = nullptr;
    engine::GameObject* speedIcon = nullptr;
    engine::Text* timerText = nullptr;
    engine::Text* costText = nullptr;
    engine::Text* speedButtonText = nullptr;
    engine::Text* speedIconText = nullptr;

    static TimeLevelLockManager& Instance();
    void Awake() override;
    void Start() override;
    void Update() override;

    void StartTimer();
    void TryUnlockWithCoins();
    void WatchAdForActiveSpeed();

    bool IsLocked() const;
    bool SpeedActive() const { return speedActive; }
    int GetUnlockCost() const;
    // The time still to wait, counting the speed-up, in whole ticks and never negative.
    int64_t GetRealRemainingTicks() const;
    // "hh:mm:ss" of a wait, in Persian digits.
    static std::string FormatCountdown(int64_t ticks);

private:
    void UpdateUI();
    void UpdateSpeedUI();
    void UpdateTimerUI();
    void SaveLockTime();
    void LoadState();
    void ClearLock();
    void ActiveSpeed();
    int64_t LockDurationTicks() const;
    engine::DateTime UtcNow() const;

    // Both kept as UTC instants, the form they are stored in.
    engine::DateTime lockEndTime;
    engine::DateTime speedStartTime = engine::DateTime::MinValue();
    bool speedActive = false;
};
