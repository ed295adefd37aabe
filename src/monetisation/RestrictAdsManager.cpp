/*
 * Counts watched coin adverts and locks them at the fourth, and locks the show-answer advert after
 * each one watched, measured by the device's local clock. What lasts is three stored texts, a
 * count and two end times, and the fields hold the end times as read back from them. Both locks
 * take the same path: the end time is saved, the buttons are covered and the notice is asked for,
 * then a routine redraws the countdown each second and finally lifts the lock. The end time must
 * be set before locking, since countdown and notice are both worked out from it.
 */
#include "monetisation/RestrictAdsManager.h"

#include <cmath>
#include <stdexcept>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "engine/Text.h"
#include "monetisation/StoredCount.h"
#include "shell/MessageManager.h"
#include "storage/PersianNumbers.h"
#include "storage/SafePlayerPrefs.h"

RestrictAdsManager& RestrictAdsManager::Instance() { return engine::InstanceOf<RestrictAdsManager>(); }

void RestrictAdsManager::Awake() { GetScene().RegisterInstance(this); }

void RestrictAdsManager::Start() {
    std::string now = GetEngine().GetClock().LocalNow().ToString();
    // On a first run the count starts at 0 and both end times at the present moment. That leaves
    // about 0 seconds, under the ten of ResumeMargin, so the checks below find no lock.
    if (!SafePlayerPrefs::HasKey(AdAmountKey)) SafePlayerPrefs::SetString(AdAmountKey, "0");
    if (!SafePlayerPrefs::HasKey(AdsTimeKey)) SafePlayerPrefs::SetString(AdsTimeKey, now);
    if (!SafePlayerPrefs::HasKey(AdsTime2Key)) SafePlayerPrefs::SetString(AdsTime2Key, now);
    // Each lock is checked on its own: a stored value of one that cannot be read fails that check alone and
    // leaves its adverts open, and the other lock still resumes.
    GetScene().Guard("coin advert lock", [this] { CheckCoinLock(); });
    GetScene().Guard("show-answer advert lock", [this] { CheckAnswerLock(); });
}

int RestrictAdsManager::GetAdAmount() { return StoredCount::Read(AdAmountKey); }

engine::DateTime RestrictAdsManager::ReadTime(const char* key) {
    std::string text = SafePlayerPrefs::GetString(key);
    std::optional<engine::DateTime> time = engine::DateTime::Parse(text);
    if (!time) throw std::runtime_error(std::string("stored ") + key + " \"" + text + "\" is not a date and time");
    return *time;
}

double RestrictAdsManager::Remaining(engine::DateTime end) const {
    return end.SecondsSince(GetEngine().GetClock().LocalNow());
}

void RestrictAdsManager::CheckCoinLock() {
    // Both stored values are read before any button or cover is touched, so a throw from either
    // leaves the adverts as they were.
    _adsTime = ReadTime(AdsTimeKey);
    int amount = GetAdAmount();
    if (amount >= adMaxAmount && Remaining(_adsTime) >= ResumeMargin) {
        lockAd();
        StartRoutine(ShowTime());
        return;
    }
    // A count of 2 with three hours left opens the adverts and keeps the count, because the window
    // is still running. A count of 4 with five seconds left falls to the next test, which starts
    // again from 0.
    if (amount < adMaxAmount) UnlockAd();
    if (Remaining(_adsTime) < ResumeMargin) {
        ResetAdAmount();
        UnlockAd();
    }
}

void RestrictAdsManager::CheckAnswerLock() {
    _adsTime2 = ReadTime(AdsTime2Key);
    if (Remaining(_adsTime2) >= ResumeMargin) {
        lockAd2();
        StartRoutine(ShowTime2());
    } else {
        UnlockAd2();
    }
}

void RestrictAdsManager::AddAdAmount() {
    int amount = GetAdAmount();
    if (amount < adMaxAmount) SafePlayerPrefs::SetString(AdAmountKey, std::to_string(++amount));
    // The first advert opens the window: 0 to 1 saves an end four hours ahead, and the second and
    // third keep it. The fourth saves a new end, so the lock runs four hours from that advert and
    // not from the first.
    if (amount == 1) SaveTime();
    if (amount >= adMaxAmount) {
        SaveTime();
        lockAd();
        StartRoutine(ShowTime());
        if (auto* messages = engine::FindInstanceOf<MessageManager>()) messages->SetActiveInternetButton(false);
    }
}

void RestrictAdsManager::AddAdAmount2() {
    SaveTime2();
    lockAd2();
    StartRoutine(ShowTime2());
}

engine::DateTime RestrictAdsManager::SaveEnd(const char* key, int hours) {
    engine::DateTime end = GetEngine().GetClock().LocalNow().AddTicks(hours * engine::DateTime::TicksPerHour);
    SafePlayerPrefs::SetString(key, end.ToString());
    // Reading the text back gives the field the same value a restart would find, including
    // whatever precision the text form drops.
    return ReadTime(key);
}

void RestrictAdsManager::SaveTime() { _adsTime = SaveEnd(AdsTimeKey, RestrictTime); }

void RestrictAdsManager::SaveTime2() { _adsTime2 = SaveEnd(AdsTime2Key, RestrictTime2); }

void RestrictAdsManager::lockAd() {
    _canWatchAd = false;
    for (auto* panel : lockPanel) panel->SetActive(true);
    for (auto* button : adButton) button->interactable = false;
    Show();
    // A start that resumes a lock passes here too, so the notice is asked for again with the
    // shorter time left.
    if (CionAdNotification) CionAdNotification(Remaining(_adsTime));
}

void RestrictAdsManager::lockAd2() {
    _canWatchAd2 = false;
    if (lockPanel2) lockPanel2->SetActive(true);
    if (adButton2) adButton2->interactable = false;
    Show2();
    if (ShowAnswerAdNotification) ShowAnswerAdNotification(Remaining(_adsTime2));
}

void RestrictAdsManager::UnlockAd() {
    _canWatchAd = true;
    for (auto* panel : lockPanel) panel->SetActive(false);
    for (auto* button : adButton) button->interactable = true;
}

void RestrictAdsManager::UnlockAd2() {
    _canWatchAd2 = true;
    if (lockPanel2) lockPanel2->SetActive(false);
    if (adButton2) adButton2->interactable = true;
}

void RestrictAdsManager::ResetAdAmount() { SafePlayerPrefs::SetString(AdAmountKey, "0"); }

std::string RestrictAdsManager::Countdown(double seconds) {
    // The fraction is cut off, not rounded: 3725.9 becomes 3725, shown as 1 : 2 : 5.
    auto whole = static_cast<long long>(std::trunc(seconds));
    long long hours = whole / 3600 % 24;
    long long minutes = whole / 60 % 60;
    long long secs = whole % 60;
    return PersianNumbers::ToPersianNumber(std::to_string(hours) + " : " + std::to_string(minutes) + " : " +
                                           std::to_string(secs));
}

void RestrictAdsManager::Show() {
    timeSpan = Remaining(_adsTime);
    for (auto* text : timeTxt) text->SetText(Countdown(timeSpan));
}

void RestrictAdsManager::Show2() {
    timeSpan2 = Remaining(_adsTime2);
    if (timeTxt2) timeTxt2->SetText(Countdown(timeSpan2));
}

engine::Routine RestrictAdsManager::ShowTime() {
    while (true) {
        // Show comes before the test because it sets timeSpan. It measures against the clock on
        // each pass instead of counting down, so a late wake-up does not lengthen the lock.
        Show();
        if (timeSpan < 1) break;
        co_await engine::WaitForSeconds{1};
    }
    ResetAdAmount();
    UnlockAd();
}

engine::Routine RestrictAdsManager::ShowTime2() {
    while (true) {
        Show2();
        if (timeSpan2 < 1) break;
        co_await engine::WaitForSeconds{1};
    }
    UnlockAd2();
}
