/*
 * Builds the wallet counter, the hint controls, the win chest, the wheel and the level-type cards,
 * and connects them to their managers. Build adds the manager components first, then passes them
 * to builders that make the widgets, store their addresses in the manager and bind the buttons.
 * Dialogs, slider cards and help buttons are looked up by name and extended where they exist, so
 * the shell has to be built earlier for its parts to be reused. Callbacks either refer to their
 * manager directly or ask for its Instance when pressed.
 */
#include "scene/EconomyScene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "economy/ChestManager.h"
#include "economy/CoinManager.h"
#include "economy/CoinObject.h"
#include "economy/CoinObjectManager.h"
#include "economy/DailyReward.h"
#include "economy/SeasonsPack.h"
#include "economy/SeasonsPackManager.h"
#include "economy/WheelOfFortuneManager.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Instance.h"
#include "engine/LayoutGroup.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "hints/GuideManager.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelTypes.h"
#include "puzzle/ShowEmoji.h"
#include "scene/GameScene.h"
#include "scene/UiKit.h"
#include "shell/MessageManager.h"
#include "shell/SliderManager.h"
#include "feedback/SoundManager.h"
#include "storage/PersianNumbers.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 Top{0.5f, 0};
constexpr Vec2 TopRight{1, 0};
// Both the counter pill and the target the coins fly to are placed from these two values. Move or
// resize the counter here and not at the pill, or the coins will land beside it.
constexpr Vec2 CounterPosition{-95, 44};
constexpr Vec2 CounterSize{150, 52};

// The content card of the dialog the shell built under its message's name, or a new frame when there is none.
GameObject& DialogCard(engine::Scene& scene, MessageManager::Message message, const std::string& title, Vec2 size) {
    GameObject& messages = GameScene::Messages(scene);
    std::string name = MessageManager::MessageName(message);
    GameObject* dialog = messages.FindChild(name);
    if (!dialog) {
        dialog = &messages.AddChild(name);
        dialog->SetActive(false);
    }
    // An existing card is returned as it stands, so title and size count for nothing then; they
    // apply when the frame has to be made here.
    if (GameObject* card = dialog->FindChild("Card")) return *card;
    return UiKit::DialogFrame(*dialog, title, size);
}

// The first button in a subtree bound to label, inactive objects included.
engine::Button* FindBound(GameObject& root, const std::string& label) {
    std::vector<engine::Button*> buttons;
    // Dialogs are hidden while the scene is built, so a search of active objects alone would miss
    // the shell's buttons and lead to second copies of them.
    root.GetComponentsInChildren(buttons, true);
    for (auto* b : buttons) {
        if (b->label == label) return b;
    }
    return nullptr;
}

// The label decides whether the card already has this button. If it does, the existing one is
// returned with its own binding and place, and the action passed in is dropped. Otherwise a new
// one goes into the top left corner.
engine::Button& CloseButton(GameObject& card, const std::string& label, std::function<void()> action) {
    if (engine::Button* existing = FindBound(card, label)) return *existing;
    auto& close = UiKit::IconButton(card, "CloseButton", "Icons/close", {0, 0}, 52, label, std::move(action));
    close.Object().Rect().Anchor({0, 0}, {44, 44}, {52, 52});
    return close;
}

// Fetched at each call, so the callbacks below reach the manager that exists when a button is
// pressed and need none while the scene is being built.
MessageManager& Messages() { return MessageManager::Instance(); }

// The coin pill with its price, shown beside a hint or a purchase.
engine::RtlText& PricePill(GameObject& parent, const std::string& name, Vec2 position) {
    // Counter returns the text inside the pill, not the pill; callers that want to move the pill
    // go through the text's parent.
    engine::RtlText& price = UiKit::Counter(parent, name, "Icons/coin", position, {104, 44});
    price.fontSize = UiKit::SmallSize + 2;
    return price;
}

void BuildWallet(engine::Scene& scene, CoinManager& wallet) {
    GameObject& shared = GameScene::Shared(scene);
    engine::RtlText& counter = UiKit::Counter(shared, "CoinCounter", "Icons/coin", {0, 0}, CounterSize);
    GameObject& pill = *counter.Object().Parent();
    pill.Rect().Anchor(TopRight, CounterPosition, CounterSize);
    wallet.CoinTxt = &counter;

    // Coins fly above every panel and dialog, in a layer placed exactly like the frame of their target, so
    // the two local positions can be compared directly.
    GameObject& canvas = GameScene::Canvas(scene);
    GameObject& targetFrame = UiKit::Fill(canvas, "CoinTargetFrame");
    // The target is the middle of the pill's right end, a square as wide as the pill is high: x is
    // -95 + 75 - 26 = -46 from the right edge, and y is the pill's own 44.
    GameObject& target =
        UiKit::Node(targetFrame, "CoinTarget", TopRight,
                    {CounterPosition.x + CounterSize.x / 2 - CounterSize.y / 2, CounterPosition.y}, {40, 40});
    GameObject& layer = UiKit::Fill(canvas, "FlyingCoins");
    auto& flying = layer.AddComponent<CoinObjectManager>();
    flying.targetPos = &target;
    // Run once for each coin made. The text is created inside and handed to that coin's own
    // CoinObject, so coins in flight at the same time can show different amounts.
    flying.coinObject = engine::Template([](GameObject& parent) -> GameObject& {
        GameObject& coin = UiKit::Node(parent, "CoinObject", {0.5f, 0.5f}, {}, {56, 56});
        coin.AddComponent<engine::Image>().sprite = "Icons/coin";
        GameObject& label = UiKit::Node(coin, "Txt", {0.5f, 1}, {0, 16}, {110, 34});
        auto& txt = label.AddComponent<engine::RtlText>();
        txt.fontSize = UiKit::BodySize;
        txt.bold = true;
        txt.color = UiKit::Colors().accent;
        coin.AddComponent<CoinObject>().txt = &txt;
        return coin;
    });
}

void BuildGuideDialog(engine::Scene& scene, GuideManager& guide) {
    const auto& c = UiKit::Colors();
    GameObject& card = DialogCard(scene, MessageManager::Message::Guide, "راهنما", {460, 640});
    struct Row {
        const char* name;
        const char* caption;
        const char* label;
        void (GuideManager::*operation)();
    };
    // The order of the rows must follow GuideManager's hint numbers: the loop compares the row
    // index with RemoveDecoys and OtherInfo, and CoinTxts receives the price texts in the same
    // order. Moving a row without changing those numbers would connect the wrong button.
    const Row rows[] = {
        {"ShowOneAnswer", "نمایش خانه بعدی", "GuideManager.ShowOneAnswerBtn", &GuideManager::ShowOneAnswerBtn},
        {"ShowOneCustomAnswer", "نمایش خانه دلخواه", "GuideManager.ShowOneCustomAnswerBtn",
         &GuideManager::ShowOneCustomAnswerBtn},
        {"RemoveAllAdditionalButtons", "حذف گزینه‌های اضافه",
         "GuideManager.RemoveAllAdditionalButtonsBtn", &GuideManager::RemoveAllAdditionalButtonsBtn},
        {"ShowLevelAnswer", "نمایش کل جواب", "GuideManager.ShowLevelAnswerBtn", &GuideManager::ShowLevelAnswerBtn},
        {"ShowOtherInfo", "اطلاعات بیشتر فیلم", "GuideManager.ShowOtherInfoBtn", &GuideManager::ShowOtherInfoBtn},
    };
    // The height is worked out by hand for five buttons of 76 and four gaps of 16, which makes
    // 444; a sixth hint needs a new sum and room on the card.
    GameObject& list = UiKit::Node(card, "Hints", {0.5f, 0.5f}, {0, 20}, {400, 5 * 76 + 4 * 16});
    auto& column = list.AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = 16;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        // A copy of the member pointer for the callback to capture, because the table of rows is a
        // local that ends with this function.
        auto op = row.operation;
        engine::Button& button = UiKit::MakeButton(
            list, row.name, "", {0, 0}, {400, 76}, row.label, [op] { (GuideManager::Instance().*op)(); }, c.primary);
        // The caption is fixed to the right edge and the price to the left. On a button 400 wide
        // the caption spans 150 to 390 and the price 14 to 118, so they stay 32 apart; a longer
        // caption has to fit in its 240.
        GameObject& captionBox = UiKit::Node(button.Object(), "Caption", {1, 0.5f}, {-130, 0}, {240, 60});
        auto& caption = UiKit::Label(captionBox, "Txt", row.caption, UiKit::BodySize, c.textOnPrimary);
        caption.bold = true;
        engine::RtlText& price = PricePill(button.Object(), "Price", {0, 0});
        price.Object().Parent()->Rect().Anchor({0, 0.5f}, {66, 0}, {104, 44});
        // The price is left unset here; the manager gets the text to fill in.
        guide.CoinTxts.push_back(&price);
        if (i == GuideManager::RemoveDecoys) guide.RemoveAllExtraBtnObject = &button;
        // This is the row in the dialog. The button on the game panel that buys the same hint is
        // kept separately, as otherInfoButton.
        if (i == GuideManager::OtherInfo) guide.OtherInfoHintButton = &button.Object();
    }
    CloseButton(card, "MessageManager.GuideMessage(false)", [] { Messages().GuideMessage(false); });
}

void BuildGamePanelParts(engine::Scene& scene, GuideManager& guide) {
    const auto& c = UiKit::Colors();
    GameObject& panel = GameScene::Panel(scene, "GamePanel");

    // The chooser: a banner over the emojis while the player picks the cell to reveal; the cells themselves
    // carry the select buttons, so the banner takes no clicks.
    GameObject& chooser = UiKit::Card(panel, "SelectOneAnswerPanel", {0, 0}, {510, 190}, c.shade, 28);
    chooser.Rect().Anchor(Top, {0, 235}, {510, 190});
    auto& prompt = UiKit::Label(chooser, "Txt",
                                "خانه‌ای را که می‌خواهید باز شود انتخاب کنید",
                                UiKit::BodySize, c.textOnPrimary);
    prompt.bold = true;
    chooser.SetActive(false);
    guide.SelectOneAnswerPanel = &chooser;

    // One strip serves both states of the film hint: the button that buys it and the text that
    // gives the information lie in the same place, and the manager holds each separately so that
    // it can show one or the other.
    GameObject& info = UiKit::Card(panel, "OtherInfoPanel", {0, 0}, {510, 64}, c.cell, 18);
    info.Rect().Anchor(Top, {0, 362}, {510, 64});
    GameObject& infoTxtBox = UiKit::Fill(info, "otherinfoTxt", 10);
    auto& infoTxt = infoTxtBox.AddComponent<engine::RtlText>();
    infoTxt.fontSize = UiKit::SmallSize;
    infoTxt.color = c.text;
    engine::Button& buy = UiKit::MakeButton(
        info, "otherInfoButton", "", {0, 0}, {300, 50}, "GuideManager.ShowOtherInfoBtn",
        [] { GuideManager::Instance().ShowOtherInfoBtn(); }, c.accent);
    GameObject& buyCaption = UiKit::Node(buy.Object(), "Caption", {1, 0.5f}, {-95, 0}, {180, 44});
    UiKit::Label(buyCaption, "Txt", "اطلاعات بیشتر", UiKit::BodySize, c.textOnPrimary).bold = true;
    engine::RtlText& price = PricePill(buy.Object(), "Price", {0, 0});
    price.Object().Parent()->Rect().Anchor({0, 0.5f}, {56, 0}, {96, 40});
    // Written here because this text is not in CoinTxts, which holds the dialog's five prices.
    // Both places have to agree with GuideManager::Prices.
    price.SetText(PersianNumbers::ToPersianNumber(GuideManager::Prices[GuideManager::OtherInfo]));
    // Hidden from the start, as the chooser is; the manager has the pointer to show it with.
    info.SetActive(false);
    guide.otherInfoPanel = &info;
    guide.otherInfoButton = &buy.Object();
    guide.otherinfoTxt = &infoTxt;

    // The two help buttons level play shows: the first opens the hint dialog with all five hints, the second
    // is the quick reveal of the next cell.
    struct Help {
        const char* path;
        const char* label;
        std::function<void()> action;
    };
    const Help helps[] = {
        {"HelpBtns/HelpBtn0", "MessageManager.GuideMessage(true)", [] { Messages().GuideMessage(true); }},
        {"HelpBtns/HelpBtn1", "GuideManager.ShowOneAnswerBtn", [] { GuideManager::Instance().ShowOneAnswerBtn(); }},
    };
    for (const Help& h : helps) {
        GameObject* o = panel.Find(h.path);
        // A level panel without these buttons is accepted: the hint is then reached through the
        // dialog alone.
        if (!o) continue;
        auto* button = o->GetComponent<engine::Button>();
        if (!button) button = &o->AddComponent<engine::Button>();
        // A button that already has an action keeps it, so a binding made by the shell wins over
        // this one. Objects that are bare pictures get a button component first.
        if (!button->onClick) button->Bind(h.label, h.action);
    }
}

void BuildChest(engine::Scene& scene, ChestManager& chest) {
    const auto& c = UiKit::Colors();
    GameObject& card = DialogCard(scene, MessageManager::Message::YouWin, "آفرین!", {460, 560});
    // The bar is 380 wide: the track is 320 and shifted 20 to the left, spanning -180 to 140,
    // which leaves 10 before the chest icon that starts at 150.
    GameObject& bar = UiKit::Node(card, "ChestBar", {0.5f, 0.5f}, {0, 165}, {380, 40});
    UiKit::Card(bar, "Back", {-20, 0}, {320, 30}, c.cell, 15);
    // Exactly the same place and size as the track behind it, so the filled part covers the track
    // from the right as the amount grows. Change the two together.
    GameObject& fillBox = UiKit::Card(bar, "BarValue", {-20, 0}, {320, 30}, c.success, 15);
    auto& fill = *fillBox.GetComponent<engine::Image>();
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.fillFromRight = true;
    fill.fillAmount = 0;
    // Added after the fill so that the count is drawn over it.
    GameObject& countBox = UiKit::Node(bar, "Count", {0.5f, 0.5f}, {-20, 0}, {320, 30});
    auto& count = countBox.AddComponent<engine::RtlText>();
    count.fontSize = UiKit::SmallSize;
    count.bold = true;
    count.color = c.text;
    UiKit::Picture(bar, "ChestIcon", "Icons/chest", {170, 0}, {40, 40});
    bar.SetActive(false);

    // The chest covers the whole win dialog until it has paid.
    GameObject& dialog = *card.Parent();
    // Attached to the dialog and not to the card, because a child of the card would fill the card
    // alone and leave the buttons and the space around it within reach.
    GameObject& panel = UiKit::Fill(dialog, "ChestPanel");
    panel.AddComponent<engine::Image>().color = c.shade;
    // Takes clicks without acting on them, so the win dialog beneath cannot be used while the
    // chest is up.
    panel.AddComponent<engine::Button>().label = "";
    UiKit::Label(UiKit::Node(panel, "Title", {0.5f, 0.5f}, {0, -200}, {460, 60}), "Txt", "صندوقچه فصل",
                 UiKit::TitleSize, c.textOnPrimary)
        .bold = true;
    GameObject& closed = UiKit::Node(panel, "CloseChestObject", {0.5f, 0.5f}, {0, 0}, {220, 220});
    closed.AddComponent<engine::Image>().sprite = "Icons/chest";
    // The reference is to the manager component itself and not to this function's parameter, so it
    // stays good after the builder returns, for as long as the component lives.
    closed.AddComponent<engine::Button>().Bind("ChestManager.OpenChest", [&chest] {
        SoundManager::Instance().PlayOpenChest();
        chest.OpenChest();
    });
    UiKit::Label(UiKit::Node(closed, "Hint", {0.5f, 1}, {0, 40}, {300, 40}), "Txt", "برای باز کردن بزنید",
                 UiKit::BodySize, c.textOnPrimary);
    GameObject& open = UiKit::Node(panel, "OpenChestObject", {0.5f, 0.5f}, {0, 0}, {220, 220});
    open.AddComponent<engine::Image>().sprite = "Icons/coins";
    // The amount is written from the ChestCoins constant, so the text needs no edit when that
    // number changes.
    UiKit::Label(UiKit::Node(open, "Amount", {0.5f, 1}, {0, 40}, {300, 50}), "Txt",
                 PersianNumbers::ToPersianNumber("+ " + std::to_string(ChestManager::ChestCoins)), UiKit::TitleSize,
                 c.accent)
        .bold = true;
    // The closed chest is left active and the opened one hidden, so when the panel is first shown
    // it starts with the chest still to be opened.
    open.SetActive(false);
    panel.SetActive(false);

    chest.BarObject = &bar;
    chest.BarValue = &fill;
    chest.Txt = &count;
    chest.ChestPanel = &panel;
    chest.OpenChestObject = &open;
    chest.CloseChestObject = &closed;
}

void BuildWheel(engine::Scene& scene, WheelOfFortuneManager& wheel) {
    const auto& c = UiKit::Colors();
    GameObject& card = DialogCard(scene, MessageManager::Message::WheelOfFortune, "گردونه شانس", {480, 720});
    GameObject& disc = UiKit::Node(card, "Wheel", {0.5f, 0.5f}, {0, -10}, {380, 380});
    auto& face = disc.AddComponent<engine::Image>();
    face.shape = engine::ImageShape::Circle;
    face.color = c.primaryDark;
    face.outline = 6;
    face.outlineColor = c.accent;
    // Sector k is centred k * 36 + 18 degrees clockwise from the pointer at the top; turning the wheel by minus
    // that angle brings it under the pointer, so each label shows the coins that angle pays.
    constexpr float pi = std::numbers::pi_v<float>;
    for (int k = 0; k < 10; ++k) {
        float boundary = 36.0f * static_cast<float>(k);
        float b = boundary * pi / 180;
        GameObject& line = UiKit::Node(disc, "Divider" + std::to_string(k), {0.5f, 0.5f},
                                       {95 * std::sin(b), -95 * std::cos(b)}, {4, 190});
        line.AddComponent<engine::Image>().color = c.accent;
        line.Rect().rotationZ = boundary;

        int centre = 36 * k + 18;
        float a = static_cast<float>(centre) * pi / 180;
        // Sector 2 is centred at 36 * 2 + 18 = 90 degrees and so stands at (128, 0), on the right.
        // At that radius neighbouring centres are about 79 apart, so dots 70 wide do not touch.
        GameObject& sector = UiKit::Node(disc, "Sector" + std::to_string(centre), {0.5f, 0.5f},
                                         {128 * std::sin(a), -128 * std::cos(a)}, {70, 70});
        auto& dot = sector.AddComponent<engine::Image>();
        dot.shape = engine::ImageShape::Circle;
        // Two colours can alternate without a clash because the number of sectors is even: sector
        // 9 differs from sector 0 beside it.
        dot.color = k % 2 == 0 ? c.primary : c.success;
        // Turned by its own angle, so a label stands upright when the wheel has brought its sector
        // under the pointer.
        sector.Rect().rotationZ = static_cast<float>(centre);
        // CoinsForAngle takes the same whole-degree angle that names the sector, so the labels
        // change together with the manager's table and are not typed in twice.
        auto& amount =
            UiKit::Label(sector, "Txt", PersianNumbers::ToPersianNumber(WheelOfFortuneManager::CoinsForAngle(centre)),
                         UiKit::BodySize, c.textOnPrimary);
        amount.bold = true;
    }
    UiKit::Picture(disc, "Hub", "Icons/coins", {0, 0}, {80, 80});
    // A child of the card and not of the disc, so it stays still while the wheel turns. The disc's
    // top edge is at -10 - 190 = -200, and the pointer, 56 high and centred at -212, overlaps the
    // rim by 16.
    UiKit::Picture(card, "Pointer", "Emojis/1f53b", {0, -212}, {56, 56});
    // Marks the middle of the wheel, also on the card, so its place does not depend on how far the
    // disc has turned.
    GameObject& coinPos = UiKit::Node(card, "CoinPos", {0.5f, 0.5f}, {0, -10}, {10, 10});

    engine::Button& turn = UiKit::MakeButton(
        card, "TurnButton", "بچرخان", {0, 0}, {240, 70}, "WheelOfFortuneManager.TurnWheelBtn",
        [&wheel] { wheel.TurnWheelBtn(); }, c.success);
    turn.Object().Rect().Anchor({0.5f, 1}, {0, -60}, {240, 70});
    // The manager receives this button too, whether it is the shell's or a new one, so it has a
    // hold on closing as well as on turning.
    engine::Button& close = CloseButton(card, "MessageManager.WheelOfFortuneMessage(false)",
                                        [] { Messages().WheelOfFortuneMessage(false); });

    wheel.Wheel = &disc;
    wheel.TurnButton = &turn.Object();
    wheel.CloseButton = &close;
    wheel.CoinPos = &coinPos;
}

// IsPendoriChallenge keeps its default of false here, so these strips use the game sizes, for
// example 43 and not 50 for five emojis. Slots are made by the template when names are first set.
GameObject& MakeStrip(GameObject& parent, Vec2 position) {
    GameObject& strip = UiKit::Node(parent, "theShowEmoji", {0.5f, 0.5f}, position, {300, 64});
    auto& row = strip.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 2;
    auto& show = strip.AddComponent<ShowEmoji>();
    show.Emoji = engine::Template([](GameObject& p) -> GameObject& {
        GameObject& slot = UiKit::Node(p, "Emoji", {0.5f, 0.5f}, {}, {44, 44});
        slot.AddComponent<engine::Image>().preserveAspect = true;
        return slot;
    });
    return strip;
}

// One level-type card. The shell's slider card, when there is one, keeps its name, season and start buttons;
// the pack adds the frontier level's emojis in place of the type icon, the level and percentage, and the lock.
SeasonsPack& BuildCard(GameObject& card, LevelType type) {
    const auto& c = UiKit::Colors();
    // The widths of the parts below are taken from the card, so they follow a shell card of
    // another size; the vertical positions are fixed numbers and do not.
    Vec2 size = card.Rect().sizeDelta;
    auto& pack = card.AddComponent<SeasonsPack>();
    pack.levelType = type;

    GameObject* nameBox = card.FindChild("TypeName");
    if (!nameBox) {
        nameBox = &UiKit::Node(card, "TypeName", {0.5f, 0.5f}, {0, -40}, {320, 60});
        UiKit::Label(*nameBox, "Txt", "", UiKit::TitleSize, c.primaryDark).bold = true;
    }
    // Inactive children are searched as well. A TypeName box that comes with the shell's card has
    // to contain a text for Title1 to point at.
    pack.Title1 = nameBox->GetComponentInChildren<engine::Text>(true);

    // Hidden and not removed, to make room for the emoji strip while the shell's object stays in
    // place.
    if (GameObject* icon = card.FindChild("Icon")) icon->SetActive(false);
    GameObject& stripCard = UiKit::Card(card, "EmojiCard", {0, -150}, {size.x - 40, 110}, c.cell, 22);
    GameObject& strip = MakeStrip(stripCard, {0, 0});

    GameObject& levelRow = UiKit::Node(card, "Level", {0.5f, 0.5f}, {0, 8}, {size.x - 60, 34});
    auto& levelTxt = UiKit::Label(UiKit::Node(levelRow, "LevelTxt", {1, 0.5f}, {-40, 0}, {80, 34}), "Txt", "",
                                  UiKit::BodySize, c.text);
    levelTxt.bold = true;
    UiKit::Label(UiKit::Node(levelRow, "Caption", {1, 0.5f}, {-120, 0}, {90, 34}), "Txt", "مرحله", UiKit::SmallSize,
                 c.muted);
    auto& percent = UiKit::Label(UiKit::Node(levelRow, "ProgressPercentageText", {0, 0.5f}, {55, 0}, {110, 34}), "Txt",
                                 "", UiKit::SmallSize, c.muted);
    UiKit::Card(card, "ProgressBack", {0, 36}, {size.x - 80, 12}, c.cell, 6);
    // Lies exactly over ProgressBack and is filled from the right, so a quarter of progress covers
    // the right-hand quarter of the track.
    GameObject& barBox = UiKit::Card(card, "ProgressPercentageValue", {0, 36}, {size.x - 80, 12}, c.success, 6);
    auto& bar = *barBox.GetComponent<engine::Image>();
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.fillFromRight = true;

    engine::Button* open = nullptr;
    // A SeasonsBtn without a button component leaves open null, just as a missing one does, and
    // both lead to a new button.
    if (GameObject* seasons = card.FindChild("SeasonsBtn")) open = seasons->GetComponent<engine::Button>();
    if (open) {
        // The slider's season button becomes the card's: it opens the same list and adds the button sound. Its
        // label stays, so scripts that press it by name keep working.
        open->Bind(open->label, [&pack] { pack.OpenSeasonsList(); });
    } else {
        open = &UiKit::MakeButton(
            card, "SeasonsPackButton", "فصل‌ها", {0, 80}, {260, 64}, "SeasonsPack.OpenSeasonsList",
            [&pack] { pack.OpenSeasonsList(); }, c.primary);
    }
    pack.SeasonsPackButton = open;

    GameObject* start = card.FindChild("StartBtn");
    // The shell's start button is used untouched, with its own action; the one made here calls
    // LevelManager when pressed.
    if (!start) {
        start = &UiKit::MakeButton(
                     card, "StartBtn", "ادامه بازی", {0, 170}, {260, 64}, "LevelManager.StartBtn",
                     [] { LevelManager::Instance().StartBtn(); }, c.success)
                     .Object();
    }
    GameObject& lockButton = UiKit::Card(card, "LockButton", {0, 0}, {260, 64}, c.muted, 32);
    // The whole rectangle is copied, so the lock button takes exactly the place of the start
    // button, wherever the shell put it. It is a copy made once: moving the start button
    // afterwards does not move the lock with it.
    lockButton.Rect() = start->Rect();
    UiKit::Picture(lockButton, "Lock", "Icons/lock", {-90, 0}, {40, 40});
    UiKit::Label(UiKit::Node(lockButton, "Caption", {0.5f, 0.5f}, {20, 0}, {190, 56}), "Txt", "قفل",
                 UiKit::ButtonTextSize, c.textOnPrimary)
        .bold = true;
    // Start is left visible and the lock hidden, which is the look of an open card; the pack holds
    // both so that it can swap them.
    lockButton.SetActive(false);
    pack.StartButton = start;
    pack.LockButton = &lockButton;

    // The lock covers the card and takes its clicks, so nothing on a locked card can be pressed.
    engine::Color veil = c.shade;
    veil.a = 0.92f;
    // Made after the card's other parts so that it lies on top of them. The alpha of 0.92 lets the
    // card show through faintly.
    GameObject& lock = UiKit::Card(card, "LockPanel", {0, 0}, size, veil, 32);
    lock.AddComponent<engine::Button>().label = "";
    auto& title2 = UiKit::Label(UiKit::Node(lock, "Title2", {0.5f, 0.5f}, {0, -150}, {size.x - 40, 56}), "Txt", "",
                                UiKit::TitleSize, c.textOnPrimary);
    title2.bold = true;
    UiKit::Picture(lock, "Lock", "Icons/lock", {0, -30}, {110, 110});
    // Reads from right to left: the caption at 60, the number of stars at -72 and the star picture
    // at -128.
    GameObject& need = UiKit::Node(lock, "Need", {0.5f, 0.5f}, {0, 80}, {320, 44});
    UiKit::Label(UiKit::Node(need, "Caption", {0.5f, 0.5f}, {60, 0}, {190, 44}), "Txt", "باز می‌شود با",
                 UiKit::BodySize, c.textOnPrimary);
    auto& starTxt = UiKit::Label(UiKit::Node(need, "StarTxt", {0.5f, 0.5f}, {-72, 0}, {70, 44}), "Txt", "",
                                 UiKit::TitleSize, c.accent);
    starTxt.bold = true;
    UiKit::Picture(need, "Star", "Icons/star", {-128, 0}, {34, 34});
    lock.SetActive(false);

    // Title2 is the name on the veil, while Title1 above is the name on the card itself; a locked
    // card covers the first, so it needs the second.
    pack.Title2 = &title2;
    pack.theShowEmoji = strip.GetComponent<ShowEmoji>();
    pack.LevelTxt = &levelTxt;
    pack.ProgressPercentageValue = &bar;
    pack.ProgressPercentageText = &percent;
    pack.LockPanel = &lock;
    pack.StarTxt = &starTxt;
    return pack;
}

void BuildSeasonsPacks(engine::Scene& scene, SeasonsPackManager& packs) {
    const auto& c = UiKit::Colors();
    GameObject& levelPanel = GameScene::Panel(scene, "LevelPanel");
    // The cards are the slider's items when the shell has built one, one per level type, named after it.
    SliderManager* slider = scene.FindFirst<SliderManager>();
    // With no slider, or a slider that has no row yet, the cards go into a plain row on the level
    // panel. The search is made once, so a slider built later would not receive them.
    GameObject* row = slider ? slider->SliderParrent : nullptr;
    if (!row) row = &UiKit::Node(levelPanel, "SeasonsPacks", Top, {0, 470}, {540, 520});
    for (LevelType type : LevelTypes::All) {
        int i = static_cast<int>(type);
        // The card's object name has to equal LevelTypes::Name for the type; a shell card under
        // another name is not found, and a second card is made beside it.
        GameObject* card = row->FindChild(LevelTypes::Name(type));
        if (!card) {
            // Fallback cards are placed by the number of the type, 440 apart; at 360 wide that
            // leaves 80 between neighbours.
            card =
                &UiKit::Card(*row, LevelTypes::Name(type), {static_cast<float>(i * 440), 0}, {360, 500}, c.panel, 32);
            card->GetComponent<engine::Image>()->outline = 2;
        }
        // Appended in the order of LevelTypes::All, whichever way the card was found or made.
        packs.SeasonsPacks.push_back(&BuildCard(*card, type));
    }

    GameObject& total = UiKit::Node(levelPanel, "TotalProgress", Top, {0, 178}, {360, 44});
    UiKit::Card(total, "Back", {0, 10}, {300, 14}, c.cell, 7);
    // The overall bar works like the one on each card: the same rectangle as its track, filled
    // from the right, with the text above it set apart.
    GameObject& fillBox = UiKit::Card(total, "TotalProgressPercentageValue", {0, 10}, {300, 14}, c.primary, 7);
    auto& fill = *fillBox.GetComponent<engine::Image>();
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.fillFromRight = true;
    auto& text = UiKit::Label(UiKit::Node(total, "TotalProgressPercentageText", {0.5f, 0.5f}, {0, -12}, {300, 26}),
                              "Txt", "", UiKit::SmallSize, c.primaryDark);
    text.bold = true;
    packs.TotalProgressPercentageText = &text;
    packs.TotalProgressPercentageValue = &fill;
}

} // namespace

void EconomyScene::Build(engine::Scene& scene) {
    GameObject& managers = GameScene::Managers(scene);
    // The components are created before the widgets because the builders store pointers in them
    // and the callbacks refer to them. DailyReward gets no widgets here, so its reference is not
    // kept.
    auto& wallet = managers.AddChild("CoinManager").AddComponent<CoinManager>();
    managers.AddChild("DailyReward").AddComponent<DailyReward>();
    auto& chest = managers.AddChild("ChestManager").AddComponent<ChestManager>();
    auto& wheel = managers.AddChild("WheelOfFortuneManager").AddComponent<WheelOfFortuneManager>();
    auto& guide = managers.AddChild("GuideManager").AddComponent<GuideManager>();
    auto& packs = managers.AddChild("SeasonsPackManager").AddComponent<SeasonsPackManager>();

    BuildWallet(scene, wallet);
    BuildGuideDialog(scene, guide);
    // Takes the same GuideManager as the dialog: the two builders fill different fields of it, and
    // the manager is fully connected after both have run.
    BuildGamePanelParts(scene, guide);
    BuildChest(scene, chest);
    BuildWheel(scene, wheel);
    BuildSeasonsPacks(scene, packs);
}
