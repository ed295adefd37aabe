/*
 * Lays out the challenge card twice from one routine, small on the panel and large for the shared
 * picture, and hands the pieces to PendoriChallengeManager. Build creates the managers first,
 * because the button callbacks hold a raw pointer to the card manager, which therefore has to
 * outlive the buttons. The manager ends up with two parallel sets: titleText, showEmojis and
 * bgImage for the screen, and titleText2, showEmojis2 and bgImage2 for the picture.
 */
#include "scene/ChallengeCardScene.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/Scene.h"
#include "puzzle/ShowEmoji.h"
#include "scene/GameScene.h"
#include "scene/UiKit.h"
#include "sharing/PendoriChallengeManager.h"
#include "sharing/RenderTextureToFile.h"
#include "storage/PersianNumbers.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 Top{0.5f, 0};

// The strip is laid out 300 wide before scaling, and the challenge sizes in ShowEmoji suit that
// width: eleven pictures of 23 with ten gaps of 3 take 283. The scale then enlarges pictures and
// gaps together, so the large card needs no size table of its own.
ShowEmoji& Strip(GameObject& parent, const std::string& name, Vec2 position, float scale) {
    GameObject& strip = UiKit::Node(parent, name, {0.5f, 0.5f}, position, {300, 56});
    strip.Rect().scale = {scale, scale, 1};
    auto& row = strip.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 3;
    auto& show = strip.AddComponent<ShowEmoji>();
    show.IsPendoriChallenge = true;
    // Runs when SetEmojis needs slots; the 44 given here lasts until that same call sets the size
    // for the number of emojis.
    show.Emoji = engine::Template([](GameObject& p) -> GameObject& {
        GameObject& slot = UiKit::Node(p, "Emoji", {0.5f, 0.5f}, {}, {44, 44});
        slot.AddComponent<engine::Image>().preserveAspect = true;
        return slot;
    });
    return show;
}

// A card: the background, the title and five numbered rows of emojis on white pills.
void Card(GameObject& face, float width, float rowHeight, float scale, engine::Text** title,
          std::vector<ShowEmoji*>& strips) {
    const auto& c = UiKit::Colors();
    GameObject& titleBox = UiKit::Node(face, "TitleText", Top, {0, rowHeight * 0.75f}, {width - 40, rowHeight});
    auto& t = UiKit::Label(titleBox, "Txt", "", UiKit::TitleSize * scale / 1.4f, c.textOnPrimary);
    t.bold = true;
    *title = &t;
    for (int i = 0; i < PendoriChallengeManager::Rows; ++i) {
        // Centres step by 1.05 row heights while pills are 0.9 high, which leaves a gap of 0.15.
        // With a row height of 76 the first centre is at 129.2 and the fifth at 448.4, so the last
        // pill ends at about 483 on the 500 high card.
        float y = rowHeight * (1.7f + 1.05f * i);
        GameObject& pill = UiKit::Card(face, "Row" + std::to_string(i), {0, 0}, {width - 40, rowHeight * 0.9f}, c.panel,
                                       rowHeight * 0.3f);
        pill.Rect().Anchor(Top, {0, y}, {width - 40, rowHeight * 0.9f});
        // The number sits at the right end, where a right-to-left row starts; the strip below is
        // shifted left by 0.3 of the row height to stay clear of it.
        GameObject& badge = UiKit::Card(pill, "Number", {(width - 40) / 2 - rowHeight * 0.45f, 0},
                                        {rowHeight * 0.56f, rowHeight * 0.56f}, c.accent, rowHeight * 0.28f);
        UiKit::Label(badge, "Txt", PersianNumbers::ToPersianNumber(std::to_string(i + 1)),
                     UiKit::BodySize * scale / 1.4f, c.text)
            .bold = true;
        // Strips are appended in row order, so entry i of the list belongs to the row numbered i +
        // 1.
        strips.push_back(&Strip(pill, "theShowEmoji", {-rowHeight * 0.3f, 0}, scale));
    }
}

} // namespace

void ChallengeCardScene::Build(engine::Scene& scene) {
    const auto& c = UiKit::Colors();
    GameObject& managers = GameScene::Managers(scene);
    auto& card = managers.AddChild("PendoriChallengeManager").AddComponent<PendoriChallengeManager>();
    auto& render = managers.AddChild("RenderTextureToFile").AddComponent<RenderTextureToFile>();
    card.bgSprite = {c.primary, engine::Color::Rgb(0x1F9E89), engine::Color::Rgb(0xE8743B),
                     engine::Color::Rgb(0x22223B)};

    GameObject* panel = scene.Find("Game/Canvas/Shared/PendoriChallengePanel");
    // Without the shell's panel the two managers still exist, but no buttons, overlay or picture
    // copy are built and their pointers are not set here.
    if (!panel) return;
    PendoriChallengeManager* m = &card;

    // The card on screen.
    GameObject& face = UiKit::Card(*panel, "Card", {0, 0}, {470, 500}, card.bgSprite[0], 30);
    face.Rect().Anchor(Top, {0, 420}, {470, 500});
    card.bgImage = face.GetComponent<engine::Image>();
    Card(face, 470, 76, 1.0f, &card.titleText, card.showEmojis);

    struct Choice {
        const char* caption;
        int index;
    };
    const Choice types[] = {{"کلمه", 0}, {"ضرب‌المثل", 1}, {"فیلم و سریال", 2}};
    for (const Choice& t : types) {
        // The index gives both the argument and the place, from right to left: 0 stands at x 160,
        // 1 at 0 and 2 at -160.
        int index = t.index;
        UiKit::MakeButton(
            *panel, "TypeBtn" + std::to_string(index), t.caption, {0, 0}, {150, 56},
            "PendoriChallengeManager.ChangeLevelType(" + std::to_string(index) + ")",
            [m, index] { m->ChangeLevelType(index); }, c.primaryDark)
            .Object()
            .Rect()
            .Anchor(Top, {160.0f - 160 * index, 710}, {150, 56});
    }
    for (int i = 0; i < static_cast<int>(card.bgSprite.size()); ++i) {
        GameObject& dot = UiKit::Card(*panel, "BgBtn" + std::to_string(i), {0, 0}, {52, 52}, card.bgSprite[i], 26);
        // Centred for four colours: 105, 35, -35, -105. A fifth would land at -175 and leave the
        // row lopsided, so change the start value along with the list.
        dot.Rect().Anchor(Top, {105.0f - 70 * i, 780}, {52, 52});
        dot.AddComponent<engine::Button>().Bind("PendoriChallengeManager.ChangeBackground(" + std::to_string(i) + ")",
                                                [m, i] { m->ChangeBackground(i); });
    }
    struct Target {
        const char* name;
        const char* caption;
        const char* label;
        void (PendoriChallengeManager::*share)();
    };
    const Target targets[] = {
        {"InstagramBtn", "اینستاگرام", "PendoriChallengeManager.ShareInInstagram",
         &PendoriChallengeManager::ShareInInstagram},
        {"TelegramBtn", "تلگرام", "PendoriChallengeManager.ShareInTelegram", &PendoriChallengeManager::ShareInTelegram},
        {"WhatsappBtn", "واتس‌اپ", "PendoriChallengeManager.ShareInWhatsapp",
         &PendoriChallengeManager::ShareInWhatsapp},
        {"OtherAppsBtn", "بقیه", "PendoriChallengeManager.ShareInOtherApps",
         &PendoriChallengeManager::ShareInOtherApps},
    };
    for (int i = 0; i < 4; ++i) {
        // Copied out of the local table so that the callback captures the member pointer by value;
        // the table is gone once Build returns.
        auto share = targets[i].share;
        UiKit::MakeButton(
            *panel, targets[i].name, targets[i].caption, {0, 0}, {118, 60}, targets[i].label,
            [m, share] { (m->*share)(); }, c.success)
            .Object()
            .Rect()
            .Anchor(Top, {189.0f - 126 * i, 865}, {118, 60});
    }

    GameObject& canvas = GameScene::Canvas(scene);
    // The please-wait overlay, under the copy the picture is drawn from.
    GameObject& wait = UiKit::Fill(canvas, "PleaseWaitPanel");
    wait.AddComponent<engine::Image>().color = c.shade;
    // A button with no action, there to take the clicks aimed at the controls beneath the overlay.
    wait.AddComponent<engine::Button>().label = "";
    UiKit::Label(wait, "Txt", "لطفا صبر کن...", UiKit::TitleSize, c.textOnPrimary);
    wait.SetActive(false);
    card.PleaseWaitPanel = &wait;

    // The copy drawn into the shared picture: the whole canvas, the card large on its background, the name.
    GameObject& copy = UiKit::Fill(canvas, "PendoriChallengeRenderer");
    copy.AddComponent<engine::Image>().color = card.bgSprite[0];
    card.bgImage2 = copy.GetComponent<engine::Image>();
    // A plain node with no fill of its own: the copy's canvas-wide image, held as bgImage2, is the
    // background here.
    GameObject& big = UiKit::Node(copy, "Card", Top, {0, 440}, {520, 760});
    Card(big, 520, 118, 1.2f, &card.titleText2, card.showEmojis2);
    GameObject& brand = UiKit::Card(copy, "Brand", {0, 0}, {300, 70}, c.accent, 35);
    brand.Rect().Anchor({0.5f, 1}, {0, -60}, {300, 70});
    UiKit::Label(brand, "Txt", "پندوری", UiKit::TitleSize, c.text).bold = true;
    copy.SetActive(false);
    render.RendererPanel = &copy;
}
