#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/CoinManager.h"
#include "engine/Text.h"
#include "monetisation/PendingPurchases.h"
#include "monetisation/PurchaseHistory.h"
#include "monetisation/StoreItem.h"
#include "monetisation/StoreManager.h"
#include "platform/FakeBilling.h"
#include "platform/RecordingAnalytics.h"
#include "shell/MessageManager.h"
#include "storage/SafePlayerPrefs.h"
#include "support/GameSceneFixture.h"

namespace monetisation_test {

// The whole "Game" scene with a scripted billing service and recorded analytics, both outliving a restart
// as a store and an analytics service outlive a run of the game.
struct StoreFixture : testing_support::GameSceneFixture {
    platform::FakeBilling billing;
    platform::RecordingAnalytics analytics;

    void SetUp() override {
        t.engine.GetServices().Provide<platform::BillingService>(&billing);
        t.engine.GetServices().Provide<platform::AnalyticsService>(&analytics);
        GameSceneFixture::SetUp();
    }

    int Coins() { return CoinManager::Instance().GetCoinAmount(); }
    bool Open(MessageManager::Message m) { return MessageManager::Instance().IsShown(m); }
    bool Loading() {
        auto* panel = MessageManager::Instance().LoadigPanel;
        return panel && panel->ActiveSelf();
    }
    StoreItem& Item(int number) { return *StoreManager::Instance().storeItems.at(static_cast<std::size_t>(number)); }
    // The player presses pack number's button in the open store.
    void Press(int number) {
        Item(number).Purchase();
        t.Frames(1);
    }
    std::vector<std::string> BusinessEvents() {
        std::vector<std::string> out;
        for (const auto& e : analytics.events)
            if (e.rfind("business", 0) == 0) out.push_back(e);
        return out;
    }
};

} // namespace monetisation_test
