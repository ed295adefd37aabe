/*
 * Adds the networked features to the game scene: leaderboard, name change, gift codes, update
 * button, promotion banner, backup and social links. Most builders follow one path: create a
 * manager component, build its widgets in an existing dialog or panel, bind clicks to the manager
 * and store widget pointers in its fields. Panels that depend on a result start hidden and are
 * left for the manager to show. The shell's dialogs and home panel must already exist, because
 * they are found by path and a missing one throws.
 */
#include "scene/OnlineScene.h"

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/Scene.h"
#include "online/BackupManager.h"
#include "online/GiftCodeManager.h"
#include "online/LeaderBoard.h"
#include "online/MarzelBannerManager.h"
#include "online/NewVersionManager.h"
#include "online/SocialNetworks.h"
#include "online/UserNameManager.h"
#include "online/UserRow.h"
#include "scene/GameScene.h"
#include "scene/UiKit.h"
#include "shell/MessageManager.h"
#include "storage/RTLInputText.h"

using engine::GameObject;
using engine::Vec2;
using Message = MessageManager::Message;

namespace {

constexpr Vec2 Centre{0.5f, 0.5f};
// The longest leaderboard name the change-name field takes, in characters.
constexpr int NameLengthLimit = 20;
constexpr int GiftCodeLengthLimit = 32;
constexpr int RestoreCodeLengthLimit = 16;

// Turns a failed path lookup into a logic_error naming the path, so a renamed or not yet built
// object is reported while the scene is built, not at a later click.
GameObject& Must(engine::Scene& scene, const std::string& path) {
    GameObject* o = scene.Find(path);
    if (!o) throw std::logic_error("scene has no " + path);
    return *o;
}

// The path depends on MessageName, so a dialog's object name and its message name have to stay
// equal.
GameObject& DialogCard(engine::Scene& scene, Message m) {
    return Must(scene, "Game/Canvas/Messages/" + MessageManager::MessageName(m) + "/Card");
}

// The component is an RtlText handed back as the base engine::Text, so callers can set weight and
// alignment or keep its address without depending on the derived type.
engine::Text& Caption(GameObject& parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size,
                      float fontSize = UiKit::BodySize, engine::Color color = UiKit::Colors().text) {
    GameObject& holder = UiKit::Node(parent, name, Centre, position, size);
    auto& t = holder.AddComponent<engine::RtlText>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

// A panel of the size of its parent's content area, hidden until its manager shows it.
GameObject& Panel(GameObject& card, const std::string& name, Vec2 position, Vec2 size) {
    GameObject& panel = UiKit::Node(card, name, Centre, position, size);
    panel.SetActive(false);
    return panel;
}

// A text field whose typing shows through a right-to-left mirror, so Persian reads shaped while it is typed.
engine::InputField& MirroredField(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, int limit) {
    GameObject& box = UiKit::Node(parent, name, Centre, position, size);
    // The field holds what is typed, while the child text below is what the player reads. Callers
    // get the field back, so managers work with the typed text and not with its shaped copy.
    auto& field = box.AddComponent<engine::InputField>();
    field.characterLimit = limit;
    GameObject& shown = UiKit::Fill(box, "Text", 14);
    auto& text = shown.AddComponent<engine::RtlText>();
    text.fontSize = UiKit::BodySize;
    text.color = UiKit::Colors().text;
    // Keeps a long entry on one line, as the box is only one line high.
    text.wrap = false;
    auto& mirror = box.AddComponent<RTLInputText>();
    // The mirror needs both ends: the field it follows and the text it shows. Both live under the
    // same box, so they are removed together.
    mirror.inputField = &field;
    mirror.RTLText = &text;
    return field;
}

// One leaderboard row: medal and rank at the right, the name with its outline, the stars at the left.
GameObject& MakeUserRow(GameObject& parent, const std::string& name, Vec2 size, engine::Color color) {
    const auto& c = UiKit::Colors();
    // The row is made at the origin of its parent, which leaves placing it to the holder or the
    // scrolling list. A corner radius of half the height gives round ends.
    GameObject& row = UiKit::Card(parent, name, {0, 0}, size, color, size.y / 2);
    auto& userRow = row.AddComponent<UserRow>();
    // The rank stands at the right edge, its medal beside it, then the name; the stars at the left.
    auto& rank = Caption(row, "RankTxt", "", {size.x / 2 - 32, 0}, {48, size.y}, UiKit::BodySize, c.primaryDark);
    rank.bold = true;
    GameObject& medal = UiKit::Node(row, "Medal", Centre, {size.x / 2 - 76, 0}, {40, 40});
    medal.AddComponent<engine::Image>();
    // Hidden at first, as a row has no rank yet when it is made.
    medal.SetActive(false);
    // Leaves room for the medal at the right and the stars at the left. In a row 460 wide the name
    // is 236 wide and centred at 8, so it ends at x = 126, and the medal starts at 134.
    const Vec2 nameAt{8, 0}, nameSize{size.x - 224, size.y};
    // The outline is a second copy of the name, shifted by 1 and 2 units. Its box size, alignment
    // and font size must match those of NameTxt, and both need the same text, or the two would
    // drift apart.
    auto& outline = Caption(row, "NameTxtOutline", "", {nameAt.x + 1, nameAt.y + 2}, nameSize, UiKit::BodySize, c.cell);
    outline.bold = true;
    outline.align = engine::TextAlign::Start;
    auto& nameTxt = Caption(row, "NameTxt", "", nameAt, nameSize, UiKit::BodySize, c.text);
    nameTxt.bold = true;
    nameTxt.align = engine::TextAlign::Start;
    UiKit::Picture(row, "StarIcon", "Icons/star", {-size.x / 2 + 30, 0}, {30, 30});
    auto& stars = Caption(row, "StarsTxt", "", {-size.x / 2 + 86, 0}, {80, size.y}, UiKit::BodySize, c.primaryDark);
    // UserRow gets direct pointers to its parts, so whoever fills a row does not have to search
    // for them by name.
    userRow.RankTxt = &rank;
    userRow.NameTxt = &nameTxt;
    userRow.NameTxtOutline = &outline;
    userRow.StarsTxt = &stars;
    userRow.Medal = &medal;
    return row;
}

// The loading panel, the failure panel and the list all start hidden, and LeaderBoard receives
// each of them to switch between. The first two have the same place and size, so only one should
// be active at a time.
void BuildLeaderboard(engine::Scene& scene, GameObject& managers, MessageManager& messages) {
    const auto& c = UiKit::Colors();
    auto& board = managers.AddChild("LeaderBoard").AddComponent<LeaderBoard>();
    GameObject& card = DialogCard(scene, Message::Leaderboard);
    GameObject& content = Must(scene, card.Path() + "/ScrollView/ScrollContentLeaderboard");

    // The player's own row sits in a holder outside the scroll view, so it does not scroll away
    // with the others.
    GameObject& mine = UiKit::Node(card, "MyUserRow", Centre, {0, -270}, {460, 64});
    MakeUserRow(mine, "Row", {460, 64}, c.accent);
    GameObject& loading = Panel(card, "LoadingPanel", {0, 30}, {460, 460});
    UiKit::Picture(loading, "Icon", "Icons/clock", {0, -40}, {80, 80});
    Caption(loading, "Txt", "در حال دریافت جدول...", {0, 40}, {420, 50}, UiKit::BodySize, c.muted);
    GameObject& failed = Panel(card, "FailedPanel", {0, 30}, {460, 460});
    UiKit::Picture(failed, "Icon", "Icons/wrong", {0, -40}, {80, 80});
    Caption(failed, "Txt", "دریافت جدول ممکن نشد. بعدا دوباره امتحان کن.", {0, 40}, {420, 80}, UiKit::BodySize,
            c.danger);
    GameObject& users = Must(scene, card.Path() + "/ScrollView");
    users.SetActive(false);

    UiKit::MakeButton(
        card, "ChangeNameBtn", "تغییر نام", {0, 320}, {240, 60}, "MessageManager.ChangeNameMessage(true)",
        [&messages] { messages.ChangeNameMessage(true); }, c.primaryDark);

    // LeaderBoard makes rows on demand through this template. The name comes from the parent's
    // child count, so an empty list gets "UserRow1" and then "UserRow2". The function captures
    // nothing and asks for the colours again, so it can be kept after this builder returns.
    board.UserRowTemplate = engine::Template([](GameObject& parent) -> GameObject& {
        return MakeUserRow(parent, "UserRow" + std::to_string(parent.ChildCount() + 1), {440, 60},
                           UiKit::Colors().cell);
    });
    board.UserRowPsition = &content;
    board.Medals = {"Emojis/1f947", "Emojis/1f948", "Emojis/1f949"};
    board.UsersPanel = &users;
    board.LoadingPanel = &loading;
    board.FailedPanel = &failed;
    // Points at the UserRow component of the "Row" child made above, not at its holder; the two
    // names have to agree.
    board.MyUserRow = mine.FindChild("Row")->GetComponent<UserRow>();
    board.CloseBtn = Must(scene, card.Path() + "/CloseBtn").GetComponent<engine::Button>();

    // The home button goes through the leaderboard, which checks the network before it opens the dialog.
    auto* homeButton = Must(scene, "Game/Canvas/HomePanel/LeaderboardBtn").GetComponent<engine::Button>();
    // The handler captures board by reference, so the LeaderBoard component has to live as long as
    // the home button.
    homeButton->Bind("LeaderBoard.OpenLeaderboard", [&board] { board.OpenLeaderboard(); });
}

void BuildChangeName(engine::Scene& scene, GameObject& managers) {
    const auto& c = UiKit::Colors();
    auto& names = managers.AddChild("UserNameManager").AddComponent<UserNameManager>();
    GameObject& card = DialogCard(scene, Message::ChangeName);
    Caption(card, "HintTxt", "نام تازه‌ات را بنویس:", {0, -90}, {380, 40}, UiKit::BodySize, c.muted);
    // The manager reads the new name from this field; the limit is set on the field itself, so it
    // applies while typing.
    names.InputName = &MirroredField(card, "InputName", {0, -20}, {360, 64}, NameLengthLimit);
    GameObject& price = UiKit::Node(card, "Price", Centre, {0, 50}, {200, 40});
    UiKit::Picture(price, "Icon", "Icons/coin", {50, 0}, {32, 32});
    // The price shown is fixed text, 15 in Persian digits, and is not read from UserNameManager.
    // If the price changes, this caption has to be changed as well.
    Caption(price, "Txt", "۱۵", {0, 0}, {60, 40}, UiKit::BodySize, c.primaryDark).bold = true;
    UiKit::MakeButton(
        card, "ConfirmBtn", "تایید", {0, 130}, {240, 64}, "UserNameManager.ChangeUserName",
        [&names] { names.ChangeUserName(); }, c.success);
}

// Four result panels share the area under the code field, all hidden at first, and GiftCodeManager
// gets each one to show the state of a request.
void BuildGiftCode(engine::Scene& scene, GameObject& managers) {
    const auto& c = UiKit::Colors();
    auto& gifts = managers.AddChild("GiftCodeManager").AddComponent<GiftCodeManager>();
    GameObject& card = DialogCard(scene, Message::GiftCode);
    Caption(card, "HintTxt", "کد هدیه را وارد کن:", {0, -110}, {380, 40}, UiKit::BodySize, c.muted);
    gifts.inputCode = &MirroredField(card, "inputCode", {0, -50}, {360, 64}, GiftCodeLengthLimit);

    GameObject& receive = Panel(card, "receivePanel", {0, 60}, {400, 110});
    UiKit::Picture(receive, "Icon", "Icons/coins", {110, 0}, {64, 64});
    auto& coins = Caption(receive, "coinTxt", "", {-20, 0}, {180, 60}, UiKit::TitleSize, c.success);
    coins.bold = true;
    GameObject& loading = Panel(card, "loadingPanel", {0, 60}, {400, 110});
    Caption(loading, "Txt", "لطفا صبر کن...", {0, 0}, {380, 50}, UiKit::BodySize, c.muted);
    GameObject& failed = Panel(card, "failedPanel", {0, 60}, {400, 110});
    Caption(failed, "Txt", "ارتباط برقرار نشد. دوباره امتحان کن.", {0, 0}, {380, 80}, UiKit::BodySize, c.danger);
    // Shorter and higher than the other three panels: it covers y 5 to 55, so it stays clear of
    // the redeem button, which covers 88 to 152. The others reach down to 115.
    GameObject& refused = Panel(card, "nullPanel", {0, 30}, {400, 50});
    Caption(refused, "Txt", "این کد معتبر نیست.", {0, 0}, {380, 50}, UiKit::BodySize, c.danger);
    auto& redeem = UiKit::MakeButton(
        card, "receiveButtonObjet", "دریافت هدیه", {0, 120}, {240, 64}, "GiftCodeManager.ReceiveBtn",
        [&gifts] { gifts.ReceiveBtn(); }, c.success);

    gifts.receivePanel = &receive;
    gifts.loadingPanel = &loading;
    gifts.failedPanel = &failed;
    gifts.nullPanel = &refused;
    // The manager gets the button's whole object, which lets it hide the button while one of the
    // taller panels is in its place.
    gifts.receiveButtonObjet = &redeem.Object();
    gifts.closeBtn = Must(scene, card.Path() + "/CloseBtn").GetComponent<engine::Button>();
    gifts.coinTxt = &coins;
    // The received-coins panel also serves as the coin position, so both fields point at one
    // object.
    gifts.coinPos = &receive;
}

void BuildNewVersion(engine::Scene& scene, GameObject& managers) {
    auto& version = managers.AddChild("NewVersionManager").AddComponent<NewVersionManager>();
    GameObject& home = GameScene::Panel(scene, "HomePanel");
    // The position and size given here do not last: the Anchor call below puts the button at the
    // top centre, 100 units down and 360 by 52 in size.
    auto& update = UiKit::MakeButton(
        home, "NewVersionBtn", "نسخه جدید آمد! به‌روزرسانی", {0, 0}, {360, 60},
        "NewVersionManager.NewVersionBtn", [&version] { version.NewVersionBtn(); }, UiKit::Colors().accent);
    // Under the counters at the top: the bottom of the home screen holds the advert button and the banner.
    update.Object().Rect().Anchor({0.5f, 0}, {0, 100}, {360, 52});
    // Stays hidden until NewVersionManager activates it through the pointer stored below.
    update.Object().SetActive(false);
    version.newVersionButtonObject = &update.Object();
}

// One of the two banner pictures, drawn in the house look: a coloured card, a row of emoji pictures and the
// other game's name.
GameObject& BannerPicture(GameObject& parent, const std::string& name, engine::Color color,
                          const std::vector<std::string>& emojis, const std::string& title,
                          const std::string& tagline) {
    const auto& c = UiKit::Colors();
    GameObject& picture = UiKit::Card(parent, name, {0, -60}, {440, 480}, color, 32);
    // Centres a row with steps of 90 and fills it from the right. Three emoji start at (3 - 1) *
    // 45 = 90 and land at 90, 0 and -90; a single one lands at 0. The cast comes before the
    // subtraction, so an empty list gives -45 instead of wrapping around, and the loop does not
    // run.
    float x = (static_cast<float>(emojis.size()) - 1) * 45;
    for (const std::string& e : emojis) {
        // The child count grows with each picture, which gives the pictures of one row different
        // names.
        UiKit::Picture(picture, "Emoji" + std::to_string(picture.ChildCount()), "Emojis/" + e, {x, -120}, {80, 80});
        x -= 90;
    }
    Caption(picture, "Title", title, {0, 10}, {400, 80}, 56, c.textOnPrimary).bold = true;
    Caption(picture, "Tagline", tagline, {0, 100}, {400, 80}, UiKit::BodySize, c.textOnPrimary);
    // Both pictures are made hidden, so the panel shows neither until the manager picks one.
    picture.SetActive(false);
    return picture;
}

void BuildBanner(engine::Scene& scene, GameObject& managers) {
    const auto& c = UiKit::Colors();
    auto& banner = managers.AddChild("MarzelBannerManager").AddComponent<MarzelBannerManager>();
    // The name comes from the engine settings, so an engine must be current when the scene is
    // built. It is read once and used in both pictures and on the download button.
    std::string game = engine::Engine::Current().GetSettings().Get("CrossPromoName");
    GameObject& panel = UiKit::Fill(GameScene::Messages(scene), "MarzelBanner");
    panel.AddComponent<engine::Image>().color = c.shade;
    // A button without a handler over the whole panel takes the clicks, so nothing beneath the
    // banner is pressed.
    panel.AddComponent<engine::Button>().label = "";
    GameObject& first =
        BannerPicture(panel, "bannerObject1", c.primary, {"1f9e9", "1f3af", "2728"}, game, "بازی تازه سازندگان پندوری");
    GameObject& second =
        BannerPicture(panel, "bannerObject2", c.success, {"1f680", "1f9e0", "1f3c6"}, game, "یک معمای تازه، همین حالا");
    // The download and close buttons belong to the panel and not to a picture, so they work
    // whichever picture is shown.
    UiKit::MakeButton(
        panel, "DownloadBtn", "دریافت " + game, {0, 250}, {300, 70}, "MarzelBannerManager.Download",
        [&banner] { banner.Download(); }, c.accent);
    UiKit::IconButton(panel, "CloseBtn", "Icons/close", {-200, -270}, 56, "MarzelBannerManager.Close",
                      [&banner] { banner.Close(); });
    panel.SetActive(false);
    banner.bannerPanelObject = &panel;
    banner.bannerObject1 = &first;
    banner.bannerObject2 = &second;
}

// The backup dialog over the settings: a backup and its restore code above, a restore from a typed code below,
// and the confirmation of what a fetched backup holds over both.
void BuildBackup(engine::Scene& scene, GameObject& managers) {
    const auto& c = UiKit::Colors();
    auto& backup = managers.AddChild("BackupManager").AddComponent<BackupManager>();
    // Unlike the other dialogs here, this one is created on the spot and not looked up, so
    // BackupManager opens and closes it through its own panel pointer.
    GameObject& dialog = GameScene::Messages(scene).AddChild("Backup");
    const Vec2 size{460, 660};
    GameObject& card = UiKit::DialogFrame(dialog, "پشتیبان پیشرفت", size);
    // Placed 38 units in from the left and top edges: with a card of 460 by 660 that is x = -192,
    // y = -292.
    auto& close = UiKit::IconButton(card, "CloseBtn", "Icons/close", {-size.x / 2 + 38, -size.y / 2 + 38}, 50,
                                    "BackupManager.Close", [&backup] { backup.Close(); });
    Caption(card, "IntroTxt", "پیشرفتت را روی سرور بازی نگه دار تا روی دستگاه دیگری برگردانی.", {0, -220}, {400, 70},
            UiKit::BodySize, c.muted);
    UiKit::MakeButton(
        card, "BackupBtn", "پشتیبان‌گیری", {0, -145}, {260, 64}, "BackupManager.BackupBtn",
        [&backup] { backup.BackupBtn(); }, c.primary);
    // The status and code texts start empty and keep their place in the layout, so the controls
    // below do not move when they are filled.
    auto& status = Caption(card, "StatusTxt", "", {0, -75}, {420, 56}, UiKit::BodySize, c.text);
    auto& code = Caption(card, "CodeTxt", "", {0, -20}, {400, 56}, UiKit::TitleSize, c.primaryDark);
    code.bold = true;
    Caption(card, "RestoreHintTxt", "بازیابی: کد پشتیبان را وارد کن.", {0, 60}, {400, 40}, UiKit::BodySize, c.muted);
    backup.inputCode = &MirroredField(card, "inputCode", {0, 120}, {360, 64}, RestoreCodeLengthLimit);
    UiKit::MakeButton(
        card, "RestoreBtn", "بازیابی", {0, 200}, {260, 64}, "BackupManager.RestoreBtn",
        [&backup] { backup.RestoreBtn(); }, c.success);

    // Measures 440 by 580 around y = 30, so it covers y -260 to 320, which includes the backup and
    // restore controls. The close button ends at y = -267 and stays reachable above it.
    GameObject& confirm = UiKit::Card(card, "ConfirmPanel", {0, 30}, {size.x - 20, size.y - 80}, c.panel, 24);
    confirm.AddComponent<engine::Button>().label = ""; // nothing under it is pressed meanwhile
    auto& summary = Caption(confirm, "ConfirmTxt", "", {0, -90}, {400, 260}, UiKit::BodySize, c.text);
    UiKit::MakeButton(
        confirm, "ConfirmBtn", "جایگزین کن", {0, 110}, {260, 64}, "BackupManager.ConfirmRestore",
        [&backup] { backup.ConfirmRestore(); }, c.danger);
    UiKit::MakeButton(
        confirm, "CancelBtn", "انصراف", {0, 190}, {260, 64}, "BackupManager.CancelRestore",
        [&backup] { backup.CancelRestore(); }, c.muted);
    // The panel needs its own hidden state: hiding the dialog alone would let the confirmation
    // appear as soon as the dialog is opened.
    confirm.SetActive(false);
    dialog.SetActive(false);

    backup.panel = &dialog;
    backup.confirmPanel = &confirm;
    backup.codeTxt = &code;
    backup.statusTxt = &status;
    backup.confirmTxt = &summary;
    backup.closeBtn = &close;

    // The way in is a button added to the settings dialog, whose card must therefore exist before
    // this builder runs.
    GameObject& settings = DialogCard(scene, Message::Settings);
    UiKit::MakeButton(
        settings, "BackupBtn", "پشتیبان و بازیابی", {0, 180}, {300, 60}, "BackupManager.Open",
        [&backup] { backup.Open(); }, c.primaryDark);
}

// The win dialog's social lines open the makers' pages.
void BindSocialButtons(engine::Scene& scene) {
    struct Page {
        const char* path;
        const char* label;
        void (*open)(engine::Engine&);
    };
    // Each entry pairs a line of the win dialog with its button label and the function to call. A
    // further link needs an entry here and a matching child under SocialButtons.
    const Page pages[] = {{"Social0", "SocialNetworks.Instagram", &SocialNetworks::Instagram},
                          {"Social1", "SocialNetworks.Telegram", &SocialNetworks::Telegram}};
    for (const Page& p : pages) {
        GameObject& line = Must(scene, std::string("Game/Canvas/Messages/YouWin/Card/SocialButtons/") + p.path);
        // The function pointer is copied out because the table is local and gone once this
        // function returns, while the click handler lives on. The handler asks for the current
        // engine at the click, not now.
        auto open = p.open;
        line.AddComponent<engine::Button>().Bind(p.label, [open] { open(engine::Engine::Current()); });
    }
}

} // namespace

// Messages is looked up first because the leaderboard's change-name button needs it; the other
// builders get only the scene and, except for the social links, the managers object. The banner is
// added under the messages object before the backup dialog, so swapping those two calls changes
// their sibling order.
void OnlineScene::Build(engine::Scene& scene) {
    GameObject& managers = GameScene::Managers(scene);
    auto* messages = Must(scene, "Game/Managers/MessageManager").GetComponent<MessageManager>();
    BuildLeaderboard(scene, managers, *messages);
    BuildChangeName(scene, managers);
    BuildGiftCode(scene, managers);
    BuildNewVersion(scene, managers);
    BuildBanner(scene, managers);
    BuildBackup(scene, managers);
    BindSocialButtons(scene);
}
