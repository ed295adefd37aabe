/*
 * Turns the wheel and pays for the sector it stops on. TurnWheelBtn picks the sector and starts
 * the turn, Update moves the wheel until the time is up, and the payout then stores the time and
 * schedules the follow-up message. CanTurnAgain and ReadyForDailyTurn bring the turn button back.
 * Each turn starts from the angle where the last one stopped.
 */
#include "economy/WheelOfFortuneManager.h"

#include <utility>
#include <algorithm>
#include <cmath>

#include "economy/CoinManager.h"
#include "economy/DailyReward.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "shell/MessageManager.h"

WheelOfFortuneManager::WheelOfFortuneManager() {
    // Invoke finds the method by this text, so it must match the one in RewardCoins.
    RegisterInvokable("TurnAgainMessage", [this] { TurnAgainMessage(); });
}

WheelOfFortuneManager& WheelOfFortuneManager::Instance() { return engine::InstanceOf<WheelOfFortuneManager>(); }

void WheelOfFortuneManager::Awake() { GetScene().RegisterInstance(this); }

void WheelOfFortuneManager::TurnWheelBtn() {
    TurnButton->SetActive(false);
    CloseButton->interactable = false;
    currentLerpRotationTime = 0;
    int index = GetEngine().GetRandom().Range(0, static_cast<int>(sectorsAngles.size()));
    // Sector 54 gives -1854: five whole turns and 54 degrees, in the negative direction. Even from
    // a rest at -342 to the nearest end, -1818, the wheel travels 1476 degrees.
    finalAngle = -(static_cast<float>(sectorsAngles[static_cast<std::size_t>(index)]) + WholeTurns);
    isStarted = true;
}

void WheelOfFortuneManager::Update() {
    if (!isStarted) return;
    currentLerpRotationTime += static_cast<float>(GetEngine().GetClock().FrameDuration());
    if (currentLerpRotationTime > TurnSeconds) {
        isStarted = false;
        currentLerpRotationTime = TurnSeconds;
        // fmod keeps the sign, so -1854 becomes -54. This must come before the award, which reads
        // startAngle.
        startAngle = std::fmod(finalAngle, 360.0f);
        GiveAwardByAngle();
    }
    float t = currentLerpRotationTime / TurnSeconds;
    float angle = startAngle + (finalAngle - startAngle) * Ease(t);
    // On the stopping frame startAngle already equals the final angle modulo whole turns, so the wheel stands
    // on the sector centre.
    if (Wheel) Wheel->Rect().rotationZ = angle;
}

float WheelOfFortuneManager::Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The curve is flat at both ends: 0 gives 0, 0.5 gives 0.5 and 1 gives 1.
    return std::clamp(t * t * t * (t * (6 * t - 15) + 10), 0.0f, 1.0f);
}

int WheelOfFortuneManager::CoinsForAngle(int angle) {
    switch (angle) {
    case 18:
    case 198:
        return 50;
    case 54:
    case 234:
        return 30;
    case 90:
    case 270:
        return 20;
    case 126:
    case 306:
        return 25;
    case 162:
    case 342:
        return 40;
    default:
        return 0;
    }
}

float WheelOfFortuneManager::Angle() const { return Wheel ? std::as_const(*Wheel).Rect().rotationZ : 0; }

void WheelOfFortuneManager::GiveAwardByAngle() {
    // A rest at -54 is looked up as 54 and pays 30. The angles are small whole numbers, which a
    // float holds exactly, so the cast loses nothing.
    int coins = CoinsForAngle(-static_cast<int>(startAngle));
    if (coins > 0) RewardCoins(coins);
}

void WheelOfFortuneManager::RewardCoins(int amount) {
    lastPayout_ = amount;
    CoinManager::Instance().AddCoin(amount, CoinPos, true);
    // Every payout restarts the day's wait, including one for a repeated turn.
    DailyReward::SaveTimeNow();
    CloseButton->interactable = true;
    Invoke("TurnAgainMessage", TurnAgainDelay);
}

void WheelOfFortuneManager::TurnAgainMessage() {
    // showOne is not reset, so only the first payout leads to the advert offer.
    if (!showOne) {
        MessageManager::Instance().WheelOfFortuneAdMessage(true);
        showOne = true;
    } else {
        MessageManager::Instance().WheelOfFortuneMessage(false);
    }
}

void WheelOfFortuneManager::CanTurnAgain() {
    MessageManager::Instance().WheelOfFortuneMessage(true);
    MessageManager::Instance().WheelOfFortuneAdMessage(false);
    CloseButton->interactable = false;
    TurnButton->SetActive(true);
}

void WheelOfFortuneManager::ReadyForDailyTurn() {
    // During a turn the button must stay hidden, as another press would restart the timing and
    // pick a new sector.
    if (isStarted) return;
    TurnButton->SetActive(true);
    CloseButton->interactable = true;
}
