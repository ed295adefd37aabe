/*
 * Passes game events on to the analytics service, adding the current level's info from
 * LevelManager to the progression events. Awake looks the service up once and keeps the pointer;
 * when none is registered it stays null and each report does nothing, so callers need no check of
 * their own.
 */
#include "monetisation/AnalyticsManager.h"

#include "engine/Engine.h"
#include "engine/Instance.h"
#include "platform/AnalyticsService.h"
#include "puzzle/LevelManager.h"

using Status = platform::AnalyticsService::Status;

AnalyticsManager& AnalyticsManager::Instance() { return engine::InstanceOf<AnalyticsManager>(); }

void AnalyticsManager::Awake() {
    GetScene().RegisterInstance(this);
    service_ = GetEngine().GetServices().Find<platform::AnalyticsService>();
    if (service_) service_->Initialise();
}

void AnalyticsManager::Update() {
    if (service_) service_->Update();
}

void AnalyticsManager::LevelStart() {
    if (service_) service_->ProgressionEvent(Status::Start, LevelManager::Instance().GetLvelNowInfo());
}

void AnalyticsManager::LevelComplete() {
    if (service_) service_->ProgressionEvent(Status::Complete, LevelManager::Instance().GetLvelNowInfo());
}

// Sent with the Fail status, so a hint paid for counts as a failure of that level in the
// progression data.
void AnalyticsManager::LevelQuide() {
    if (service_) service_->ProgressionEvent(Status::Fail, LevelManager::Instance().GetLvelNowInfo());
}

void AnalyticsManager::NewBusinessEvent(int amount, const std::string& itemType, const std::string& itemId,
                                        const std::string& cartType) {
    if (service_) service_->BusinessEvent("USD", amount, itemType, itemId, cartType);
}
