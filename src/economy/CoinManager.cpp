/*
 * Keeps the coin balance as decimal text under one key of SafePlayerPrefs, with no copy in a
 * field. Adding and removing both go through ChangeCoin, which parses the stored text, checks the
 * sum and writes it back; the counter is refreshed after that. A failed parse or check throws
 * before the write, so the stored balance stays and no coin is launched.
 */
#include "economy/CoinManager.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "economy/CoinObjectManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "engine/Text.h"
#include "feedback/SoundManager.h"
#include "storage/PersianNumbers.h"
#include "storage/SafePlayerPrefs.h"

CoinManager& CoinManager::Instance() { return engine::InstanceOf<CoinManager>(); }

void CoinManager::Awake() { GetScene().RegisterInstance(this); }

void CoinManager::Start() {
    // Only a missing key gets the starting coins; a stored "0" is a real balance and stays.
    if (!SafePlayerPrefs::HasKey(CoinKey)) SafePlayerPrefs::SetString(CoinKey, std::to_string(FirstRunCoins));
    ShowCoinText();
}

void CoinManager::AddCoin(int value, engine::GameObject* addPos, bool playSound) {
    ChangeCoin(value);
    ShowCoinText();
    // The source may have been shown this very frame, so bring the drawn positions up to date before reading it.
    GetEngine().UpdateLayout();
    engine::Vec3 from = addPos ? addPos->WorldPosition() : engine::Vec3{};
    CoinObjectManager::Instance().AddCoinObject(value, from);
    if (playSound) SoundManager::Instance().PlayRewardCoin();
}

void CoinManager::RemoveCoin(int value) {
    ChangeCoin(-value);
    ShowCoinText();
}

bool CoinManager::CheckAmountCoin(int amount) const { return GetCoinAmount() >= amount; }

int CoinManager::GetCoinAmount() const { return ParseCoin(SafePlayerPrefs::GetString(CoinKey)); }

int CoinManager::ParseCoin(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // Parsing stops at the first character that does not fit, so "12a" leaves end short of last
    // and is refused; a leading minus is accepted.
    auto [end, error] = std::from_chars(first, last, value);
    if (text.empty() || error != std::errc() || end != last)
        throw std::runtime_error("stored coin balance \"" + text + "\" is not a whole number");
    return value;
}

void CoinManager::ChangeCoin(int value) {
    // Summed in 64 bits so the range test sees the true result: 2147483647 + 1 is 2147483648 here,
    // while int addition would overflow.
    int64_t sum = static_cast<int64_t>(GetCoinAmount()) + value;
    // A wrapped balance would silently turn a fortune into a debt; refuse it and keep what is stored.
    if (sum > std::numeric_limits<int32_t>::max() || sum < std::numeric_limits<int32_t>::min())
        throw std::overflow_error("coin balance would leave the 32-bit range");
    SafePlayerPrefs::SetString(CoinKey, std::to_string(sum));
}

void CoinManager::ShowCoinText() {
    if (CoinTxt) CoinTxt->SetText(PersianNumbers::ToPersianNumber(SafePlayerPrefs::GetString(CoinKey)));
}
