#pragma once
#include <array>

#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

// The wheel of fortune: ten sectors, a four-second turn that starts and stops smoothly on a sector picked at
// random, the sector's coins, and the one offer per launch of another turn for an advert.
class WheelOfFortuneManager : public engine::Component {
public:
    static constexpr std::array<int, 10> sectorsAngles{18, 198, 54, 234, 90, 270, 126, 306, 162, 342};
    static constexpr float TurnSeconds = 4;
    static constexpr float WholeTurns = 1800;
    static constexpr double TurnAgainDelay = 1;

    engine::GameObject* Wheel = nullptr;
    engine::GameObject* TurnButton = nullptr;
    engine::Button* CloseButton = nullptr;
    engine::GameObject* CoinPos = nullptr;

    WheelOfFortuneManager();
    static WheelOfFortuneManager& Instance();
    void Awake() override;
    void Update() override;

    void TurnWheelBtn();
    void CanTurnAgain();
    // Readies an idle wheel for the daily turn: without it a wheel opened again in the same run would show no
    // turn button and could never pay, so it would open on every return home.
    void ReadyForDailyTurn();

    // The coins of the sector centred at angle degrees; 0 for an angle that is no sector centre.
    static int CoinsForAngle(int angle);
    // The smooth start and stop of a turn: t in 0..1 of the turn gives the share of the way covered.
    static float Ease(float t);

    bool IsStarted() const { return isStarted; }
    float FinalAngle() const { return finalAngle; }
    float StartAngle() const { return startAngle; }
    float CurrentLerpRotationTime() const { return currentLerpRotationTime; }
    bool ShowOne() const { return showOne; }
    // The coins of the last payout since launch, 0 before the first.
    int LastPayout() const { return lastPayout_; }
    // The wheel's rotation as last set, in degrees.
    float Angle() const;

private:
    void GiveAwardByAngle();
    void RewardCoins(int amount);
    void TurnAgainMessage();

    bool isStarted = false;
    float finalAngle = 0;
    float startAngle = 0;
    float currentLerpRotationTime = 0;
    bool showOne = false;
    int lastPayout_ = 0;
};
