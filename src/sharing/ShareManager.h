#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

// Sends pictures of the game to other apps: the level on screen to ask friends for help (or to Instagram
// alone from a guided text), the invitation picture, and the challenge card. It writes the picture as a PNG in
// the game's cache directory, picks the target app by its Android package name and hands the share to the
// platform's share sheet.
class ShareManager : public engine::Component {
public:
    enum class SharingApplication { Instagram = 0, Telegram = 1, Whatsapp = 2, OtherApps = 3 };
    static constexpr const char* InstagramPackage = "com.instagram.android";
    static constexpr const char* TelegramPackage = "org.telegram.messenger";
    static constexpr const char* TelegramPlusPackage = "org.telegram.plus";
    static constexpr const char* WhatsappPackage = "com.whatsapp";
    static constexpr const char* ScreenshotFile = "Screenshot.png";
    static constexpr const char* InviteFile = "InviteImage.png";

    std::string Subject = "بازی پندوری";
    std::string InviteText;
    std::string AskFriendsText;
    std::string PendoriChallenge;
    // The invitation picture: a card drawn on its own into the picture sent.
    engine::GameObject* InviteImage = nullptr;
    // The game's name across the screen while a help screenshot is taken.
    engine::GameObject* gameNameObject = nullptr;
    // The short notice of where a saved picture went.
    engine::GameObject* SavedToast = nullptr;
    engine::Text* SavedToastText = nullptr;

    // A share as it was handed to the sheet, for the driver's state.
    struct Record {
        std::string target; // the package name, empty for the chooser
        std::string file;
        std::string subject;
        std::string text;
    };

    static ShareManager& Instance();
    void Awake() override;

    void ShareScreenshot();
    void ShareScreenshotInstagram();
    void InviteFriends();
    engine::Routine SharePendoriChallenge(SharingApplication sharingApplication, std::string filePath);
    // The player is told where the picture went, for a few seconds.
    void ShowSaved(const std::string& folder);

    const std::vector<Record>& Shares() const { return shares_; }
    static std::string CachePath(const std::string& fileName);

private:
    engine::Routine TakeScreenshotAndShare(bool OnlyInstagram);
    engine::Routine InviteFriendsRoutine();
    void ShareOnlyInstagram(const std::string& filePath);
    void Share(const std::string& filePath, const std::string& text, const std::string& target);
    void ShareAllApp(const std::string& filePath, const std::string& text);
    void ShareTargetApp(const std::string& filePath, const std::string& target, const std::string& text);
    void Send(const std::string& filePath, const std::string& text, const std::string& target);
    void HideSaved();

    std::vector<Record> shares_;
};
