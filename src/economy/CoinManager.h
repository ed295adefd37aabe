#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The wallet: the balance lives only in the protected store, so every operation reads it afresh and writes it
// back at once, and a grant survives the game being killed right after it.
class CoinManager : public engine::Component {
public:
    static constexpr const char* CoinKey = "Coin";
    static constexpr int FirstRunCoins = 200;

    // The coin counter the game's screens share.
    engine::Text* CoinTxt = nullptr;

    static CoinManager& Instance();
    void Awake() override;
    void Start() override;

    // Adds value coins and flies a coin from addPos to the counter; playSound plays the reward sound.
    void AddCoin(int value, engine::GameObject* addPos, bool playSound);
    // Takes value coins without a test: spenders ask CheckAmountCoin first.
    void RemoveCoin(int value);
    bool CheckAmountCoin(int amount) const;
    int GetCoinAmount() const;

    // The stored text as a balance; throws std::runtime_error naming the text when it is not a whole number
    // in the 32-bit range, so a damaged balance is never overwritten by a guess.
    static int ParseCoin(const std::string& text);

private:
    void ChangeCoin(int value);
    void ShowCoinText();
};
