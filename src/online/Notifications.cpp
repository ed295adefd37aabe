#include "online/Notifications.h"

#include "engine/Engine.h"
#include "engine/Instance.h"
#include "platform/NotificationService.h"

namespace {

constexpr double Hour = 3600;

struct Texts {
    const char* title;
    const char* text;
};

constexpr Texts DailyReward{"جایزه روزانت آماده شده 😍", "برای گرفتن جایزه کلیک کن 🎁"};

constexpr Texts ShortAbsence[] = {
    {"تو هم مثل من حوصلت سررفته؟ 🥺", "بیا یکم با هم بازی کنیم 😍"},
    {"مرحله که توش موندی برات خیلی سخته؟ 🤔",
     "میدونستی میتونی با دیدن یک تبلیغ ردش کنی؟ 😍"},
    {"به نظر آدم باهوشی میای 🧐",
     "میتونی مرحله که توش موندی رو حدس بزنی؟ 🤔"},
    {"نظرت چیه یه دست پندوری بزنیم 🤔😍",
     "بیا تو بازی و مغزتو به چالش بکش 😉🧠"},
};

constexpr Texts LongAbsence[] = {
    {"سلام دلم برات تنگ شده 🥺", "میای یکم باهم بازی کنیم؟ 🥺🙏"},
    {"خبری ازت نیستا 🤔", "دیگه دوست نداری پندوری بازی کنی؟ 🥺💔"},
    {"کم پیدایی 🤔", "بیا یکم بازی کنیم 😍🎮"},
};

constexpr const char* AdLockTitle = "پایان محدودیت تبلیغاتی 😍";

} // namespace

Notifications& Notifications::Instance() { return engine::InstanceOf<Notifications>(); }

// At creation, before any start step schedules a lock notice: what earlier runs left is cancelled first.
void Notifications::Awake() {
    GetScene().RegisterInstance(this);
    service_ = GetEngine().GetServices().Find<platform::NotificationService>();
    if (!service_) return;
    service_->Initialise();
    service_->CancelAll();
    SendNotifications();
}

void Notifications::Update() {
    if (service_) service_->Update();
}

void Notifications::CionAdNotification(double seconds) {
    Notification(AdLockTitle, "میتونی با تبلیغ دیدن سکه رایگان دریافت کنی 🤑",
                 seconds);
}

void Notifications::ShowAnswerAdNotification(double seconds) {
    Notification(AdLockTitle, "مرحله ای که توش موندی رو با دیدن تبلیغ ردش کن 😍", seconds);
}

void Notifications::TimeLevelNotification(double seconds) {
    Notification("پایان محدودیت بازی زمانی 😍", "بیا تو بازی و کلی امتیاز بگیر 🏆", seconds);
}

void Notifications::SendNotifications() {
    // The texts are drawn from a copy of the game's random source: as seeded as the game, but a reminder never
    // moves the numbers that play draws next (a seeded run plays the same with or without notifications).
    engine::Random random = GetEngine().GetRandom();
    Notification(DailyReward.title, DailyReward.text, Ladder[0].hours * Hour);
    for (std::size_t i = 1; i < std::size(Ladder); ++i)
        SetNotifications(random, Ladder[i].hours * Hour, Ladder[i].longTime);
}

void Notifications::SetNotifications(engine::Random& random, double seconds, bool longTime) {
    const Texts& t = longTime ? LongAbsence[random.Range(0, static_cast<int>(std::size(LongAbsence)))]
                              : ShortAbsence[random.Range(0, static_cast<int>(std::size(ShortAbsence)))];
    Notification(t.title, t.text, seconds);
}

void Notifications::Notification(const char* title, const char* text, double seconds) {
    if (!service_) return;
    service_->Send({title, text, seconds, "icon_0", "icon_1", ""});
}
