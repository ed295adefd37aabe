/*
 * Fills a pack's texts and picture, passes a press on to the action given by Init, and pays out
 * the pack's coins when Reward is called.
 */
#include "monetisation/StoreItem.h"

#include "economy/CoinManager.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Instance.h"
#include "engine/Text.h"
#include "shell/MessageManager.h"
#include "feedback/SoundManager.h"
#include "storage/PersianNumbers.h"

void StoreItem::Init(std::function<void()> purchase, engine::GameObject* coinMessagePosition) {
    if (coinCountText) coinCountText->SetText(PersianNumbers::ToPersianNumber("+" + std::to_string(coinCount)));
    if (priceText) priceText->SetText(PersianNumbers::ToPersianNumber(GroupThousands(price)));
    if (itemImage) itemImage->sprite = itemSprite;
    _purchaseAction = std::move(purchase);
    _coinMessagePosition = coinMessagePosition;
}

void StoreItem::Purchase() {
    if (auto* sound = engine::FindInstanceOf<SoundManager>()) sound->PlayButton();
    // Before Init has supplied an action, a press just plays the sound.
    if (_purchaseAction) _purchaseAction();
}

void StoreItem::Reward() {
    MessageManager::Instance().SuccessfulPurchaseMessage(true, coinCount);
    CoinManager::Instance().AddCoin(coinCount, _coinMessagePosition, true);
}

std::string StoreItem::GroupThousands(int value) {
    // Widened before the sign is dropped, since the lowest int has no positive counterpart in an
    // int.
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: in 12500 that is before the
        // third digit, with three left. The test on i keeps 500 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}
