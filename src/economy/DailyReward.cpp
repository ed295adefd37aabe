/*
 * Decides when the wheel's daily turn is on offer. Start runs the check, which compares the stored
 * time with the clock and, once a full day has passed, readies the wheel before its message is
 * shown. A successful check leaves the stored time alone: the wheel calls SaveTimeNow when it
 * pays, so an unused offer is made again at the next check.
 */
#include "economy/DailyReward.h"

#include "economy/WheelOfFortuneManager.h"
#include "engine/Engine.h"
#include "engine/Instance.h"
#include "shell/MessageManager.h"
#include "storage/SafePlayerPrefs.h"

void DailyReward::Start() { CheckDailyReward(); }

void DailyReward::CheckDailyReward() {
    if (!CheckDailyRewardDays(1)) return;
    WheelOfFortuneManager::Instance().ReadyForDailyTurn();
    MessageManager::Instance().WheelOfFortuneMessage(true);
}

void DailyReward::SaveTimeNow() {
    SafePlayerPrefs::SetString(DailyRewardKey, FormatTime(engine::Engine::Current().GetClock().LocalNow()));
}

std::string DailyReward::FormatTime(engine::DateTime local) { return local.ToString(); }

std::optional<engine::DateTime> DailyReward::ParseTime(const std::string& text) {
    return engine::DateTime::Parse(text);
}

bool DailyReward::CheckDailyRewardDays(int Days) {
    // With nothing stored, the count starts now, so the first daily turn comes a day later, not at
    // once.
    if (!SafePlayerPrefs::HasKey(DailyRewardKey)) {
        SaveTimeNow();
        return false;
    }
    std::string stored = SafePlayerPrefs::GetString(DailyRewardKey);
    std::optional<engine::DateTime> last = ParseTime(stored);
    engine::Engine& engine = engine::Engine::Current();
    if (!last) {
        // A time that cannot be read back would keep the wheel shut for good; start the day afresh instead.
        engine.GetLog().Line("DailyReward: stored time \"" + stored + "\" is unreadable; counting a day from now");
        SaveTimeNow();
        return false;
    }
    engine::DateTime now = engine.GetClock().LocalNow();
    // Compares elapsed ticks, not calendar dates: from 20:00 to 08:00 next morning is 12 hours and
    // gives false. A clock set back gives a negative difference, also false.
    return now.Ticks() - last->Ticks() >= static_cast<int64_t>(Days) * engine::DateTime::TicksPerDay;
}
