/*
 * Makes a picture file and hands it to the platform's share sheet, from coroutines that first wait
 * for the end of the frame. Screenshots and challenge cards go through Share, which chooses
 * between one app and the chooser, and then Send, which builds the request. The invitation builds
 * its own request because its picture travels as bytes in memory. Both ways add to shares_ just
 * before the sheet starts, so it lists shares attempted, whatever their result.
 */
#include "sharing/ShareManager.h"

#include <fstream>
#include <iterator>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "engine/Text.h"
#include "platform/ScreenCapture.h"
#include "platform/ShareSheet.h"
#include "sharing/PendoriChallengeManager.h"

namespace {

constexpr double SavedToastSeconds = 3;

// Reads the whole file as raw bytes; binary mode keeps line-end translation from damaging a PNG. A
// file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

ShareManager& ShareManager::Instance() { return engine::InstanceOf<ShareManager>(); }

void ShareManager::Awake() {
    GetScene().RegisterInstance(this);
    // The name must match the one ShowSaved passes to Invoke.
    RegisterInvokable("HideSaved", [this] { HideSaved(); });
}

std::string ShareManager::CachePath(const std::string& fileName) {
    return platform::ShareSheet::CacheDir() + "/" + fileName;
}

void ShareManager::ShareScreenshot() {
    // Shown before the routine waits, so that the frame it captures includes the banner; the
    // routine hides it again.
    if (gameNameObject) gameNameObject->SetActive(true);
    StartRoutine(TakeScreenshotAndShare(false));
}

void ShareManager::ShareScreenshotInstagram() { StartRoutine(TakeScreenshotAndShare(true)); }

void ShareManager::InviteFriends() { StartRoutine(InviteFriendsRoutine()); }

engine::Routine ShareManager::TakeScreenshotAndShare(bool OnlyInstagram) {
    // The frame, with the name banner if shown, is completely drawn only at its end.
    co_await engine::EndOfFrame{};
    std::string path = CachePath(ScreenshotFile);
    platform::ScreenCapture* capture = platform::ScreenCapture::Of(GetEngine().GetServices());
    std::string error = capture ? capture->CaptureScreen(path) : "no screen capture in this build";
    // Hidden before the error test, so a failed capture does not leave the banner on screen.
    if (gameNameObject) gameNameObject->SetActive(false);
    if (!error.empty()) {
        GetEngine().GetLog().Line("Screenshot failed: " + error);
        co_return;
    }
    if (OnlyInstagram) {
        ShareOnlyInstagram(path);
    } else {
        Share(path, AskFriendsText, "");
    }
    GetEngine().GetLog().Line(path);
}

engine::Routine ShareManager::InviteFriendsRoutine() {
    co_await engine::EndOfFrame{};
    platform::ShareSheet* sheet = platform::ShareSheet::Of(GetEngine().GetServices());
    platform::ScreenCapture* capture = platform::ScreenCapture::Of(GetEngine().GetServices());
    // With any of the three missing the invitation ends quietly, before anything is drawn or
    // recorded.
    if (!sheet || !capture || !InviteImage) co_return;
    // The picture is drawn into the cache and handed over from memory, under its own name.
    std::string drawn = CachePath(InviteFile);
    // The picture is active just for the drawing, with no wait in between, and is hidden again
    // even if drawing fails.
    InviteImage->SetActive(true);
    std::string error = capture->RenderObject(*InviteImage, drawn);
    InviteImage->SetActive(false);
    if (!error.empty()) {
        GetEngine().GetLog().Line("Invitation picture failed: " + error);
        co_return;
    }
    platform::ShareRequest request;
    request.AddPicture(InviteFile, ReadFile(drawn)).SetSubject(Subject).SetText(InviteText);
    // The callback holds the engine and not this component, so it does not need the component to
    // exist when the result arrives.
    engine::Engine* engine = &GetEngine();
    request.SetCallback([engine](platform::ShareResult result, const std::string& app) {
        engine->GetLog().Line("Share result: " + platform::ShareResultName(result) + ", selected app: " + app);
    });
    shares_.push_back({"", InviteFile, Subject, InviteText});
    sheet->Start(std::move(request));
}

// The path is taken by value because the coroutine goes on after a wait, when a referenced
// caller's string could be gone.
engine::Routine ShareManager::SharePendoriChallenge(SharingApplication sharingApplication, std::string filePath) {
    co_await engine::EndOfFrame{};
    platform::ShareSheet* sheet = platform::ShareSheet::Of(GetEngine().GetServices());
    std::string target;
    bool known = true;
    switch (sharingApplication) {
    case SharingApplication::Instagram:
        target = InstagramPackage;
        break;
    case SharingApplication::Telegram:
        // Without Telegram the other package becomes the target; Share then tests whether that one
        // is installed and opens the chooser if not.
        target = sheet && sheet->IsInstalled(TelegramPackage) ? TelegramPackage : TelegramPlusPackage;
        break;
    case SharingApplication::Whatsapp:
        target = WhatsappPackage;
        break;
    // The target stays empty, which Share takes as the chooser.
    case SharingApplication::OtherApps:
        break;
    default:
        // The application can come from a cast number; one outside the enum sends nothing, but the
        // wait panel below is still hidden.
        known = false;
    }
    if (known) Share(filePath, PendoriChallenge, target);
    if (auto* card = engine::FindInstanceOf<PendoriChallengeManager>(); card && card->PleaseWaitPanel) {
        card->PleaseWaitPanel->SetActive(false);
    }
}

void ShareManager::ShareOnlyInstagram(const std::string& filePath) { Share(filePath, "", InstagramPackage); }

void ShareManager::Share(const std::string& filePath, const std::string& text, const std::string& target) {
    platform::ShareSheet* sheet = platform::ShareSheet::Of(GetEngine().GetServices());
    // A missing app falls back to the chooser, so the player can still send the picture.
    if (target.empty() || !sheet || !sheet->IsInstalled(target)) {
        ShareAllApp(filePath, text);
    } else {
        ShareTargetApp(filePath, target, text);
    }
}

void ShareManager::ShareAllApp(const std::string& filePath, const std::string& text) { Send(filePath, text, ""); }

void ShareManager::ShareTargetApp(const std::string& filePath, const std::string& target, const std::string& text) {
    Send(filePath, text, target);
}

void ShareManager::Send(const std::string& filePath, const std::string& text, const std::string& target) {
    platform::ShareSheet* sheet = platform::ShareSheet::Of(GetEngine().GetServices());
    if (!sheet) return;
    platform::ShareRequest request;
    request.AddFile(filePath);
    // An empty text sends the file alone, with no subject either.
    if (!text.empty()) request.SetSubject(Subject).SetText(text);
    engine::Engine* engine = &GetEngine();
    request.SetCallback([engine](platform::ShareResult result, const std::string& app) {
        engine->GetLog().Line("Share result: " + platform::ShareResultName(result) + ", selected app: " + app);
    });
    if (!target.empty()) request.AddTarget(target);
    // Recorded before Start, since the request is moved away there and its subject and text could
    // no longer be relied on.
    shares_.push_back({target, filePath, request.subject, request.text});
    sheet->Start(std::move(request));
}

void ShareManager::ShowSaved(const std::string& folder) {
    if (!SavedToast) return;
    if (SavedToastText) SavedToastText->SetText("تصویر در این پوشه ذخیره شد:\n" + folder);
    SavedToast->SetActive(true);
    Invoke("HideSaved", SavedToastSeconds);
}

void ShareManager::HideSaved() {
    if (SavedToast) SavedToast->SetActive(false);
}
