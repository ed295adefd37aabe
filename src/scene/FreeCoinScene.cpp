/*
 * Sets up the free-coin manager and lists its gifts as claim buttons in the FreeCoin dialog. A
 * button hands its gift number to FreeCoin on the manager, which also holds the three actions that
 * lead out to the share and social pages. The dialog's card has to exist before Build runs.
 */
#include "scene/FreeCoinScene.h"

#include <string>

#include "economy/FreeCoinManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/Scene.h"
#include "online/SocialNetworks.h"
#include "scene/GameScene.h"
#include "scene/UiKit.h"
#include "sharing/ShareManager.h"
#include "shell/MessageManager.h"
#include "storage/PersianNumbers.h"

using engine::GameObject;

void FreeCoinScene::Build(engine::Scene& scene) {
    const auto& c = UiKit::Colors();
    auto& gifts = GameScene::Managers(scene).AddChild("FreeCoinManager").AddComponent<FreeCoinManager>();
    gifts.FriendsAction = [] { ShareManager::Instance().InviteFriends(); };
    gifts.InstagramAction = [] { SocialNetworks::Instagram(engine::Engine::Current()); };
    gifts.TelegramAction = [] { SocialNetworks::Telegram(engine::Engine::Current()); };

    // The path is put together from the message's own name, so it follows a renamed dialog.
    GameObject* card =
        scene.Find("Game/Canvas/Messages/" + MessageManager::MessageName(MessageManager::Message::FreeCoin) + "/Card");
    // Without the card the manager and its actions still exist, but no gift rows are made.
    if (!card) return;
    struct Gift {
        const char* icon;
        const char* caption;
    };
    // The position in this list is the gift number used below, so a higher GiftCount needs a new
    // entry here; a missing one would leave null strings.
    const Gift list[FreeCoinManager::GiftCount] = {{"Emojis/1f46b", "دوستانت را دعوت کن"},
                                                   {"Emojis/1f4f7", "صفحه اینستاگرام ما را دنبال کن"},
                                                   {"Emojis/2708", "به کانال تلگرام ما بپیوند"}};
    GameObject& column = UiKit::Node(*card, "CoinObjects", {0.5f, 0.5f}, {0, -120}, {440, 330});
    auto& layout = column.AddComponent<engine::VerticalLayoutGroup>();
    // Three rows of 96 with two gaps of 16 take 320 of the column's 330.
    layout.spacing = 16;
    layout.alignTop = true;
    FreeCoinManager* manager = &gifts;
    for (int i = 0; i < FreeCoinManager::GiftCount; ++i) {
        GameObject& item = UiKit::Card(column, "CoinObject" + std::to_string(i), {0, 0}, {440, 96}, c.cell, 22);
        UiKit::Picture(item, "Icon", list[i].icon, {180, 0}, {56, 56});
        GameObject& caption = UiKit::Node(item, "Caption", {0.5f, 0.5f}, {40, 0}, {220, 80});
        UiKit::Label(caption, "Txt", list[i].caption, UiKit::SmallSize, c.text);
        // The row number and the manager pointer are captured by value, because the press comes
        // long after this loop has ended.
        UiKit::MakeButton(
            item, "ClaimBtn", PersianNumbers::ToPersianNumber(std::to_string(FreeCoinManager::GiftCoins)), {-160, 0},
            {104, 60}, "FreeCoinManager.FreeCoin(" + std::to_string(i) + ")", [manager, i] { manager->FreeCoin(i); },
            c.success);
        gifts.CoinObjects.push_back(&item);
    }
}
