/*
 * Moves one coin in a straight line to its target and ends it there. Start schedules the release
 * and SetValue supplies label and target; Update does nothing until both have happened. On arrival
 * it plays the sound, reports to CoinObjectManager and destroys its own object.
 */
#include "economy/CoinObject.h"

#include <cmath>
#include <string>

#include "economy/CoinObjectManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "engine/Text.h"
#include "feedback/SoundManager.h"
#include "storage/PersianNumbers.h"

CoinObject::CoinObject() {
    RegisterInvokable("CanMoveTrue", [this] { CanMoveTrue(); });
}

void CoinObject::Start() { Invoke("CanMoveTrue", WaitBeforeMoving); }

void CoinObject::SetValue(int coinAmount, engine::GameObject* targetPos) {
    if (txt) txt->SetText(PersianNumbers::ToPersianNumber("+ " + std::to_string(coinAmount)));
    _targetPos = targetPos;
}

void CoinObject::Update() {
    if (!_canMove || arrived_ || !_targetPos) return;
    engine::GameObject& self = Object();
    engine::Vec3 here = self.LocalPosition();
    // Both positions are local, so coin and target have to share the same parent space.
    engine::Vec3 there = _targetPos->LocalPosition();
    float step = Speed * static_cast<float>(GetEngine().GetClock().FrameDuration());
    float dx = there.x - here.x;
    float dy = there.y - here.y;
    float distance = std::sqrt(dx * dx + dy * dy);
    engine::Vec3 next{there.x, there.y, 0};
    // At 60 frames a second a step is 5 units; with 5 or less to go, the coin lands exactly on the
    // target, which prevents overshoot and a division by zero.
    if (distance > step) next = {here.x + dx / distance * step, here.y + dy / distance * step, 0};
    self.SetLocalPosition(next);

    engine::Vec3 now = self.LocalPosition();
    float ex = now.x - there.x, ey = now.y - there.y, ez = now.z - there.z;
    if (ex * ex + ey * ey + ez * ez < 1e-10f) {
        arrived_ = true;
        SoundManager::Instance().PlayCoin();
        CoinObjectManager::Instance().CountArrival();
        self.Destroy();
    }
}
