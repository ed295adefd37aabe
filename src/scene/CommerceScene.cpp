/*
 * Sets up the coin shop: the store manager with its billing client, the shelf of packs and the
 * sheet that confirms a sandbox purchase, plus the analytics, notification and hint-step managers.
 * Build makes the store manager before the shelf, because BuildShelf appends the items to its
 * list. Pressing a pack's button calls Purchase on that pack's StoreItem, and the sheet's two
 * buttons call Confirm and Cancel on a component kept apart from the panel it shows.
 */
#include "scene/CommerceScene.h"

#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "hints/HintSteps.h"
#include "monetisation/AnalyticsManager.h"
#include "monetisation/BillingSandboxSheet.h"
#include "monetisation/Store.h"
#include "monetisation/StoreItem.h"
#include "monetisation/StoreManager.h"
#include "online/Notifications.h"
#include "scene/GameScene.h"
#include "scene/UiKit.h"
#include "shell/MessageManager.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// The six packs on sale: coins granted and the price shown and reported (in tomans), cheapest first.
struct Pack {
    int coins;
    int price;
    const char* sprite;
};
// The row number ties things together: row i is sold under BaseStore::ProductId(i) and stands at
// place i on the shelf. Inserting or reordering rows therefore gives existing product ids other
// coin amounts and prices.
constexpr Pack Packs[] = {
    {100, 9000, "Icons/coin"},    {250, 19000, "Icons/coin"},    {600, 39000, "Icons/coins"},
    {1300, 79000, "Icons/coins"}, {3000, 159000, "Icons/chest"}, {7000, 299000, "Icons/diamond"},
};

// Finds the store dialog by its message's name and reuses its card when it has one. Otherwise the
// missing parts are made here, and a new dialog is hidden at once so that it does not show until
// it is asked for.
GameObject& StoreCard(engine::Scene& scene) {
    GameObject& messages = GameScene::Messages(scene);
    std::string name = MessageManager::MessageName(MessageManager::Message::Store);
    GameObject* dialog = messages.FindChild(name);
    if (!dialog) {
        dialog = &messages.AddChild(name);
        dialog->SetActive(false);
    }
    if (GameObject* card = dialog->FindChild("Card")) return *card;
    return UiKit::DialogFrame(*dialog, "فروشگاه", {500, 760});
}

void BuildShelf(engine::Scene& scene, StoreManager& store) {
    const auto& c = UiKit::Colors();
    GameObject& card = StoreCard(scene);
    GameObject& shelf = UiKit::Node(card, "Items", {0.5f, 0.5f}, {0, -20}, {460, 540});
    constexpr Vec2 itemSize{215, 165};
    // Packs is indexed without a check, so PackCount must not exceed its six rows.
    for (int i = 0; i < StoreManager::PackCount; ++i) {
        const Pack& pack = Packs[i];
        // Right to left, two a row: the cheapest pack stands top right.
        Vec2 at{i % 2 == 0 ? 112.0f : -112.0f, -180.0f + 180.0f * static_cast<float>(i / 2)};
        // Pack 0 is at (112, -180), pack 1 at (-112, -180) and pack 5 at (-112, 180). Cards 215
        // wide placed 224 apart leave a gap of 9, and a height of 165 on a pitch of 180 leaves 15.
        GameObject& box = UiKit::Card(shelf, BaseStore::ProductId(i), at, itemSize, c.cell, 22);
        auto& picture = UiKit::Picture(box, "ItemImage", "", {0, -48}, {58, 58});
        auto& coins = UiKit::Label(UiKit::Node(box, "CoinCountTxt", {0.5f, 0.5f}, {0, 8}, {200, 40}), "Txt", "",
                                   UiKit::BodySize + 2, c.primaryDark);
        coins.bold = true;
        // Made without a label or action, since the StoreItem it has to call does not exist yet;
        // Bind supplies both further down.
        auto& button = UiKit::MakeButton(box, "PurchaseButton", "", {0, 55}, {190, 46}, "", nullptr, c.success);
        auto& price = UiKit::Label(UiKit::Node(button.Object(), "PriceTxt", {0.5f, 0.5f}, {22, 0}, {120, 40}), "Txt",
                                   "", UiKit::BodySize, c.textOnPrimary);
        price.bold = true;
        UiKit::Label(UiKit::Node(button.Object(), "Currency", {0.5f, 0.5f}, {-58, 0}, {70, 40}), "Txt", "تومان",
                     UiKit::SmallSize, c.textOnPrimary);
        auto& item = box.AddComponent<StoreItem>();
        // The texts were created empty; the item gets pointers to them along with its coins and
        // price, so these widgets must live as long as the item.
        item.coinCountText = &coins;
        item.priceText = &price;
        item.purchaseButton = &button;
        item.itemImage = &picture;
        item.itemSprite = pack.sprite;
        button.Bind("StoreItem.Purchase", [&item] { item.Purchase(); });
        item.coinCount = pack.coins;
        item.price = pack.price;
        // Appended in pack order and after the fields are set, so index i in storeItems is the
        // item for product i.
        store.storeItems.push_back(&item);
    }
    // Where the purchase dialog shows its coins; the dialog itself opens a frame after the grant, too late to be
    // placed when the coins set off, so an always-shown point stands in its place.
    GameObject& from = UiKit::Node(GameScene::Shared(scene), "PurchaseCoinPosition", {0.5f, 0.5f}, {0, -50}, {10, 10});
    store.coinMessagePosition = &from;
}

// Builds the confirmation sheet over the whole canvas. The panel's own button has no action and
// takes the clicks aimed at the store behind it, leaving Confirm and Cancel as the ways on.
void BuildSandboxSheet(engine::Scene& scene) {
    const auto& c = UiKit::Colors();
    GameObject& canvas = GameScene::Canvas(scene);
    GameObject& panel = UiKit::Fill(canvas, "BillingSandbox");
    panel.AddComponent<engine::Image>().color = c.shade;
    panel.AddComponent<engine::Button>().label = "";
    GameObject& card = UiKit::Card(panel, "Card", {0, 0}, {470, 470}, c.panel, 28);
    UiKit::Title(card, "خرید آزمایشی", 40, 430);
    // Said plainly, before anything is "paid": this store takes no money.
    const std::string notice =
        "این یک خرید آزمایشی است: هیچ پولی پرداخت نمی‌شود.";
    GameObject& noticeBox = UiKit::Node(card, "NoticeTxt", {0.5f, 0.5f}, {0, -95}, {420, 110});
    UiKit::Label(noticeBox, "Txt", notice, UiKit::BodySize, c.danger).bold = true;
    auto& pack =
        UiKit::Label(UiKit::Node(card, "PackTxt", {0.5f, 0.5f}, {0, 5}, {420, 50}), "Txt", "", UiKit::BodySize, c.text);
    // On a manager, so it answers the store while its panel is hidden.
    auto& sheet = GameScene::Managers(scene).AddChild("BillingSandboxSheet").AddComponent<BillingSandboxSheet>();
    // Both buttons are made after the sheet component, since their callbacks hold a reference to
    // it.
    UiKit::MakeButton(
        card, "ConfirmBtn", "تأیید خرید آزمایشی", {0, 95}, {320, 64}, "BillingSandboxSheet.Confirm",
        [&sheet] { sheet.Confirm(); }, c.success);
    UiKit::MakeButton(
        card, "CancelBtn", "انصراف", {0, 175}, {320, 60}, "BillingSandboxSheet.Cancel", [&sheet] { sheet.Cancel(); },
        c.muted);
    sheet.Panel = &panel;
    sheet.PackTxt = &pack;
    panel.SetActive(false);
}

} // namespace

void CommerceScene::Build(engine::Scene& scene) {
    GameObject& managers = GameScene::Managers(scene);
    managers.AddChild("AnalyticsManager").AddComponent<AnalyticsManager>();
    managers.AddChild("Notifications").AddComponent<Notifications>();
    // A paid hint's report, the one call from hints into analytics.
    managers.AddChild("HintSteps").AddComponent<HintSteps>().ReportHintPaid = [] {
        // The instance is looked up when a hint is paid, not when the scene is built, so this
        // callback holds no pointer to the analytics manager.
        AnalyticsManager::Instance().LevelQuide();
    };
    GameObject& storeObject = managers.AddChild("StoreManager");
    auto& store = storeObject.AddComponent<StoreManager>();
    // The billing client sits on a child object of the manager's, and this assignment is where the
    // client is chosen.
    store.baseStore = &storeObject.AddChild("Store").AddComponent<Store>();
    BuildShelf(scene, store);
    BuildSandboxSheet(scene);
}
