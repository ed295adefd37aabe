/*
 * Builds a subject and a Persian body for each kind of mail and passes them to the device's mail
 * program. Each sending method calls its matching builder and hands the result to one shared
 * helper, so the text a builder returns is exactly what gets sent. The support and purchase mails
 * begin with the device line, while the two level mails read the game's current state instead.
 */
#include "online/EmailManager.h"

#include "engine/Engine.h"
#include "online/OpenEmail.h"
#include "economy/StoreTypes.h"
#include "platform/AppInfo.h"
#include "platform/DeviceInfo.h"
#include "puzzle/EmojiUtility.h"
#include "puzzle/GameManager.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/LevelManager.h"

namespace {

// The recipient is read from the settings at every send, so no mail carries an address of its own.
void Send(engine::Engine& engine, const EmailManager::Mail& mail) {
    OpenEmail::Open(engine, engine.GetSettings().Get("SupportEmail"), mail.subject, mail.body);
}

std::string Product() { return platform::AppInfo::ProductName(); }

} // namespace

// The closing line break matters to the callers: they append their Persian prompt directly, and it
// has to start on its own line.
std::string EmailManager::GetSystemInfo(engine::Engine& engine) {
    platform::DeviceInfo device = platform::DeviceInfo::Of(engine.GetServices());
    return device.model + " + " + device.operatingSystem + " + " + platform::AppInfo::Version() + " + " +
           StoreTypes::Name(engine) + "\n";
}

EmailManager::Mail EmailManager::SupportMail(engine::Engine& engine) {
    return {Product() + " - پشتیبانی", GetSystemInfo(engine) + "لطفا متن مورد نظر خود را در این بخش وارد نمایید:\n"};
}

EmailManager::Mail EmailManager::StoreMail(engine::Engine& engine) {
    return {
        Product() + " - خرید",
        GetSystemInfo(engine) + "کدام بسته را خریداری کردید؟ مشکل خود را در این بخش بیان کنید:\nنام بسته:\nبیان مشکل:"};
}

EmailManager::Mail EmailManager::NewLevelMail(engine::Engine&) {
    const LevelManager& levels = LevelManager::Instance();
    return {Product() + " - مرحله جدید بخش " + LevelInfo::ToFarsi(levels.levelType()),
            "لطفا اگر مرحله جدیدی به ذهنتان میرسد آن را در این بخش وارد کنید تا ما آن را بررسی کنیم توجه کنید که "
            "ایموجی ها را همراه با جواب آنها برای ما ارسال کنید مثلا 🍎🌏 : سیب زمینی:\n"};
}

// Section, number and emojis are taken from the managers at the moment of the call, so the level
// being corrected must still be the current one. The subject carries the section and number, and
// the body repeats the level as emojis.
EmailManager::Mail EmailManager::CorrectingLevelMail(engine::Engine&) {
    const LevelManager& levels = LevelManager::Instance();
    std::string emojis = EmojiUtility::ToEmojiString(GameManager::Instance().CurrentLevel().Emojis);
    return {Product() + " - تصحیح مرحله بخش " + LevelInfo::ToFarsi(levels.levelType()) + " مرحله " +
                std::to_string(levels.LevelNumber()),
            "مرحله: " + emojis + "\nلطفا اگر پیشنهادی برای اصلاح این مرحله دارید، در این بخش بنویسید:\n"};
}

void EmailManager::Support(engine::Engine& engine) { Send(engine, SupportMail(engine)); }
void EmailManager::Store(engine::Engine& engine) { Send(engine, StoreMail(engine)); }
void EmailManager::NewLevel(engine::Engine& engine) { Send(engine, NewLevelMail(engine)); }
void EmailManager::CorrectingLevel(engine::Engine& engine) { Send(engine, CorrectingLevelMail(engine)); }
