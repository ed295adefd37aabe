/*
 * Keeps the timed mode shut until lockEndTime and saves each change of the lock, so that it
 * outlives a restart. StartTimer opens a lock, Update redraws the countdown each frame, and
 * ClearLock ends it when the wait runs out or coins are paid. The speed-up does not move
 * lockEndTime; GetRealRemainingTicks works its effect out from speedStartTime on every call.
 * IsLocked therefore tells only whether the unshortened end is still ahead, and a sped lock ends
 * through UpdateTimerUI.
 */
#include "timed/TimeLevelLockManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "economy/CoinManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "shell/MessageManager.h"
#include "storage/PersianNumbers.h"
#include "storage/SafePlayerPrefs.h"
#include "timed/PackedDateTime.h"
#include "timed/TimedSteps.h"

namespace {

void SetShown(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// A stored moment, or nothing when it is absent, cannot be deciphered or is not a packed local time; a damaged
// entry is named in the log once and read as absent, so it can never hold the mode shut.
std::optional<engine::DateTime> ReadMoment(const char* key) {
    try {
        if (!SafePlayerPrefs::HasKey(key)) return std::nullopt;
        std::string text = SafePlayerPrefs::GetString(key);
        std::optional<engine::DateTime> moment = PackedDateTime::Parse(text);
        if (!moment)
            engine::Engine::Current().GetLog().Line(std::string("TimeLevelLock: stored ") + key +
                                                    " is not a packed time; read as absent");
        return moment;
    } catch (const std::exception& e) {
        engine::Engine::Current().GetLog().Line(std::string("TimeLevelLock: stored ") + key + " cannot be read (" +
                                                e.what() + "); read as absent");
        return std::nullopt;
    }
}

} // namespace

TimeLevelLockManager& TimeLevelLockManager::Instance() { return engine::InstanceOf<TimeLevelLockManager>(); }

void TimeLevelLockManager::Awake() { GetScene().RegisterInstance(this); }

engine::DateTime TimeLevelLockManager::UtcNow() const { return GetEngine().GetClock().UtcNow(); }

int64_t TimeLevelLockManager::LockDurationTicks() const {
    return static_cast<int64_t>(lockDurationHours) * engine::DateTime::TicksPerHour;
}

void TimeLevelLockManager::Start() {
    // The state must be loaded before anything is drawn, because both UI updates and the reminder
    // work from it.
    LoadState();
    // A lock that ended while the game was closed takes its speed-up with it.
    if (!IsLocked() && speedActive) ClearLock();
    UpdateUI();
    UpdateSpeedUI();
    double remaining = static_cast<double>(GetRealRemainingTicks()) / engine::DateTime::TicksPerSecond;
    // The reminder is timed by the shortened wait, so a speed-up bought in an earlier session is
    // counted in.
    if (remaining >= NoticeAtLeastSeconds) TimedSteps::Instance().ScheduleLockNotice(remaining);
}

void TimeLevelLockManager::Update() {
    if (IsLocked()) UpdateTimerUI();
}

bool TimeLevelLockManager::IsLocked() const { return UtcNow() < lockEndTime; }

int64_t TimeLevelLockManager::GetRealRemainingTicks() const {
    engine::DateTime now = UtcNow();
    int64_t remaining = lockEndTime.Ticks() - now.Ticks();
    // Each tick since the speed-up began counts speedMultiplier times: once through the clock
    // itself and speedMultiplier - 1 times here. At x4, a wait of 22 hours when the speed-up
    // starts is 21 - 3 = 18 hours one hour later. A start of MinValue means none is known, and
    // nothing is taken off.
    if (speedActive && speedStartTime != engine::DateTime::MinValue() && now > speedStartTime) {
        int64_t sped = now.Ticks() - speedStartTime.Ticks();
        remaining -= static_cast<int64_t>(speedMultiplier - 1) * sped;
    }
    return std::max<int64_t>(0, remaining);
}

int TimeLevelLockManager::GetUnlockCost() const {
    if (!IsLocked()) return baseUnlockCost;
    // The price follows the unshortened end of the lock and rounds each begun half hour up. With
    // the default prices, 24 hours cost 10 + 48 * 5 = 250 coins and 31 minutes cost 10 + 2 * 5 =
    // 20.
    double minutes = static_cast<double>(lockEndTime.Ticks() - UtcNow().Ticks()) / engine::DateTime::TicksPerMinute;
    auto halfHours = static_cast<int>(std::ceil(minutes / 30));
    return baseUnlockCost + halfHours * costPerHalfHour;
}

std::string TimeLevelLockManager::FormatCountdown(int64_t ticks) {
    // Parts of a second are dropped, so 3661.9 seconds show as 01:01:01.
    int64_t seconds = ticks / engine::DateTime::TicksPerSecond;
    char buffer[32];
    // Hours of the day: a lock of the default length never shows a whole day.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return PersianNumbers::ToPersianNumber(std::string(buffer));
}

void TimeLevelLockManager::UpdateTimerUI() {
    int64_t remaining = GetRealRemainingTicks();
    // Less than a second counts as over. ClearLock calls UpdateUI, which does not come back here,
    // because lockEndTime has by then been set to the present and IsLocked is false.
    if (remaining < engine::DateTime::TicksPerSecond) {
        ClearLock();
        return;
    }
    if (timerText) timerText->SetText(FormatCountdown(remaining));
    if (costText) costText->SetText(PersianNumbers::ToPersianNumber(GetUnlockCost()));
}

void TimeLevelLockManager::UpdateUI() {
    bool locked = IsLocked();
    SetShown(normalButton, !locked);
    SetShown(lockedButton, locked);
    if (locked) UpdateTimerUI();
}

void TimeLevelLockManager::UpdateSpeedUI() {
    std::string speed = PersianNumbers::ToPersianNumber("x" + std::to_string(speedMultiplier));
    if (speedButtonText) speedButtonText->SetText(speed);
    if (speedIconText) speedIconText->SetText(speed);
    // The button offers the speed-up only while there is a lock to shorten and none is running;
    // the icon takes its place afterwards.
    SetShown(speedButton, !speedActive && IsLocked());
    SetShown(speedIcon, speedActive);
}

void TimeLevelLockManager::StartTimer() {
    // The new end and the cleared flag must both be in place before UpdateUI, which reads them
    // through the countdown.
    lockEndTime = UtcNow().AddTicks(LockDurationTicks());
    // A new lock starts without the speed-up of an old one, which would otherwise count from its old start and
    // could clear the new lock at once.
    speedActive = false;
    SafePlayerPrefs::SetString(SpeedActiveKey, "0");
    SaveLockTime();
    UpdateUI();
    UpdateSpeedUI();
}

void TimeLevelLockManager::SaveLockTime() {
    SafePlayerPrefs::SetString(LockEndTimeKey, PackedDateTime::ToText(lockEndTime));
}

void TimeLevelLockManager::LoadState() {
    engine::DateTime now = UtcNow();
    // With no readable end the lock ends now, which leaves the mode open.
    lockEndTime = ReadMoment(LockEndTimeKey).value_or(now);
    // A device clock moved far back would stretch the wait without end; no wait is ever longer than a lock.
    if (lockEndTime.Ticks() - now.Ticks() > LockDurationTicks()) {
        GetEngine().GetLog().Line("TimeLevelLock: the lock ends further off than a whole lock; shortened to one");
        lockEndTime = now.AddTicks(LockDurationTicks());
        SaveLockTime();
    }
    // MinValue stands for a missing start and keeps GetRealRemainingTicks from counting a speed-up
    // from it.
    speedStartTime = ReadMoment(SpeedStartKey).value_or(engine::DateTime::MinValue());
    try {
        // Only a stored "1" turns the speed-up on; an absent, different or unreadable value leaves
        // it off.
        speedActive = SafePlayerPrefs::HasKey(SpeedActiveKey) && SafePlayerPrefs::GetString(SpeedActiveKey) == "1";
    } catch (const std::exception&) {
        speedActive = false;
    }
}

void TimeLevelLockManager::ClearLock() {
    speedActive = false;
    // Setting the end to the present and saving it opens the mode both now and after a restart.
    lockEndTime = UtcNow();
    SafePlayerPrefs::SetString(SpeedActiveKey, "0");
    SaveLockTime();
    UpdateUI();
    UpdateSpeedUI();
}

void TimeLevelLockManager::TryUnlockWithCoins() {
    if (!IsLocked()) return;
    // The price falls as time passes, so it is taken once and the amount checked is the amount
    // removed.
    int cost = GetUnlockCost();
    CoinManager& coins = CoinManager::Instance();
    if (!coins.CheckAmountCoin(cost)) {
        MessageManager::Instance().StoreMessage(true);
        return;
    }
    coins.RemoveCoin(cost);
    ClearLock();
}

void TimeLevelLockManager::WatchAdForActiveSpeed() {
    if (!IsLocked() || speedActive) return;
    // Nothing changes until the callback runs; ActiveSpeed alone turns the speed-up on.
    TimedSteps::Instance().ShowRewarded([this] { ActiveSpeed(); });
}

void TimeLevelLockManager::ActiveSpeed() {
    speedActive = true;
    // Counting starts here, so the part of the wait already served is not multiplied.
    speedStartTime = UtcNow();
    SafePlayerPrefs::SetString(SpeedActiveKey, "1");
    SafePlayerPrefs::SetString(SpeedStartKey, PackedDateTime::ToText(speedStartTime));
    UpdateSpeedUI();
}
