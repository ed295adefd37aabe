#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Step.h"

namespace engine {
class GameObject;
} // namespace engine

// Three one-time gifts of coins for helping the game spread (inviting friends, the Instagram page, the
// Telegram channel): each pays once per installation when tapped and then leaves the list. The actions belong
// to the sharing and online parts above the wallet, so they are steps the scene fills in.
class FreeCoinManager : public engine::Component {
public:
    static constexpr int GiftCount = 3;
    static constexpr int GiftCoins = 30;
    static constexpr double PayDelay = 0.5;

    // The list items by gift: 0 invite friends, 1 Instagram, 2 Telegram.
    std::vector<engine::GameObject*> CoinObjects;

    engine::Step<void()> FriendsAction{"FreeCoinFriends"};
    engine::Step<void()> InstagramAction{"FreeCoinInstagram"};
    engine::Step<void()> TelegramAction{"FreeCoinTelegram"};

    static FreeCoinManager& Instance();
    // "FreeCoin0" ... "FreeCoin2": present once that gift was claimed.
    static std::string Key(int index) { return "FreeCoin" + std::to_string(index); }
    static bool Claimed(int index);

    void Awake() override;
    void Start() override;

    void FreeCoin(int index);
    void Friends();
    void Instagram();
    void Telegram();

private:
    engine::Routine GetCoins(int index, int amountCoins);
    void CheckAllCoinObjects();
};
