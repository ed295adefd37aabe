/*
 * Builds what surrounds puzzle play: the shared top bar, the home and level panels, the dialogs
 * and the save-failure notice. Build creates the managers first and passes them to the builder
 * functions in one Builder; button handlers keep references to the managers, and each function
 * stores its finished objects in their fields. Dialogs made by Builder::Dialog share one animator
 * controller and are filed in the message manager's two lists by their Message value. The order of
 * the calls counts, since later objects lie over earlier ones. Some dialogs get just a frame here.
 */
#include "scene/ShellScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Template.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelTypes.h"
#include "scene/GameScene.h"
#include "scene/UiKit.h"
#include "shell/GameSettings.h"
#include "feedback/HapticManager.h"
#include "shell/LevelItem.h"
#include "shell/SaveFailureToast.h"
#include "shell/LevelItemListManager.h"
#include "shell/MessageAnimation.h"
#include "shell/MessageManager.h"
#include "shell/SliderManager.h"
#include "feedback/SoundManager.h"
#include "shell/UiManager.h"
#include "storage/PersianNumbers.h"

using engine::GameObject;
using engine::Vec2;
using Message = MessageManager::Message;

namespace {

constexpr Vec2 Top{0.5f, 0};
// The middle of the bottom edge; y grows downward, so offsets from here are negative to stay on
// the screen.
constexpr Vec2 Bottom{0.5f, 1};
constexpr float PanelEntrySeconds = 0.25f;
// The level panel's cards sit a whole canvas width apart, so at rest no edge of a neighbour shows beside the card
// in view (a 360-wide card leaves 90 on each side).
constexpr int CardSpacing = 540;

// Moves fast at first and slows toward the end: t = 0.5 gives 1 - 0.5 * 0.5 = 0.75. The clamp
// holds the result at 1 once t passes 1, so a state that goes on after its time keeps its final
// pose.
float EaseOut(double t) {
    float x = static_cast<float>(std::clamp(t, 0.0, 1.0));
    return 1 - (1 - x) * (1 - x);
}

// The panel animator: "PanelIndex" 0, 1, 2 selects the home, level and game panel's entry, a short fade-in
// of the screen; "Game Panel" can be replayed from its start when the next level loads in place.
std::shared_ptr<engine::AnimatorController> PanelController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Panels";
    // Static because the transition below reads it after this function has returned. The position
    // in the array is the PanelIndex value, so the order must stay home, level, game.
    static const char* const states[] = {"Home Panel", "Level Panel", "Game Panel"};
    for (const char* s : states) c->states.push_back({s, PanelEntrySeconds});
    c->entry = "Home Panel";
    c->defaultInts["PanelIndex"] = 0;
    c->transition = [](const engine::Animator& a) -> std::string {
        int index = a.GetInteger("PanelIndex");
        // The range test keeps a stray index from reading outside the array.
        return index >= 0 && index <= 2 ? states[index] : "";
    };
    // The same entry serves all three panels. It starts at alpha 0.55 and 18 lower; halfway
    // through, e is 0.75, which gives alpha 0.8875 and an offset of 4.5, and it ends at alpha 1
    // with no offset.
    c->pose = [](const engine::Animator&, const std::string&, double t) {
        engine::Pose p;
        float e = EaseOut(t / PanelEntrySeconds);
        p.alpha = 0.55f + 0.45f * e;
        p.offsetY = 18 * (1 - e);
        return p;
    };
    return c;
}

// A dialog's animator: activation plays the opening (grow and fade in); "Open" false plays the closing,
// which is over within the 0.2 s the dialog stays shown.
std::shared_ptr<engine::AnimatorController> DialogController() {
    // The state's length, the transition and the pose all use this one value, so the opening
    // cannot be left before its movement is finished unless the dialog is closed.
    constexpr double opening = 0.2;
    // The closing must be over before the dialog is hidden, counting the frame it starts on.
    constexpr double closing = MessageAnimation::CloseSeconds * 0.75;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Dialog";
    // Two timed states and two resting ones of length 0. With a close time of 0.2 s the closing
    // takes 0.2 * 0.75 = 0.15 s, which leaves 0.05 s, about three frames at 60 per second, before
    // the dialog is hidden.
    c->states = {{"Opening", opening}, {"Open", 0}, {"Closing", closing}, {"Closed", 0}};
    c->entry = "Opening";
    // Open by default, so a dialog that has just been activated plays its opening without being
    // told to.
    c->defaultBools["Open"] = true;
    // Decides from the animator passed in and keeps nothing of its own. That is what lets one
    // controller serve many dialogs at once; a variable remembered here would be shared among
    // them.
    c->transition = [=](const engine::Animator& a) -> std::string {
        const std::string& s = a.CurrentState();
        bool open = a.GetBool("Open");
        if (open) {
            // A dialog opened again while it is closing starts the opening from its beginning.
            if (s == "Closing" || s == "Closed") return "Opening";
            if (s == "Opening" && a.StateTime() >= opening) return "Open";
            return "";
        }
        // Closing may cut the opening short, so a dialog dismissed at once does not first have to
        // finish growing.
        if (s == "Opening" || s == "Open") return "Closing";
        if (s == "Closing" && a.StateTime() >= closing) return "Closed";
        return "";
    };
    // The state "Open" matches none of the branches and keeps the default pose. Like the
    // transition, this depends on nothing but its arguments.
    c->pose = [=](const engine::Animator&, const std::string& s, double t) {
        engine::Pose p;
        if (s == "Opening") {
            float e = EaseOut(t / opening);
            // Grows from 0.85 to full size while fading in; halfway through the time e is 0.75, so
            // the scale is already 0.9625.
            p.scale = 0.85f + 0.15f * e;
            p.alpha = e;
        } else if (s == "Closing") {
            float e = EaseOut(t / closing);
            p.scale = 1 - 0.1f * e;
            p.alpha = 1 - e;
        } else if (s == "Closed") {
            // Holds the dialog invisible between the end of the closing and the moment it is
            // hidden; the default pose would bring it back into view for those frames.
            p.alpha = 0;
        }
        return p;
    };
    return c;
}

// The label of a button that shows or hides a message, spelled like the call it stands for: for a
// message named Pause and show true it is "MessageManager.PauseMessage(true)".
std::string TypedOperation(Message m, bool show) {
    return "MessageManager." + MessageManager::MessageName(m) + "Message(" + (show ? "true" : "false") + ")";
}

// Puts the text on an object of its own, with a place and size measured from the parent's centre.
// The default colour is an ordinary default argument, so it is read again at each call.
engine::RtlText& Text(GameObject& parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size,
                      float fontSize = UiKit::BodySize, engine::Color color = UiKit::Colors().text) {
    GameObject& holder = UiKit::Node(parent, name, {0.5f, 0.5f}, position, size);
    auto& t = holder.AddComponent<engine::RtlText>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

// Everything the builders share while the scene is put together.
struct Builder {
    // References to objects the scene holds. The Builder itself is a local of Build and is gone
    // when that returns, so button handlers may capture the managers but not the Builder.
    engine::Scene& scene;
    UiManager& ui;
    MessageManager& messages;
    SliderManager& slider;
    LevelItemListManager& lists;
    GameSettings& settings;
    // Made once and handed to each dialog's animator; the shared pointer lets the animators keep
    // it after the Builder is gone.
    std::shared_ptr<engine::AnimatorController> dialogController = DialogController();

    // A dialog object named after its message, hidden, with its animator and its frame; returns the card.
    GameObject& Dialog(Message m, const std::string& title, Vec2 size, bool closeButton = true) {
        // The object's name is how the online part finds the frame it fills, so it has to stay the
        // message's name.
        GameObject& dialog = GameScene::Messages(scene).AddChild(MessageManager::MessageName(m));
        GameObject& card = UiKit::DialogFrame(dialog, title, size);
        auto& animator = dialog.AddComponent<engine::Animator>();
        animator.SetController(dialogController);
        // The animator sits on the dialog, so activating the dialog starts it, but its movement is
        // aimed at the card alone.
        animator.moveTarget = &card;
        dialog.AddComponent<MessageAnimation>().MessageAnim = &animator;
        dialog.SetActive(false);
        int value = static_cast<int>(m);
        // Message values below LargeMessageCount go to the large list, the rest to the small one,
        // counted again from 0. If the count were 10, value 12 would land in SmallMessages[2].
        // This relies on the large messages coming first in the enum.
        auto& list = value < MessageManager::LargeMessageCount ? messages.LargeMessages : messages.SmallMessages;
        auto index = static_cast<std::size_t>(
            value < MessageManager::LargeMessageCount ? value : value - MessageManager::LargeMessageCount);
        // Dialogs are built in drawing order, not in enum order, so the list may have to jump
        // ahead. Slots passed over hold null until their own dialog is built, and stay null if it
        // never is.
        if (list.size() <= index) list.resize(index + 1, nullptr);
        list[index] = &dialog;
        if (closeButton) {
            // Copied to a local first: naming the member in the capture would tie the handler to
            // this Builder, which no longer exists when the button is pressed.
            MessageManager* manager = &messages;
            // Sits in the top left corner, its centre 38 in from both edges. On a 500 by 760 card
            // that is (-212, -342), which leaves 13 around a button of 50.
            UiKit::IconButton(card, "CloseBtn", "Icons/close", {-size.x / 2 + 38, -size.y / 2 + 38}, 50,
                              TypedOperation(m, false), [manager, m] { manager->SetMessage(m, false); });
        }
        return card;
    }

    // A wide button near the bottom of a dialog card.
    engine::Button& CardButton(GameObject& card, const std::string& name, const std::string& caption, float y,
                               const std::string& label, std::function<void()> action,
                               engine::Color color = UiKit::Colors().primary, float width = 300) {
        // The y is measured from the card's centre. The button is centred sideways, so callers
        // that want two side by side move it afterwards.
        auto& b = UiKit::MakeButton(card, name, caption, {0, y}, {width, 64}, label, std::move(action), color);
        return b;
    }

    // A vertical scroll view inside a dialog card whose content grows with a grid of entries.
    GameObject& ScrollGrid(GameObject& card, const std::string& contentName, Vec2 position, Vec2 size, int columns,
                           Vec2 cell) {
        GameObject& view = UiKit::Node(card, "ScrollView", {0.5f, 0.5f}, position, size);
        // With the pivot on the top edge, y means the top and not the centre, so the next line
        // moves it up by half the height. Position 20 and height 600 give a top at -280, and the
        // view still covers -280 to 320.
        view.Rect().pivot = {0.5f, 0};
        view.Rect().anchoredPosition.y -= size.y / 2;
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        GameObject& content = UiKit::Node(view, contentName, Top, {0, 0}, {size.x, size.y});
        // The top edge stays where it is as the content gets taller, so entries are added downward
        // and the list starts at its first row.
        content.Rect().pivot = {0.5f, 0};
        auto& grid = content.AddComponent<engine::GridLayoutGroup>();
        grid.columns = columns;
        grid.cellSize = cell;
        grid.cellSpacing = {12, 12};
        grid.rightToLeft = true;
        // The grid sets the content's height from its rows; the height given above is just a
        // start.
        grid.fitContent = true;
        grid.paddingTop = 6;
        grid.paddingBottom = 6;
        scroll.content = &content;
        return content;
    }
};

// A list entry: its pressable face with the number, the current and completed markers and the lock face.
GameObject& MakeListEntry(GameObject& parent, LevelItem::ItemType type, Vec2 size) {
    const auto& c = UiKit::Colors();
    // The name is made before the new child is added, so under a parent with three children the
    // entry becomes "Item4".
    GameObject& entry = UiKit::Node(parent, "Item" + std::to_string(parent.ChildCount() + 1), {0.5f, 0.5f}, {}, size);
    auto& item = entry.AddComponent<LevelItem>();
    item.itemType = type;
    // Scales with the entry: about 27 for a season of 96 and 22 for a level of 78.
    float radius = size.y * 0.28f;
    // The same shape in a darker colour, 4 lower and behind the face, so it shows as the button's
    // lower edge.
    GameObject& bg = UiKit::Card(entry, "BtnBG", {0, 4}, size, c.primaryDark, radius);
    GameObject& face = UiKit::Card(entry, "Btn", {0, 0}, size, c.primary, radius);
    face.AddComponent<engine::Button>().Bind("LevelItem.Button", [&item] { item.Button(); });
    if (type == LevelItem::ItemType::Season) {
        Text(face, "Caption", "فصل", {0, -size.y * 0.22f}, {size.x, size.y * 0.3f}, UiKit::SmallSize, c.textOnPrimary);
    }
    // A season's number moves down to make room for the caption: at size 96 the caption is centred
    // at -21.12 and the number at 11.52. A level has no caption and keeps its number in the
    // middle.
    float numberY = type == LevelItem::ItemType::Season ? size.y * 0.12f : 0;
    auto& number =
        Text(face, "NumberTxt", "", {0, numberY}, {size.x, size.y * 0.5f}, UiKit::TitleSize, c.textOnPrimary);
    number.bold = true;
    // This marker and the completed one below share the top right corner, so they are meant to be
    // shown one at a time. At size 96 the centre is at 36, and the marker reaches 3 past the
    // entry's edge.
    GameObject& now = UiKit::Card(entry, "NowBtn", {size.x / 2 - 12, -size.y / 2 + 12}, {30, 30}, c.accent, 15);
    UiKit::Picture(now, "Icon", "Icons/play", {0, 0}, {20, 20});
    GameObject& done = UiKit::Card(entry, "CompleteBtn", {size.x / 2 - 12, -size.y / 2 + 12}, {30, 30}, c.success, 15);
    UiKit::Picture(done, "Icon", "Icons/check", {0, 0}, {22, 22});
    // As large as the face and added last, so a shown lock covers the face and both markers' inner
    // parts.
    GameObject& lock = UiKit::Card(entry, "Lock", {0, 0}, size, c.cell, radius);
    lock.GetComponent<engine::Image>()->outline = 2;
    UiKit::Picture(lock, "Icon", "Icons/lock", {0, 0}, {size.x * 0.42f, size.x * 0.42f});
    item.BtnBG = &bg;
    item.Btn = &face;
    item.NumberTxt = &number;
    item.NowBtn = &now;
    item.CompleteBtn = &done;
    item.Lock = &lock;
    // An entry starts blank. The item holds pointers to all five parts, and nothing can be seen
    // until some of them are switched on.
    for (GameObject* o : {&bg, &face, &now, &done, &lock}) o->SetActive(false);
    return entry;
}

GameObject& LockedButton(GameObject& parent, const std::string& name, const std::string& icon,
                         const std::string& caption, Vec2 position, Vec2 size) {
    const auto& c = UiKit::Colors();
    // The icon and caption use the same proportions as in HomeTile, so nothing jumps when a lock
    // gives way to its tile. Change the two together.
    GameObject& card = UiKit::Card(parent, name, position, size, c.cell, 24);
    card.GetComponent<engine::Image>()->outline = 2;
    // The feature shows faded under a lock, so the player can tell what the levels will open.
    UiKit::Picture(card, "Icon", icon, {0, -size.y * 0.16f}, {size.y * 0.42f, size.y * 0.42f}).color = {1, 1, 1, 0.35f};
    UiKit::Picture(card, "Lock", "Icons/lock", {size.x / 2 - 24, -size.y / 2 + 24}, {30, 30});
    Text(card, "Txt", caption, {0, size.y * 0.28f}, {size.x - 12, size.y * 0.3f}, UiKit::SmallSize, c.muted);
    return card;
}

// A home button with an icon above its caption; without an action it is only a face the later features bind.
GameObject& HomeTile(GameObject& parent, const std::string& name, const std::string& icon, const std::string& caption,
                     Vec2 position, Vec2 size, const std::string& label, std::function<void()> action) {
    const auto& c = UiKit::Colors();
    GameObject& card = UiKit::Card(parent, name, position, size, c.panel, 24);
    card.GetComponent<engine::Image>()->outline = 2;
    card.GetComponent<engine::Image>()->outlineColor = c.primary;
    // An empty action adds no Button at all, so the tile cannot be pressed until one is put on it.
    if (action) card.AddComponent<engine::Button>().Bind(label, std::move(action));
    UiKit::Picture(card, "Icon", icon, {0, -size.y * 0.16f}, {size.y * 0.42f, size.y * 0.42f});
    auto& t =
        Text(card, "Txt", caption, {0, size.y * 0.28f}, {size.x - 12, size.y * 0.3f}, UiKit::SmallSize, c.primaryDark);
    t.bold = true;
    return card;
}

void BuildShared(Builder& b) {
    const auto& c = UiKit::Colors();
    GameObject& shared = GameScene::Shared(b.scene);
    UiManager& ui = b.ui;
    auto& back =
        UiKit::IconButton(shared, "BackBtn", "Icons/back", {0, 0}, 60, "UiManager.BackBtn", [&ui] { ui.BackBtn(); });
    back.Object().Rect().Anchor(Top, {-226, 46}, {60, 60});
    back.Object().SetActive(false);

    auto& stars = UiKit::Counter(shared, "StarObject", "Icons/star", {0, 0}, {130, 52});
    // Counter returns a component one level below the counter's own object, so Parent() is what
    // has to be placed, shown or hidden to affect icon and number together.
    stars.Object().Parent()->Rect().Anchor(Top, {-126, 46}, {130, 52});

    // Clear of the advert banner along the bottom edge.
    GameObject& adHome = UiKit::Node(shared, "AdBtnHome", Bottom, {0, -100}, {540, 80});
    // The capture binds a reference to the message manager itself and not to b, so it stays good
    // after the Builder is gone.
    UiKit::MakeButton(
        adHome, "WatchAdBtn", "سکه با دیدن تبلیغ", {0, 0}, {300, 60}, TypedOperation(Message::WatchAd, true),
        [&m = b.messages] { m.WatchAdMessage(true); }, c.accent);
    // Spans -186 to -126, inside the star counter's -191 to -61, so the two cannot be shown
    // together without overlapping.
    GameObject& adGame = UiKit::Node(shared, "AdBtnGame", Top, {-156, 46}, {60, 60});
    UiKit::IconButton(adGame, "WatchAdBtn", "Icons/ad", {0, 0}, 60, TypedOperation(Message::WatchAd, true),
                      [&m = b.messages] { m.WatchAdMessage(true); });
    adGame.SetActive(false);

    GameObject& challenge = UiKit::Fill(shared, "PendoriChallengePanel");
    challenge.AddComponent<engine::Image>().color = c.background;
    // A button with no handler: it takes the clicks that would otherwise reach what lies under the
    // panel.
    challenge.AddComponent<engine::Button>().label = "";
    GameObject& title = UiKit::Node(challenge, "Title", Top, {0, 120}, {440, 70});
    auto& name = UiKit::Label(title, "Txt", "چالش پندوری", UiKit::TitleSize, c.primaryDark);
    name.bold = true;
    UiKit::IconButton(challenge, "CloseBtn", "Icons/close", {0, 0}, 56,
                      "UiManager.SetActivePendoriChallengePanel(false)",
                      [&ui] { ui.SetActivePendoriChallengePanel(false); })
        .Object()
        .Rect()
        .Anchor(Top, {-226, 46}, {56, 56});
    UiKit::IconButton(challenge, "GuideBtn", "Icons/help", {0, 0}, 56,
                      TypedOperation(Message::GuidePendoriChallenge, true),
                      [&m = b.messages] { m.GuidePendoriChallengeMessage(true); })
        .Object()
        .Rect()
        .Anchor(Top, {-156, 46}, {56, 56});
    challenge.SetActive(false);

    ui.BackBtnObject = &back.Object();
    ui.StarObject = stars.Object().Parent();
    ui.AdBtnHome = &adHome;
    ui.AdBtnGame = &adGame;
    ui.pendoriChallengePanel = &challenge;
}

void BuildHome(Builder& b) {
    const auto& c = UiKit::Colors();
    GameObject& home = GameScene::Panel(b.scene, "HomePanel");
    UiManager& ui = b.ui;
    MessageManager& m = b.messages;

    UiKit::Picture(home, "Logo", "Icons/puzzle", {0, 0}, {120, 120}).Object().Rect().Anchor(Top, {0, 190}, {120, 120});
    GameObject& title = UiKit::Node(home, "Title", Top, {0, 300}, {480, 100});
    auto& name = UiKit::Label(title, "Txt", "پندوری", 64, c.primaryDark);
    name.bold = true;
    GameObject& tagline = UiKit::Node(home, "Tagline", Top, {0, 360}, {480, 40});
    UiKit::Label(tagline, "Txt", "از روی شکلک‌ها جواب را پیدا کن", UiKit::BodySize, c.muted);

    auto& play = UiKit::MakeButton(
        home, "PlayBtn", "بازی", {0, 0}, {300, 84}, "UiManager.GoToLevelPanel", [&ui] { ui.GoToLevelPanel(); },
        c.success);
    play.Object().Rect().Anchor(Top, {0, 470}, {300, 84});

    // Tiles of 148 stand 164 apart, which leaves 16 between them; the row of three reaches from
    // -238 to 238.
    constexpr Vec2 tile{148, 120};
    constexpr float row = 610;
    // One row of this table ties a lock to its place and to the number in its caption. The numbers
    // come from UiManager's own constants, so the captions follow when those change.
    struct Locked {
        const char* name;
        const char* icon;
        float x;
        int threshold;
    };
    GameObject& leaderboard =
        HomeTile(home, "LeaderboardBtn", "Icons/trophy", "جدول امتیاز", {0, 0}, tile,
                 TypedOperation(Message::Leaderboard, true), [&m] { m.LeaderboardMessage(true); });
    GameObject& challenge =
        HomeTile(home, "PendoriChallengeBtn", "Icons/fire", "چالش", {0, 0}, tile,
                 "UiManager.SetActivePendoriChallengePanel(true)", [&ui] { ui.SetActivePendoriChallengePanel(true); });
    // No action is given, so this tile is built without a Button.
    GameObject& timed = HomeTile(home, "TimeLevelBtn", "Icons/timer", "مسابقه زمانی", {0, 0}, tile, "", {});
    const Locked locks[] = {{"LeaderboardLock", "Icons/trophy", 164, UiManager::LeaderboardUnlockAt},
                            {"PendoriChallengeLock", "Icons/fire", 0, UiManager::PendoriChallengeUnlockAt},
                            {"TimeLevelLock", "Icons/timer", -164, UiManager::TimeLevelUnlockAt}};
    // In the same order as locks; the index is what pairs a tile with its lock, here and in the
    // assignments at the end.
    GameObject* buttons[] = {&leaderboard, &challenge, &timed};
    GameObject* lockObjects[3] = {};
    // The tile and its lock get the same place and size, and the lock is added later, so it covers
    // the tile. Both are left active; the UI manager gets both pointers.
    for (int i = 0; i < 3; ++i) {
        buttons[i]->Rect().Anchor(Top, {locks[i].x, row}, tile);
        std::string caption = PersianNumbers::ToPersianNumber(locks[i].threshold) + " مرحله";
        lockObjects[i] = &LockedButton(home, locks[i].name, locks[i].icon, caption, {0, 0}, tile);
        lockObjects[i]->Rect().Anchor(Top, {locks[i].x, row}, tile);
    }

    GameObject& max = UiKit::Card(home, "AllLevelIsMax", {0, 0}, {440, 56}, c.accent, 28);
    max.Rect().Anchor(Top, {0, 405}, {440, 56});
    UiKit::Label(max, "Txt", "همه مرحله‌ها را تمام کردی!", UiKit::BodySize, c.text).bold = true;
    max.SetActive(false);

    struct Tool {
        const char* name;
        const char* icon;
        // A string and not a pointer, because TypedOperation returns a temporary whose characters
        // would be gone by the time the loop reads them.
        std::string label;
        std::function<void()> action;
    };
    const Tool tools[] = {
        {"SettingsBtn", "Icons/settings", TypedOperation(Message::Settings, true), [&m] { m.SettingsMessage(true); }},
        {"StoreBtn", "Icons/shop", TypedOperation(Message::Store, true), [&m] { m.StoreMessage(true); }},
        {"FreeCoinBtn", "Icons/gift", TypedOperation(Message::FreeCoin, true), [&m] { m.FreeCoinMessage(true); }},
        {"GiftCodeBtn", "Icons/key", TypedOperation(Message::GiftCode, true), [&m] { m.GiftCodeMessage(true); }},
        {"QuitBtn", "Icons/exit", "UiManager.QuitGame", [&ui] { ui.QuitGame(); }},
    };
    // Buttons are placed from the right: 176, 88, 0, -88 and -176. Five of them fill the row
    // evenly about the middle, so a sixth needs a new start or step.
    float x = 176;
    for (const Tool& t : tools) {
        UiKit::IconButton(home, t.name, t.icon, {0, 0}, 64, t.label, t.action)
            .Object()
            .Rect()
            .Anchor(Top, {x, 760}, {64, 64});
        x -= 88;
    }

    ui.HomePanel = &home;
    ui.LeaderboardBtn = &leaderboard;
    ui.LeaderboardLock = lockObjects[0];
    ui.PendoriChallengeBtn = &challenge;
    ui.PendoriChallengeLock = lockObjects[1];
    ui.TimeLevelBtn = &timed;
    ui.TimeLevelLock = lockObjects[2];
    ui.AllLevelIsMax = &max;
}

void BuildLevelPanel(Builder& b) {
    const auto& c = UiKit::Colors();
    GameObject& panel = GameScene::Panel(b.scene, "LevelPanel");
    SliderManager& slider = b.slider;

    GameObject& title = UiKit::Node(panel, "Title", Top, {0, 118}, {440, 56});
    UiKit::Label(title, "Txt", "انتخاب بخش", UiKit::TitleSize, c.primaryDark).bold = true;

    GameObject& view = UiKit::Node(panel, "Slider", Top, {0, 470}, {540, 520});
    // The slider manager gets this row, with the cards as its children, so moving one object moves
    // all of them.
    GameObject& row = UiKit::Node(view, "SliderParrent", {0.5f, 0.5f}, {0, 0}, {540, 520});
    // Indexed by the number behind LevelType, so the pictures have to follow the enum's order.
    const char* icons[] = {"Icons/words", "Icons/proverbs", "Icons/movies"};
    for (LevelType type : LevelTypes::All) {
        int i = static_cast<int>(type);
        std::string typeName = LevelTypes::Name(type);
        // The centres are at 0, 540 and 1080, so with the row at rest the first card is in view.
        GameObject& card =
            UiKit::Card(row, typeName, {static_cast<float>(i * CardSpacing), 0}, {360, 500}, c.panel, 32);
        card.GetComponent<engine::Image>()->outline = 2;
        UiKit::Picture(card, "Icon", icons[i], {0, -150}, {130, 130});
        auto& name =
            Text(card, "TypeName", LevelInfo::ToFarsi(type), {0, -40}, {320, 60}, UiKit::TitleSize, c.primaryDark);
        name.bold = true;
        // The type is captured by value, as the loop variable is gone when the button is pressed.
        // The level manager belongs to the puzzle part and is looked up at the press, so it need
        // not exist while this panel is being built.
        UiKit::MakeButton(
            card, "SeasonsBtn", "فصل‌ها", {0, 80}, {260, 64}, "LevelManager.ShowSeasonsList(" + typeName + ")",
            [type] { LevelManager::Instance().ShowSeasonsList(type); }, c.primary);
        UiKit::MakeButton(
            card, "StartBtn", "ادامه بازی", {0, 170}, {260, 64}, "LevelManager.StartBtn",
            [] { LevelManager::Instance().StartBtn(); }, c.success);
    }
    // The arrows are added to the view after the row and not to the row itself, so they lie over
    // the cards and stay put while the cards move.
    auto& right = UiKit::MakeButton(
        view, "RightButton", "", {236, 0}, {56, 56}, "SliderManager.RightBtn", [&slider] { slider.RightBtn(); },
        c.panel);
    UiKit::Picture(right.Object(), "Icon", "Emojis/25b6-fe0f", {0, 0}, {36, 36});
    auto& left = UiKit::MakeButton(
        view, "LeftButton", "", {-236, 0}, {56, 56}, "SliderManager.LeftBtn", [&slider] { slider.LeftBtn(); }, c.panel);
    UiKit::Picture(left.Object(), "Icon", "Emojis/25c0-fe0f", {0, 0}, {36, 36});

    GameObject& max = UiKit::Card(panel, "MaxLevel", {0, 0}, {440, 56}, c.accent, 28);
    max.Rect().Anchor(Top, {0, 770}, {440, 56});
    UiKit::Label(max, "Txt", "همه مرحله‌های این بخش تمام شد!", UiKit::BodySize, c.text).bold =
        true;
    max.SetActive(false);

    slider.SliderParrent = &row;
    slider.RightButton = &right.Object();
    slider.LeftButton = &left.Object();
    slider.MaxLevel = &max;
    // Negative because the row moves left to bring the next card in: the second card, at 540, is
    // centred when the row stands at -540.
    slider.SpaceValue = -CardSpacing;
    b.ui.LevelPanel = &panel;
}

void BuildListDialogs(Builder& b) {
    constexpr Vec2 size{500, 760};
    GameObject& seasons = b.Dialog(Message::Seasons, "فصل‌ها", size);
    // Four columns of 96 with gaps of 12 take 420 of the 460 width.
    GameObject& seasonContent = b.ScrollGrid(seasons, "ScrollContentSeasons", {0, 20}, {460, 600}, 4, {96, 96});
    GameObject& levels = b.Dialog(Message::Levels, "مرحله‌ها", size);
    // Five columns of 78 take 5 * 78 + 4 * 12 = 438 of the 460.
    GameObject& levelContent = b.ScrollGrid(levels, "ScrollContentLevels", {0, 20}, {460, 600}, 5, {78, 78});
    b.messages.ScrollContentSeasons = &seasonContent;
    b.messages.ScrollContentLevels = &levelContent;
    b.lists.SeasonsPos = &seasonContent;
    b.lists.LevelsPos = &levelContent;
    // The entry sizes in these two templates repeat the grids' cell sizes above. They have to be
    // changed together, or the entries no longer fit their cells.
    b.lists.ItemSeason = engine::Template([](GameObject& parent) -> GameObject& {
        return MakeListEntry(parent, LevelItem::ItemType::Season, {96, 96});
    });
    b.lists.ItemLevel = engine::Template([](GameObject& parent) -> GameObject& {
        return MakeListEntry(parent, LevelItem::ItemType::Level, {78, 78});
    });
}

void BuildWin(Builder& b) {
    const auto& c = UiKit::Colors();
    MessageManager& m = b.messages;
    // Built without a close button: the way on from here is one of the next-level buttons.
    GameObject& card = b.Dialog(Message::YouWin, "آفرین!", {480, 560}, false);
    UiKit::Picture(card, "Icon", "Icons/party", {0, -170}, {90, 90});

    // Two layouts on the same spot. The first has a low card with large text; the second has a
    // taller card with smaller text and room for the meaning button.
    GameObject* layouts[2] = {};
    engine::RtlText* answers[2] = {};
    engine::Button* next[2] = {};
    for (int i = 0; i < 2; ++i) {
        std::string n = std::to_string(i + 1);
        GameObject& layout = UiKit::Node(card, "Answer" + n, {0.5f, 0.5f}, {0, 10}, {440, 300});
        GameObject& answerCard = UiKit::Card(layout, "AnswerCard", {0, i == 0 ? -40.0f : -60.0f},
                                             {420, i == 0 ? 80.0f : 110.0f}, c.cell, 20);
        auto& text =
            UiKit::Label(answerCard, "AnswerTxt" + n, "", i == 0 ? UiKit::TitleSize : UiKit::BodySize, c.primaryDark);
        text.bold = true;
        auto& button = UiKit::MakeButton(
            layout, "NextLevelBtn" + n, "مرحله بعد", {0, 100}, {280, 70}, "LevelManager.GoNextLevel",
            [] { LevelManager::Instance().GoNextLevel(); }, c.success);
        // The meaning button takes 11 to 59, between the answer card's lower edge at -60 + 55 = -5
        // and the next button's upper edge at 100 - 35 = 65.
        if (i == 1) {
            // A proverb's meaning is kept when its level loads and shown on request.
            UiKit::MakeButton(
                layout, "MeansBtn", "معنی ضرب المثل", {0, 35}, {230, 48}, TypedOperation(Message::Means, true),
                [&m] { m.MeansMessage(true); }, c.primary)
                .Object()
                .GetComponent<engine::Image>()
                ->cornerRadius = 24;
        }
        layouts[i] = &layout;
        answers[i] = &text;
        next[i] = &button;
    }
    // One layout is active from the start, so the two do not show on top of each other.
    layouts[1]->SetActive(false);

    // Two empty holders on one spot, for the cases with and without a connection; just the first
    // starts active.
    GameObject& online = UiKit::Node(card, "InternetButtons", {0.5f, 0.5f}, {0, 215}, {440, 60});
    GameObject& offline = UiKit::Node(card, "NotInternetButtons", {0.5f, 0.5f}, {0, 215}, {440, 60});
    offline.SetActive(false);
    GameObject& social = UiKit::Node(card, "SocialButtons", {0.5f, 0.5f}, {0, 245}, {440, 40});
    const char* socialTexts[] = {"ما را در اینستاگرام دنبال کن", "به کانال تلگرام ما بپیوند"};
    // Both lines lie at the same place and start hidden, so they should be shown one at a time.
    // Their order in socialButtons is that of the texts.
    for (int i = 0; i < 2; ++i) {
        GameObject& s = UiKit::Node(social, "Social" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {440, 40});
        UiKit::Label(s, "Txt", socialTexts[i], UiKit::SmallSize, c.muted);
        s.SetActive(false);
        m.socialButtons.push_back(&s);
    }

    m.Answer1 = layouts[0];
    m.Answer2 = layouts[1];
    m.AnswerTxt1 = answers[0];
    m.AnswerTxt2 = answers[1];
    m.NextLevelBtn1 = next[0];
    m.NextLevelBtn2 = next[1];
    m.InternetButtons = &online;
    m.NotInternetButtons = &offline;
}

void BuildPause(Builder& b) {
    const auto& c = UiKit::Colors();
    MessageManager& m = b.messages;
    UiManager& ui = b.ui;
    GameObject& card = b.Dialog(Message::Pause, "توقف", {460, 640});
    b.CardButton(
        card, "ResumeBtn", "ادامه", -170, TypedOperation(Message::Pause, false), [&m] { m.PauseMessage(false); },
        c.success);
    // Pause is closed before the panel changes. Dialogs do not hang under the panels, so leaving
    // the game panel does not by itself take this one away.
    b.CardButton(card, "HomeBtn", "صفحه اصلی", -90, "UiManager.GoToHomePanel", [&ui, &m] {
        m.PauseMessage(false);
        ui.GoToHomePanel();
    });
    // Pause stays open underneath: the settings dialog is built later and so opens over it.
    b.CardButton(card, "SettingsBtn", "تنظیمات", -10, TypedOperation(Message::Settings, true),
                 [&m] { m.SettingsMessage(true); });
    GameObject& report =
        b.CardButton(
             card, "correctingLevelBtn", "گزارش اشکال مرحله", 70, TypedOperation(Message::CorrectingLevel, true),
             [&m] { m.CorrectingLevelMessage(true); }, c.primaryDark)
            .Object();
    GameObject& suggest = b.CardButton(
                               card, "newLevelBtn", "پیشنهاد مرحله", 150, "UiManager.NewLevelBtn",
                               [&ui] { ui.NewLevelBtn(); }, c.primaryDark)
                              .Object();
    GameObject* locks[2] = {};
    const char* names[] = {"correctingLevelLock", "newLevelLock"};
    // Each lock has the size and place of the button it covers, at y 70 and 150. Moving a button
    // in the list above means moving its lock here.
    for (int i = 0; i < 2; ++i) {
        GameObject& lock = UiKit::Card(card, names[i], {0, 70.0f + 80 * i}, {300, 64}, c.cell, 32);
        UiKit::Picture(lock, "Icon", "Icons/lock", {110, 0}, {34, 34});
        // The number of levels is written into this text by hand, unlike the home tiles' captions,
        // so it does not follow a change of the limit.
        Text(lock, "Txt", "بعد از ۴۰۰ مرحله", {-20, 0}, {220, 50}, UiKit::SmallSize, c.muted);
        locks[i] = &lock;
    }
    b.CardButton(
        card, "QuitBtn", "خروج از بازی", 240, "UiManager.QuitGame", [&ui] { ui.QuitGame(); }, c.danger, 220);
    m.correctingLevelBtn = &report;
    m.correctingLevelLock = locks[0];
    m.newLevelBtn = &suggest;
    m.newLevelLock = locks[1];
}

void BuildSettings(Builder& b) {
    const auto& c = UiKit::Colors();
    GameSettings& s = b.settings;
    // Room at the foot for the backup button the online part adds.
    GameObject& card = b.Dialog(Message::Settings, "تنظیمات", {440, 600});
    struct Switch {
        const char* name;
        const char* caption;
        float x;
        const char* label;
        // A pointer to the member function, so one loop can build both switches.
        void (GameSettings::*op)();
    };
    const Switch switches[] = {{"SoundBtn", "صدا", 90, "GameSettings.SoundBtn", &GameSettings::SoundBtn},
                               {"HapticBtn", "لرزش", -90, "GameSettings.HapticBtn", &GameSettings::HapticBtn}};
    engine::Image* images[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Switch& w = switches[i];
        // Copied out of the table, which is a local array and no longer exists when the switch is
        // pressed.
        auto op = w.op;
        auto& button = UiKit::IconButton(card, w.name, "", {w.x, -70}, 110, w.label, [&s, op] { (s.*op)(); });
        button.Object().GetComponent<engine::Image>()->outline = 3;
        button.Object().GetComponent<engine::Image>()->outlineColor = c.primary;
        // The result of FindChild is used without a check, so this relies on IconButton giving its
        // button a child named "Icon".
        images[i] = button.Object().FindChild("Icon")->GetComponent<engine::Image>();
        Text(card, std::string(w.name) + "Txt", w.caption, {w.x, 10}, {150, 40}, UiKit::BodySize, c.text);
    }
    b.CardButton(
        card, "SupportBtn", "پشتیبانی", 100, "GameSettings.SupportBtn", [&s] { s.SupportBtn(); }, c.primary, 240);
    // The caption stands to the right of the number, as the pair is read from right to left.
    Text(card, "VersionCaption", "نسخه", {50, 250}, {100, 40}, UiKit::SmallSize, c.muted);
    auto& version = Text(card, "versionTxt", "", {-40, 250}, {140, 40}, UiKit::SmallSize, c.muted);
    s.SoundImage = images[0];
    s.HapticImage = images[1];
    s.SoundIconOn = "Icons/sound";
    s.SoundIconOff = "Icons/mute";
    s.HapticIconOn = "Icons/vibrate";
    s.HapticIconOff = "Icons/no-ads";
    s.versionTxt = &version;
}

// A small dialog with one message and an answer button.
GameObject& NoticeDialog(Builder& b, Message m, const std::string& title, const std::string& body,
                         Vec2 size = {440, 360}) {
    // Callers add their own button at y 110. The text covers -80 to 40 and a button of 64 covers
    // 78 to 142, so both fit the default card, whose lower edge is at 180.
    GameObject& card = b.Dialog(m, title, size);
    Text(card, "BodyTxt", body, {0, -20}, {size.x - 60, 120}, UiKit::BodySize, UiKit::Colors().text);
    return card;
}

void BuildSmallDialogs(Builder& b) {
    const auto& c = UiKit::Colors();
    MessageManager& m = b.messages;
    UiManager& ui = b.ui;

    // Just the frame and its close button; the body is left for another part to add.
    b.Dialog(Message::WheelOfFortuneAd, "یک دور دیگر", {440, 400});

    GameObject& correcting = NoticeDialog(b, Message::CorrectingLevel, "گزارش اشکال",
                                          "اشکالی در این مرحله دیدی؟ برایمان بنویس تا درستش کنیم.");
    b.CardButton(correcting, "SendBtn", "نوشتن ایمیل", 110, "UiManager.CorrectingLevel",
                 [&ui] { ui.CorrectingLevel(); });

    GameObject& rate =
        NoticeDialog(b, Message::RateUs, "امتیاز بده", "از پندوری خوشت آمده؟ با امتیاز دادن به ما دلگرمی بده!");
    b.CardButton(
        rate, "RateBtn", "امتیاز می‌دهم", 110, "UiManager.RateUsBtn", [&ui] { ui.RateUsBtn(); }, c.accent);

    GameObject& bought = b.Dialog(Message::SuccessfulPurchase, "خرید موفق", {440, 360});
    UiKit::Picture(bought, "Icon", "Icons/coins", {0, -50}, {80, 80});
    // Starts empty; the message manager gets the text object and fills in the amount for each
    // purchase.
    auto& amount = Text(bought, "PurchaseCoinTxt", "", {0, 30}, {300, 50}, UiKit::TitleSize, c.primaryDark);
    amount.bold = true;
    b.CardButton(
        bought, "OkBtn", "باشه", 120, TypedOperation(Message::SuccessfulPurchase, false),
        [&m] { m.SuccessfulPurchaseMessage(false); }, c.success, 200);
    m.PurchaseCoinTxt = &amount;

    GameObject& failed =
        NoticeDialog(b, Message::UnsuccessfulPurchase, "خرید ناموفق", "خرید انجام نشد. دوباره امتحان کن.");
    b.CardButton(
        failed, "OkBtn", "باشه", 110, TypedOperation(Message::UnsuccessfulPurchase, false),
        [&m] { m.UnsuccessfulPurchaseMessage(false); }, c.primary, 200);

    // Built after the win dialog, whose meaning button opens it, so it lies over that dialog.
    GameObject& means = b.Dialog(Message::Means, "معنی", {460, 420});
    m.MeansTxt = &Text(means, "MeansTxt", "", {0, 10}, {400, 240}, UiKit::BodySize, c.text);

    b.Dialog(Message::Text, "", {460, 420});
    b.Dialog(Message::ChangeName, "تغییر نام", {440, 400});

    GameObject& native = b.Dialog(Message::NativeBannerAd, "", {480, 640}, false);
    // The frame is made without a close button so that this one can be kept by the manager and
    // start hidden. Its place follows the usual rule: -480 / 2 + 38 = -202 and -640 / 2 + 38 =
    // -282.
    GameObject& close =
        UiKit::IconButton(native, "NativeBannerAdMessageCloseBtn", "Icons/close", {-202, -282}, 50,
                          TypedOperation(Message::NativeBannerAd, false), [&m] { m.NativeBannerAdMessage(false); })
            .Object();
    close.SetActive(false);
    m.NativeBannerAdMessageCloseBtn = &close;

    b.Dialog(Message::WatchAd, "سکه رایگان", {440, 400});
    b.Dialog(Message::GiftCode, "کد هدیه", {440, 420});
    b.Dialog(Message::AdCoin, "سکه با تبلیغ", {440, 400});

    GameObject& internet = NoticeDialog(b, Message::Internet, "بدون اینترنت", "اتصال به اینترنت برقرار نیست.");
    b.CardButton(
        internet, "OkBtn", "باشه", 110, TypedOperation(Message::Internet, false), [&m] { m.InternetMessage(false); },
        c.primary, 200);

    // Added after the dialogs under the same parent, so it covers them all. It is no Message and
    // sits in neither list; the manager reaches it through its own pointer.
    GameObject& loading = UiKit::Fill(GameScene::Messages(b.scene), "LoadigPanel");
    loading.AddComponent<engine::Image>().color = c.shade;
    // Takes the clicks while the panel is shown, so nothing below can be pressed during the wait.
    loading.AddComponent<engine::Button>().label = "";
    UiKit::Label(loading, "Txt", "لطفا صبر کن...", UiKit::TitleSize, c.textOnPrimary);
    loading.SetActive(false);
    m.LoadigPanel = &loading;
}

void BuildLargeDialogs(Builder& b) {
    MessageManager& m = b.messages;
    UiManager& ui = b.ui;
    constexpr Vec2 large{500, 760};
    b.Dialog(Message::FreeCoin, "سکه رایگان", large);
    b.Dialog(Message::WheelOfFortune, "گردونه شانس", large);
    BuildListDialogs(b);
    b.Dialog(Message::Guide, "راهنما", large);
    GameObject& store = b.Dialog(Message::Store, "فروشگاه", large);
    // CardButton centres what it makes, so the x is set afterwards. Two buttons of 210 at 115 and
    // -115 leave a gap of 20 and end 30 inside the card's edges.
    b.CardButton(
         store, "GuideStoreBtn", "راهنمای خرید", 330, "UiManager.GuideStoreBtn", [&ui] { ui.GuideStoreBtn(); },
         UiKit::Colors().primaryDark, 210)
        .Object()
        .Rect()
        .anchoredPosition.x = 115;
    b.CardButton(
         store, "StoreSupportBtn", "پشتیبانی خرید", 330, "UiManager.StoreSupport", [&ui] { ui.StoreSupport(); },
         UiKit::Colors().primaryDark, 210)
        .Object()
        .Rect()
        .anchoredPosition.x = -115;
    GameObject& leaderboard = b.Dialog(Message::Leaderboard, "جدول امتیاز", large);
    // The view covers -200 to 260 of a card that runs from -380 to 380, which leaves space under
    // the list that the other scrolling dialogs do not have.
    m.ScrollContentLeaderboard =
        &b.ScrollGrid(leaderboard, "ScrollContentLeaderboard", {0, 30}, {460, 460}, 1, {440, 60});
    b.Dialog(Message::GuidePendoriChallenge, "چالش پندوری چیست؟", large);
    GameObject& guideStore = b.Dialog(Message::GuideStore, "راهنمای خرید", large);
    GameObject& content = b.ScrollGrid(guideStore, "ScrollContentGuideStore", {0, 20}, {460, 600}, 1, {440, 120});
    const char* steps[] = {
        "سکه‌های خریده شده بلافاصله به حسابت اضافه می‌شوند.",
        "اگر پرداخت انجام شد ولی سکه نرسید، یک بار از بازی خارج شو و دوباره وارد شو.",
        "اگر باز هم مشکل داشتی، از دکمه پشتیبانی برایمان بنویس."};
    int i = 0;
    // The three steps need 3 * 120 + 2 * 12 + 6 + 6 = 396 of the view's 600, so they end well
    // above the button at 330. The button overlaps the view's last 22, which a longer list would
    // reach.
    for (const char* step : steps) {
        GameObject& line = UiKit::Node(content, "Step" + std::to_string(++i), {0.5f, 0.5f}, {}, {440, 120});
        UiKit::Label(line, "Txt", step, UiKit::BodySize, UiKit::Colors().text);
    }
    b.CardButton(
        guideStore, "GuideStoreMoreBtn", "راهنمای بیشتر", 330, "UiManager.GuideStoreMore",
        [&ui] { ui.GuideStoreMore(); }, UiKit::Colors().primaryDark, 240);
}

// Over the dialogs too, since a win dialog is just where a failed save matters; without a button it takes no
// clicks, so it shields nothing under it.
void BuildSaveToast(Builder& b) {
    const auto& c = UiKit::Colors();
    // The watching component sits on a manager object and not on the toast, so it does not depend
    // on the toast being active.
    auto& watch = GameScene::Managers(b.scene).AddChild("SaveFailureToast").AddComponent<SaveFailureToast>();
    GameObject& toast = UiKit::Card(GameScene::Canvas(b.scene), "SaveToast", {0, 0}, {500, 96}, c.danger, 22);
    toast.Rect().anchorMin = toast.Rect().anchorMax = {0.5f, 0};
    // The centre is 150 below the top edge, so the toast covers 102 to 198, clear of the back
    // button and star counter, which end by 76.
    toast.Rect().anchoredPosition = {0, 150};
    GameObject& text = UiKit::Node(toast, "MessageTxt", {0.5f, 0.5f}, {0, 0}, {460, 84});
    auto& t = UiKit::Label(text, "Txt", SaveFailureToast::Message, UiKit::SmallSize, c.textOnPrimary);
    t.bold = true;
    toast.SetActive(false);
    watch.Toast = &toast;
}

} // namespace

void ShellScene::Build(engine::Scene& scene) {
    GameObject& managers = GameScene::Managers(scene);
    // The managers come before any widget, because the builders bind handlers to them and write
    // into their fields.
    auto& ui = managers.AddChild("UiManager").AddComponent<UiManager>();
    auto& messages = managers.AddChild("MessageManager").AddComponent<MessageManager>();
    auto& slider = managers.AddChild("SliderManager").AddComponent<SliderManager>();
    auto& lists = managers.AddChild("LevelItemListManager").AddComponent<LevelItemListManager>();
    auto& sound = managers.AddChild("SoundManager").AddComponent<SoundManager>();
    managers.AddChild("HapticManager").AddComponent<HapticManager>();
    auto& settings = managers.AddChild("GameSettings").AddComponent<GameSettings>();
    // Fills the list with 0, 1, 2 and so on, so each place holds its own number.
    for (int i = 0; i < SoundManager::SoundCount; ++i) sound.Sounds.push_back(i);

    GameObject& canvas = GameScene::Canvas(scene);
    // The panel animator sits on the canvas that holds the panels, so one animator handles the
    // change between all three.
    auto& panels = canvas.AddComponent<engine::Animator>();
    panels.SetController(PanelController());
    ui.uiAnim = &panels;
    ui.GamePanel = &GameScene::Panel(scene, "GamePanel");

    // The values are matched to the fields by position, so they have to follow the order of the
    // declarations; the dialog controller is left to its default.
    Builder b{scene, ui, messages, slider, lists, settings};
    BuildShared(b);
    BuildHome(b);
    BuildLevelPanel(b);
    // Later dialogs lie above earlier ones: the store over the hints, rate-us over the win, the no-network
    // notice over everything it can interrupt.
    BuildLargeDialogs(b);
    BuildWin(b);
    // Before the settings, which can be opened from the pause dialog and must lie over it.
    BuildPause(b);
    BuildSettings(b);
    BuildSmallDialogs(b);
    BuildSaveToast(b);
}
