/*
 * Creates the two advert managers, then fills existing dialogs with buttons and texts and stores
 * pointers to them in the managers. Clicks go straight to AdsManager or MessageManager, while
 * RestrictAdsManager receives the buttons, covers and countdown texts it needs for locking. The
 * dialogs and shared panels must therefore be built before Build runs. Parts that start hidden are
 * handed over as objects, so that a manager can show them later.
 */
#include "scene/MonetisationScene.h"

#include <stdexcept>
#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "hints/GuideManager.h"
#include "monetisation/AdsManager.h"
#include "monetisation/RestrictAdsManager.h"
#include "online/Notifications.h"
#include "scene/GameScene.h"
#include "scene/UiKit.h"
#include "shell/MessageManager.h"
#include "storage/PersianNumbers.h"

using engine::GameObject;
using engine::Vec2;
using Message = MessageManager::Message;

namespace {

constexpr Vec2 Centre{0.5f, 0.5f};

// Finds the dialog by the name MessageManager gives it, then its "Card" child. A missing dialog
// and a missing card throw the same logic_error, so a wrong build order stops here with the
// dialog's name.
GameObject& Card(engine::Scene& scene, Message m) {
    GameObject* dialog = GameScene::Messages(scene).FindChild(MessageManager::MessageName(m));
    GameObject* card = dialog ? dialog->FindChild("Card") : nullptr;
    if (!card) throw std::logic_error("the scene has no " + MessageManager::MessageName(m) + " dialog card");
    return *card;
}

// Returns the text component itself, so a caller can restyle it or keep its address for a manager
// that writes to it later.
engine::RtlText& Body(GameObject& parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size,
                      float fontSize = UiKit::BodySize) {
    GameObject& box = UiKit::Node(parent, name, Centre, position, size);
    auto& t = box.AddComponent<engine::RtlText>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = UiKit::Colors().text;
    return t;
}

// An advert button with the coin reward or the prize it pays, the place its flying coins start from, and a
// cover that a lock lays over it with the time left.
struct AdvertButton {
    // These point at objects that belong to the scene. The struct can be copied or dropped freely,
    // but the pointers hold only while those objects exist.
    engine::Button* button = nullptr;
    GameObject* coinPos = nullptr;
    GameObject* lock = nullptr;
    engine::Text* time = nullptr;
};

// Makes the button, the coin start point and the cover as siblings under the parent, not inside
// one another, so hiding the button leaves the cover visible. All three share one centre, and the
// cover repeats the button's size.
AdvertButton MakeAdvertButton(GameObject& parent, const std::string& name, const std::string& caption, Vec2 position,
                              Vec2 size, const std::string& label, std::function<void()> action) {
    const auto& c = UiKit::Colors();
    AdvertButton a;
    a.button = &UiKit::MakeButton(parent, name, caption, position, size, label, std::move(action), c.accent);
    // The icon's centre is kept 34 units inside the right edge: at a width of 360 that is x = 146.
    UiKit::Picture(a.button->Object(), "AdIcon", "Icons/ad", {size.x / 2 - 34, 0}, {36, 36});
    a.coinPos = &UiKit::Node(parent, name + "CoinPos", Centre, position, {10, 10});
    GameObject& lock = UiKit::Card(parent, name + "Lock", position, size, c.cell, size.y / 2);
    lock.GetComponent<engine::Image>()->outline = 2;
    // The cover takes the click a locked button would otherwise get.
    lock.AddComponent<engine::Button>().label = "";
    UiKit::Picture(lock, "Icon", "Icons/lock", {size.x / 2 - 34, 0}, {32, 32});
    // The time box is narrowed and moved left to clear the lock icon. At a width of 360 it is 270
    // wide and ends at x = 125, while the icon starts at 130; the gap of 5 is the same for any
    // width.
    GameObject& timeBox = UiKit::Node(lock, "TimeTxt", Centre, {-10, 0}, {size.x - 90, size.y - 10});
    auto& time = UiKit::Label(timeBox, "Txt", "", UiKit::BodySize, c.primaryDark);
    time.bold = true;
    // A clock reads hours, minutes, seconds from the left, as on any Persian clock face.
    time.rightToLeft = false;
    // The button starts unlocked; the cover appears when something activates it through the
    // pointer returned here.
    lock.SetActive(false);
    a.lock = &lock;
    a.time = &time;
    return a;
}

// Keeps three parallel lists in step: the same index in each must describe the same button. Push
// to all three together, or a cover and its countdown would belong to different buttons.
void AddCoinLock(RestrictAdsManager& restrict, const AdvertButton& a) {
    restrict.adButton.push_back(a.button);
    restrict.lockPanel.push_back(a.lock);
    restrict.timeTxt.push_back(a.time);
}

// Four buttons pay coins, and three of them join the coin lock in the order free coin, advert
// coin, invitation, which gives them indexes 0, 1 and 2 in the lists of restrict.
void BuildCoinAdverts(engine::Scene& scene, AdsManager& ads, RestrictAdsManager& restrict) {
    // The amount comes from AdsManager::CoinReward, so the captions follow when the reward
    // changes.
    const std::string coins = PersianNumbers::ToPersianNumber(AdsManager::CoinReward) + " سکه با دیدن تبلیغ";

    GameObject& win = *Card(scene, Message::YouWin).FindChild("InternetButtons");
    // This button is not passed to AddCoinLock, so its cover stays hidden and the coin lock does
    // not reach it.
    AdvertButton onWin = MakeAdvertButton(win, "AdCoinWinBtn", coins, {0, 0}, {320, 56}, "AdsManager.ShowAdCoinWin",
                                          [&ads] { ads.ShowAdCoinWin(); });

    GameObject& freeCoin = Card(scene, Message::FreeCoin);
    Body(freeCoin, "AdCoinTxt", "یک تبلیغ کوتاه ببین و سکه بگیر؛ هر ۴ ساعت تا ۴ بار.", {0, 210}, {420, 70});
    AdvertButton onFree = MakeAdvertButton(freeCoin, "AdCoinBtn", coins, {0, 280}, {360, 64},
                                           "AdsManager.ShowAdCoinFreeCoin", [&ads] { ads.ShowAdCoinFreeCoin(); });
    AddCoinLock(restrict, onFree);

    GameObject& adCoin = Card(scene, Message::AdCoin);
    Body(adCoin, "BodyTxt", "سکه کم داری؟ با دیدن یک تبلیغ کوتاه سکه رایگان بگیر.", {0, -30}, {380, 110});
    AdvertButton onAdCoin = MakeAdvertButton(adCoin, "AdCoinBtn", coins, {0, 100}, {340, 64},
                                             "AdsManager.ShowAdCoinMessage", [&ads] { ads.ShowAdCoinMessage(); });
    AddCoinLock(restrict, onAdCoin);

    GameObject& invitation = Card(scene, Message::WatchAd);
    Body(invitation, "BodyTxt", "تبلیغ ببین، سکه بگیر و با آن راهنمایی بخر.", {0, -30}, {380, 110});
    // Runs the same ShowAdCoinMessage as the advert-coin dialog, but has its own entry in the lock
    // lists because it has its own cover and countdown.
    AdvertButton onInvitation = MakeAdvertButton(invitation, "AdCoinBtn", coins, {0, 100}, {340, 64},
                                                 "AdsManager.ShowAdCoinMessage", [&ads] { ads.ShowAdCoinMessage(); });
    AddCoinLock(restrict, onInvitation);

    // The order is win, free coin, advert coin, which differs from the lock lists: the free-coin
    // button is index 1 here and index 0 there. Do not use one index for both.
    ads.addCoinPos = {onWin.coinPos, onFree.coinPos, onAdCoin.coinPos};
}

void BuildRewardAdverts(engine::Scene& scene, AdsManager& ads, RestrictAdsManager& restrict) {
    GameObject& guide = Card(scene, Message::Guide);
    AdvertButton answer = MakeAdvertButton(guide, "ShowAnswerAdBtn", "نمایش کل جواب با دیدن تبلیغ", {0, 300}, {400, 64},
                                           "AdsManager.ShowAdShowAnswer", [&ads] { ads.ShowAdShowAnswer(); });
    // The answer button has its own set of lock fields, apart from the coin lists, so its lock can
    // run separately from theirs.
    restrict.adButton2 = answer.button;
    restrict.lockPanel2 = answer.lock;
    restrict.timeTxt2 = answer.time;

    GameObject& wheel = Card(scene, Message::WheelOfFortuneAd);
    Body(wheel, "BodyTxt", "با دیدن یک تبلیغ کوتاه، گردونه را یک بار دیگر بچرخان!", {0, -40}, {380, 110});
    // The returned parts are dropped: no manager gets this button's cover, so it stays hidden.
    MakeAdvertButton(wheel, "WatchAdBtn", "دیدن تبلیغ", {0, 90}, {300, 64}, "AdsManager.ShowAdWheelOfFortune",
                     [&ads] { ads.ShowAdWheelOfFortune(); });
}

void BuildNativeMessage(engine::Scene& scene, AdsManager& ads) {
    const auto& c = UiKit::Colors();
    GameObject& shared = GameScene::Shared(scene);
    // Captures nothing and looks up the MessageManager at the moment of the click, so both buttons
    // can share it.
    auto open = [] { MessageManager::Instance().NativeBannerAdMessage(true); };
    const std::string label = "MessageManager.NativeBannerAdMessage(true)";

    GameObject& home = *shared.FindChild("AdBtnHome");
    auto& homeButton = UiKit::IconButton(home, "AdBtnHomeObject", "", {215, 0}, 60, label, open);
    // The icon is created without a picture, and ads keeps its image component in order to set one
    // later. This relies on IconButton naming that child "Icon".
    ads.adIconM2 = homeButton.Object().FindChild("Icon")->GetComponent<engine::Image>();
    // The button itself is hidden, not its AdBtnHome parent, so ads can show it through the
    // pointer stored below.
    homeButton.Object().SetActive(false);
    ads.AdBtnHomeObject = &homeButton.Object();

    GameObject& game = *shared.FindChild("AdBtnGame");
    auto& gameButton = UiKit::IconButton(game, "AdBtnGameObject", "", {70, 0}, 60, label, open);
    ads.adIconM3 = gameButton.Object().FindChild("Icon")->GetComponent<engine::Image>();
    gameButton.Object().SetActive(false);
    ads.AdBtnGameObject = &gameButton.Object();

    GameObject& card = Card(scene, Message::NativeBannerAd);
    UiKit::Label(UiKit::Node(card, "Tag", Centre, {170, -280}, {100, 36}), "Txt", "تبلیغ", UiKit::SmallSize, c.muted);
    // The pictures and texts from here on start empty; ads gets a pointer to each so that it can
    // write an advert's content into them.
    ads.adIconM = &UiKit::Picture(card, "Icon", "", {150, -200}, {80, 80});
    auto& headline = Body(card, "Headline", "", {-40, -200}, {300, 60}, UiKit::TitleSize);
    headline.bold = true;
    headline.color = c.primaryDark;
    ads.adHeadlineM = &headline;
    ads.adImageM = &UiKit::Picture(card, "Image", "", {0, -30}, {220, 220});
    ads.adBodyM = &Body(card, "Body", "", {0, 140}, {420, 110});
    auto& action = UiKit::MakeButton(
        card, "CallToAction", "", {0, 250}, {320, 70}, "AdsManager.NativeBannerAdMessageBtn",
        [&ads] { ads.NativeBannerAdMessageBtn(); }, c.success);
    // The button is made with an empty caption and this label is laid inside it, which gives ads a
    // text component to point at.
    auto& actionText = UiKit::Label(action.Object(), "Txt", "", UiKit::ButtonTextSize, c.textOnPrimary);
    actionText.bold = true;
    ads.adCallToActionM = &actionText;
    // Closing the dialog dismisses this advert too, and the next one is asked for a little later.
    if (GameObject* close = card.FindChild("NativeBannerAdMessageCloseBtn")) {
        auto* button = close->GetComponent<engine::Button>();
        // Passing the button's own label back leaves it unchanged. The handler has to close the
        // dialog itself, and does so before the advert is destroyed.
        button->Bind(button->label, [&ads] {
            MessageManager::Instance().NativeBannerAdMessage(false);
            ads.DestroyNativeBannerAdMessageBtn();
        });
    }
}

void BuildNativeItem(engine::Scene& scene, AdsManager& ads) {
    const auto& c = UiKit::Colors();
    GameObject& messages = GameScene::Messages(scene);
    // Hangs directly under the messages object instead of one dialog's card, so the same item can
    // serve different dialogs.
    GameObject& item = UiKit::Card(messages, "AdItemObject", {0, 0}, {500, 88}, c.panel, 22);
    item.GetComponent<engine::Image>()->outline = 2;
    item.GetComponent<engine::Image>()->outlineColor = c.accent;
    item.AddComponent<engine::Button>().Bind("AdsManager.NativeBannerAdItemBtn",
                                             [&ads] { ads.NativeBannerAdItemBtn(); });
    ads.adIconI = &UiKit::Picture(item, "Icon", "", {210, 0}, {56, 56});
    auto& headline = Body(item, "Headline", "", {40, -18}, {300, 36}, UiKit::BodySize);
    headline.bold = true;
    headline.color = c.primaryDark;
    ads.adHeadlineI = &headline;
    ads.adBodyI = &Body(item, "Body", "", {40, 18}, {300, 34}, UiKit::SmallSize - 3);
    // The pill has no button of its own: the action belongs to the whole item, through the button
    // bound above.
    GameObject& pill = UiKit::Card(item, "CallToAction", {-185, 0}, {110, 44}, c.success, 22);
    auto& action = UiKit::Label(pill, "Txt", "", UiKit::SmallSize - 2, c.textOnPrimary);
    action.bold = true;
    ads.adCallToActionI = &action;
    item.SetActive(false);
    ads.AdItemObject = &item;
    // Below the dialog's card, over the banner's place (the banner hides while the item shows).
    ads.ItemPositionLarge = {0, 425};
    // y grows downwards. With a height of 88, the item covers y 326 to 414 here and 381 to 469 at
    // the large position.
    ads.ItemPositionSmall = {0, 370};
}

} // namespace

// Both managers are created before any button, since the click handlers capture ads by reference
// and the helpers write into both. The AdsManager component must therefore live as long as the
// buttons do.
void MonetisationScene::Build(engine::Scene& scene) {
    GameObject& managers = GameScene::Managers(scene);
    auto& restrict = managers.AddChild("RestrictAdsManager").AddComponent<RestrictAdsManager>();
    auto& ads = managers.AddChild("AdsManager").AddComponent<AdsManager>();
    // The callbacks fetch GuideManager and Notifications when they run, so neither has to exist
    // yet while the scene is being built.
    ads.ShowLevelAnswer = [] { GuideManager::Instance().ShowLevelAnswer(); };
    // The end of each lock is announced by a local notification.
    restrict.CionAdNotification = [](double seconds) { Notifications::Instance().CionAdNotification(seconds); };
    restrict.ShowAnswerAdNotification = [](double seconds) {
        Notifications::Instance().ShowAnswerAdNotification(seconds);
    };
    BuildCoinAdverts(scene, ads, restrict);
    BuildRewardAdverts(scene, ads, restrict);
    BuildNativeMessage(scene, ads);
    BuildNativeItem(scene, ads);
}
