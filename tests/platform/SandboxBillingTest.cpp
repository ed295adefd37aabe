/*
 * Tests a billing service that plays the store on the local machine and keeps its orders in a file
 * in the data directory. A purchase may ask for confirmation, then records an order; a consumption
 * marks that order as consumed. Both report to the listener in a later frame, not within the call.
 * Two settings choose the billing mode and the failure to imitate, and they can be changed between
 * calls. Because the orders live in the file, two SandboxBilling objects on the same engine see
 * the same ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/SandboxBilling.h"
#include "support/TestEngine.h"

namespace {

using platform::BillingService;
using platform::SandboxBilling;

// The sandbox on a fresh data dir, with a confirmation that answers as the test says and a listener that
// writes down every event.
struct SandboxBillingTest : ::testing::Test {
    testing_support::TestEngine t;
    SandboxBilling billing{t.engine};
    std::vector<std::string> events;
    std::vector<std::string> asked;
    bool confirm = true;

    void SetUp() override {
        t.engine.GetLog().SetSink(nullptr);
        // Platform callbacks run in the frames of a loaded scene.
        t.engine.RegisterScene("Empty", [](engine::Scene&) {});
        t.engine.LoadScene("Empty");
        Listen(billing);
        billing.Initialise("key");
    }
    // The callbacks capture the fixture, so every object passed here writes into the same events
    // list and must not outlive the test.
    void Listen(SandboxBilling& b) {
        BillingService::Listener l;
        l.purchaseSucceeded = [this](const BillingService::PurchaseRecord& p) {
            events.push_back("paid " + p.productId + " " + p.orderId);
        };
        l.purchaseFailed = [this](const std::string& e) { events.push_back("purchase failed: " + e); };
        l.consumeSucceeded = [this](const BillingService::PurchaseRecord& p) {
            events.push_back("consumed " + p.productId + " " + p.orderId);
        };
        l.consumeFailed = [this](const std::string& e) { events.push_back("consume failed: " + e); };
        b.SetListener(l);
        b.SetConfirmation([this](const std::string& product, std::function<void(bool)> answer) {
            asked.push_back(product);
            // The player's answer is given inside the Purchase call, so the event still waiting
            // for a frame is the service's own doing.
            answer(confirm);
        });
    }
    // Events arrive in the frame loop, never within the call.
    std::vector<std::string> Answers() {
        t.Frames(1);
        // Hands over the events and leaves the list empty, so each check sees only what came since
        // the previous one.
        return std::exchange(events, {});
    }
};

TEST_F(SandboxBillingTest, APaidOrderIsKeptOnDiskUntilConsumedAndConsumingAgainRepeatsTheAnswer) {
    billing.Purchase("CoinPack_2");
    EXPECT_TRUE(events.empty()) << "no event within the call";
    EXPECT_EQ(asked, std::vector<std::string>{"CoinPack_2"});
    EXPECT_EQ(Answers(), std::vector<std::string>{"paid CoinPack_2 sandbox-1"});

    // Another run of the game sees the order the first one paid for.
    SandboxBilling next{t.engine};
    Listen(next);
    ASSERT_EQ(next.Orders().size(), 1u);
    EXPECT_FALSE(next.Orders()[0].consumed);
    next.Consume("CoinPack_2");
    EXPECT_EQ(Answers(), std::vector<std::string>{"consumed CoinPack_2 sandbox-1"});
    // The first object sees the consumption that the second one made.
    EXPECT_TRUE(billing.Orders()[0].consumed);
    // A game that died before it heard the answer asks again and hears the same.
    next.Consume("CoinPack_2");
    // The order id is still sandbox-1: the old answer is repeated and no new order is made.
    EXPECT_EQ(Answers(), std::vector<std::string>{"consumed CoinPack_2 sandbox-1"});
    // This product was never bought, which is a different case from one already consumed.
    next.Consume("CoinPack_5");
    EXPECT_EQ(Answers(), std::vector<std::string>{"consume failed: CoinPack_5 is not owned"});
}

TEST_F(SandboxBillingTest, EveryFailureOfARealStoreCanBeAskedFor) {
    struct Case {
        const char* name;
        const char* billingMode;
        const char* fault;
        bool confirm;
        bool confirmationShown;
        const char* purchaseAnswer;
    };
    // The columns after the name are the two settings, the player's answer, whether the player is
    // asked at all, and the expected event. A declined payment comes after the question; a cancel
    // by the store or an unusable mode comes before it.
    const Case cases[] = {
        {"switched off", "none", "none", true, false, "purchase failed: billing is switched off (Billing=none)"},
        {"cancelled by the store", "sandbox", "cancel", true, false, "purchase failed: the player cancelled"},
        {"cancelled on the sheet", "sandbox", "none", false, true, "purchase failed: the player cancelled"},
        {"payment declined", "sandbox", "payment", true, true, "purchase failed: the payment was declined"},
        {"unknown billing", "phone", "none", true, false,
         "purchase failed: Billing is \"phone\"; this build knows only sandbox and none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.engine.GetSettings().Set("Billing", c.billingMode);
        // Both settings are written for each case, so nothing carries over from the case before.
        t.engine.GetSettings().Set("BillingSandboxFault", c.fault);
        confirm = c.confirm;
        asked.clear();
        billing.Purchase("CoinPack_1");
        EXPECT_EQ(Answers(), std::vector<std::string>{c.purchaseAnswer});
        EXPECT_EQ(asked.size(), c.confirmationShown ? 1u : 0u);
        // An order left behind would make the next case fail as already owned, since all of them
        // buy the same product.
        EXPECT_TRUE(billing.Orders().empty()) << "nothing was paid";
    }
}

TEST_F(SandboxBillingTest, ARefusedConsumptionLeavesTheOrderOwnedAndItCannotBeBoughtTwice) {
    billing.Purchase("CoinPack_4");
    // Drops the "paid" event, so that the next check sees only the consumption.
    Answers();
    t.engine.GetSettings().Set("BillingSandboxFault", "consume");
    billing.Consume("CoinPack_4");
    EXPECT_EQ(Answers(), std::vector<std::string>{"consume failed: consumption refused (BillingSandboxFault=consume)"});
    ASSERT_EQ(billing.Orders().size(), 1u);
    EXPECT_FALSE(billing.Orders()[0].consumed);
    // The fault is cleared first, so the refusal below can come only from the order that is still
    // owned.
    t.engine.GetSettings().Set("BillingSandboxFault", "none");
    billing.Purchase("CoinPack_4");
    EXPECT_EQ(Answers(), std::vector<std::string>{"purchase failed: CoinPack_4 is already owned and not consumed"});
    billing.Consume("CoinPack_4");
    // The order consumed is the first one, sandbox-1; the refused second purchase added none.
    EXPECT_EQ(Answers(), std::vector<std::string>{"consumed CoinPack_4 sandbox-1"});
}

TEST_F(SandboxBillingTest, ADamagedOrderFileIsKeptAsideNotOverwritten) {
    const auto file = t.dir.Path() / SandboxBilling::FileName;
    // The file is damaged after Initialise has run, so the damage is met when Orders reads the
    // file.
    std::ofstream(file) << "{\"orders\": [broken";
    EXPECT_TRUE(billing.Orders().empty());
    EXPECT_TRUE(std::filesystem::exists(t.dir.Path() / "billing-sandbox.json.corrupt-1"));
    billing.Purchase("CoinPack_1");
    // The list starts afresh after the damaged file is set aside, so numbering begins at 1.
    EXPECT_EQ(Answers(), std::vector<std::string>{"paid CoinPack_1 sandbox-1"});
}

} // namespace
