/*
 * Creates the share manager, gives it its Persian texts and a button on the game panel that calls
 * it, and builds three pictures and notices for it to show later. Each helper builds one such
 * object, hides it and returns it, and Build stores the pointers in the manager. They hang on the
 * canvas and not on the game panel, so they do not depend on that panel being shown.
 */
#include "scene/SharingScene.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "scene/GameScene.h"
#include "scene/UiKit.h"
#include "sharing/ShareManager.h"

using engine::GameObject;

namespace {

constexpr engine::Vec2 Top{0.5f, 0};

// The game's name across the top of the screen, shown only while a help screenshot is taken.
GameObject& NameBanner(GameObject& canvas) {
    const auto& c = UiKit::Colors();
    GameObject& banner = UiKit::Card(canvas, "GameNameBanner", {0, 0}, {540, 88}, c.primary, 0);
    // Anchor y 1 is the bottom edge. The centre lies 44 above it, half the card's height of 88, so
    // the banner sits flush against that edge.
    banner.Rect().anchorMin = banner.Rect().anchorMax = {0.5f, 1};
    banner.Rect().anchoredPosition = {0, -44};
    auto& name = UiKit::Label(banner, "Txt", "پندوری — کمکم کن حدس بزنم!", UiKit::TitleSize, c.textOnPrimary);
    name.bold = true;
    banner.SetActive(false);
    return banner;
}

// The invitation: a full-canvas card in the house look, drawn on its own into the picture sent.
GameObject& InvitationCard(GameObject& canvas) {
    const auto& c = UiKit::Colors();
    GameObject& card = UiKit::Fill(canvas, "InviteImage");
    card.AddComponent<engine::Image>().color = c.primary;
    GameObject& face = UiKit::Card(card, "Face", {0, 0}, {460, 700}, c.panel, 36);
    UiKit::Title(face, "پندوری", 80);
    // Laid out from the right: the x positions come to 120, 0 and -120, so the first picture is
    // the rightmost.
    const char* emojis[] = {"Emojis/1f914", "Emojis/1f34e", "Emojis/1f4a1"};
    for (int i = 0; i < 3; ++i)
        UiKit::Picture(face, "Emoji" + std::to_string(i), emojis[i], {120.0f - 120 * i, -120}, {96, 96});
    GameObject& body = UiKit::Node(face, "Body", {0.5f, 0.5f}, {0, 60}, {400, 200});
    UiKit::Label(
        body, "Txt",
        "از روی ایموجی‌ها کلمه، ضرب‌المثل و اسم فیلم را حدس بزن!",
        UiKit::BodySize, c.text);
    GameObject& call = UiKit::Card(face, "Call", {0, 250}, {320, 76}, c.accent, 38);
    UiKit::Label(call, "Txt", "بیا با هم بازی کنیم", UiKit::ButtonTextSize, c.text).bold = true;
    card.SetActive(false);
    return card;
}

// Returns the toast and, through text, its label, so one call fills two manager fields. The
// pointer is written without a check and must not be null.
GameObject& SavedToast(GameObject& canvas, engine::Text** text) {
    const auto& c = UiKit::Colors();
    GameObject& toast = UiKit::Card(canvas, "ShareSavedToast", {0, 0}, {500, 110}, c.primaryDark, 22);
    toast.Rect().anchorMin = toast.Rect().anchorMax = {0.5f, 0};
    toast.Rect().anchoredPosition = {0, 260};
    GameObject& holder = UiKit::Node(toast, "MessageTxt", {0.5f, 0.5f}, {0, 0}, {470, 100});
    *text = &UiKit::Label(holder, "Txt", "", UiKit::SmallSize, c.textOnPrimary);
    toast.SetActive(false);
    return toast;
}

} // namespace

void SharingScene::Build(engine::Scene& scene) {
    auto& share = GameScene::Managers(scene).AddChild("ShareManager").AddComponent<ShareManager>();
    share.AskFriendsText =
        "توی بازی پندوری به این مرحله رسیدم، "
        "کمکم می‌کنی جوابش را پیدا کنم؟";
    share.InviteText =
        "بازی پندوری را امتحان کن: از روی ایموجی‌ها "
        "کلمه و ضرب‌المثل و فیلم حدس بزن!";
    share.PendoriChallenge = "چالش پندوری! می‌توانی هر پنج تا را حدس بزنی؟";

    GameObject& panel = GameScene::Panel(scene, "GamePanel");
    // The button's handler copies this pointer. It runs long after Build has returned, so it must
    // not refer to a local variable.
    ShareManager* manager = &share;
    UiKit::IconButton(panel, "ShareScreenshotBtn", "Icons/share", {0, 0}, 52, "ShareManager.ShareScreenshot",
                      [manager] { manager->ShareScreenshot(); })
        .Object()
        .Rect()
        .Anchor(Top, {225, 100}, {52, 52});

    GameObject& canvas = GameScene::Canvas(scene);
    share.InviteImage = &InvitationCard(canvas);
    share.gameNameObject = &NameBanner(canvas);
    share.SavedToast = &SavedToast(canvas, &share.SavedToastText);
}
