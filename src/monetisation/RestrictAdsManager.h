#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// Keeps rewarded adverts from becoming a coin tap: at most four coin adverts in a window of four hours (the
// fourth locks them for four hours), and a day's rest after each show-answer advert. The end times live in the
// protected store, so a lock survives restarts; while one runs its buttons are disabled under a cover with a
// countdown, and the player is told when it ends.
class RestrictAdsManager : public engine::Component {
public:
    static constexpr int adMaxAmount = 4;
    static constexpr int RestrictTime = 4;   // hours: the coin window and the coin lock
    static constexpr int RestrictTime2 = 24; // hours: the show-answer lock
    // A lock with less than this left at start is over.
    static constexpr double ResumeMargin = 10;
    static constexpr const char* AdAmountKey = "AdAmount";
    static constexpr const char* AdsTimeKey = "AdsTime";
    static constexpr const char* AdsTime2Key = "AdsTime2";

    // Scene: the coin-advert buttons with their covers and countdown texts (one per dialog that offers a coin
    // advert), and the show-answer advert's.
    std::vector<engine::Button*> adButton;
    std::vector<engine::GameObject*> lockPanel;
    std::vector<engine::Text*> timeTxt;
    engine::Button* adButton2 = nullptr;
    engine::GameObject* lockPanel2 = nullptr;
    engine::Text* timeTxt2 = nullptr;
    // Where a lock asks for the notice of its end, with the seconds until then. The notifications service
    // plugs in here; without it no notice is scheduled.
    std::function<void(double seconds)> CionAdNotification;
    std::function<void(double seconds)> ShowAnswerAdNotification;

    static RestrictAdsManager& Instance();
    void Awake() override;
    void Start() override;

    bool CanWatchAd() const { return _canWatchAd; }
    bool CanWatchAd2() const { return _canWatchAd2; }
    void AddAdAmount();
    void AddAdAmount2();

    // The stored count of the current window; throws when it is not a whole number.
    static int GetAdAmount();
    engine::DateTime AdsTime() const { return _adsTime; }
    engine::DateTime AdsTime2() const { return _adsTime2; }
    // Seconds until the end time, negative once it has passed.
    double Remaining(engine::DateTime end) const;
    // "H : M : S" in Persian digits, hours within the day, no leading zeros.
    static std::string Countdown(double seconds);

private:
    void CheckCoinLock();
    void CheckAnswerLock();
    void lockAd();
    void lockAd2();
    void UnlockAd();
    void UnlockAd2();
    void ResetAdAmount();
    void SaveTime();
    void SaveTime2();
    void Show();
    void Show2();
    engine::Routine ShowTime();
    engine::Routine ShowTime2();
    static engine::DateTime ReadTime(const char* key);
    engine::DateTime SaveEnd(const char* key, int hours);

    engine::DateTime _adsTime;
    engine::DateTime _adsTime2;
    double timeSpan = 0;
    double timeSpan2 = 0;
    // Open until the start check says otherwise, so a stored value that cannot be read never locks adverts.
    bool _canWatchAd = true;
    bool _canWatchAd2 = true;
};
