/*
 * Takes purchases through a scripted billing service step by step: payment, a pending record on
 * disk, the consume request, and the grant of coins and history once the store confirms. The tests
 * stop, refuse or repeat the sequence at these points, or restart the game between them. They then
 * check that a pack is granted once or not at all. Billing and analytics outlive a restart, so
 * some cases clear their lists or count from an earlier size.
 */
#include <gtest/gtest.h>

#include "monetisation/BaseStore.h"
#include "monetisation/StoreFixture.h"

namespace monetisation_test {
namespace {

using Message = MessageManager::Message;

struct StoreTest : StoreFixture {};

TEST_F(StoreTest, APackIsGrantedOnlyAfterItsConsumptionAndThenExactlyOnce) {
    ASSERT_EQ(Coins(), 200);
    // Packs are numbered from 0 and product names from 1, so button 2 asks for CoinPack_3.
    Press(2);
    ASSERT_EQ(billing.purchases, std::vector<std::string>{"CoinPack_3"});
    EXPECT_TRUE(Loading());

    billing.PayLastPurchase();
    EXPECT_TRUE(billing.consumes.empty()) << "the consume waits for the pending record to be on disk";
    t.Frames(1);
    EXPECT_EQ(billing.consumes, std::vector<std::string>{"CoinPack_3"});
    EXPECT_EQ(Coins(), 200) << "paid but not consumed: no coins yet";
    EXPECT_EQ(PurchaseHistory::GetPurchaseHistory(), "");
    ASSERT_EQ(PendingPurchases::All().size(), 1u) << "the payment is remembered before the consume is asked for";

    billing.ConsumeLast();
    t.Frames(1);
    // The pack holds 600 coins, as the dialog text below confirms, so the balance goes from 200 to
    // 800.
    EXPECT_EQ(Coins(), 200 + Item(2).coinCount);
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(Open(Message::SuccessfulPurchase));
    EXPECT_EQ(MessageManager::Instance().PurchaseCoinTxt->GetText(), "+ ۶۰۰");
    EXPECT_EQ(PurchaseHistory::GetPurchaseHistory(), "2");
    EXPECT_TRUE(PendingPurchases::All().empty());
    EXPECT_EQ(BusinessEvents(), std::vector<std::string>{"business USD 39000 GoldPacks CoinPack_3 1, 1, 1"});

    // The same consumption reported again grants nothing more.
    billing.DeliverConsumed("CoinPack_3");
    EXPECT_EQ(Coins(), 200 + Item(2).coinCount);

    Press(0);
    billing.PayLastPurchase();
    t.Frames(1);
    billing.ConsumeLast();
    // Read without another frame: the coins and the history are already written when ConsumeLast
    // returns. The history lists pack numbers in the order of their grants, separated by commas.
    EXPECT_EQ(PurchaseHistory::GetPurchaseHistory(), "2,0");
    EXPECT_EQ(Coins(), 200 + Item(2).coinCount + Item(0).coinCount);
}

TEST_F(StoreTest, AFailedPurchaseOrConsumptionGrantsNothingAndSaysSo) {
    struct Case {
        const char* name;
        bool paid;
    };
    for (const Case& c : {Case{"payment refused", false}, Case{"consumption refused", true}}) {
        SCOPED_TRACE(c.name);
        // A restart gives each case fresh dialogs, so a failure message from the first case cannot
        // satisfy the second.
        Restart();
        int before = Coins();
        Press(1);
        if (c.paid) {
            billing.PayLastPurchase();
            // The consume is requested during this frame; without it there would be no request to
            // refuse.
            t.Frames(1);
            billing.FailLastConsume();
        } else {
            billing.FailLastPurchase();
        }
        t.Frames(1);
        EXPECT_EQ(Coins(), before);
        EXPECT_FALSE(Loading());
        EXPECT_TRUE(Open(Message::UnsuccessfulPurchase));
        EXPECT_FALSE(Open(Message::SuccessfulPurchase));
        EXPECT_EQ(PurchaseHistory::GetPurchaseHistory(), "");
        EXPECT_TRUE(BusinessEvents().empty());
    }
}

TEST_F(StoreTest, WithoutANetworkTheStoreIsNotAsked) {
    network.SetReachable(false);
    // The network test comes before the request and before the overlay, so there is no overlay to
    // lift afterwards.
    Press(4);
    EXPECT_TRUE(billing.purchases.empty());
    EXPECT_TRUE(Open(Message::Internet));
    EXPECT_FALSE(Loading());
}

TEST_F(StoreTest, AConsumptionOfAnUnknownProductGrantsNothingAndLiftsTheOverlay) {
    // Starts a real purchase first so that the overlay is up; otherwise its absence below would
    // prove nothing.
    Press(5);
    billing.DeliverConsumed("CoinPack_7");
    EXPECT_EQ(Coins(), 200);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(PurchaseHistory::GetPurchaseHistory(), "");
}

TEST_F(StoreTest, APurchaseKilledBetweenPayAndGrantIsGrantedOnceAtTheNextStart) {
    struct Case {
        const char* name;
        bool storeConsumed; // the store consumed the pack, but the game died before it heard
    };
    for (const Case& c : {Case{"killed before the consume", false}, Case{"killed before the answer", true}}) {
        SCOPED_TRACE(c.name);
        // The case before this one granted a pack, so the balance is put back to 200. The history
        // is left to grow, and the expected text is therefore worked out from its present state
        // with pack 3 added.
        SafePlayerPrefs::SetString(CoinManager::CoinKey, "200");
        Restart();
        const std::string history = PurchaseHistory::After(3);
        billing.consumes.clear();
        Press(3);
        billing.PayLastPurchase();
        // Without the frame the game dies after the payment but before it asks for the consume.
        // With it the request has gone out, and the answer is then lost.
        if (c.storeConsumed) {
            t.Frames(1);
            billing.LoseLastConsumeAnswer();
        }
        Restart(); // the game dies: only what is on disk and in the store remains
        t.Frames(1);
        EXPECT_EQ(billing.consumes.back(), "CoinPack_4") << "the pending purchase is consumed again at start";
        EXPECT_EQ(Coins(), 200);
        billing.ConsumeLast();
        t.Frames(1);
        EXPECT_EQ(Coins(), 200 + Item(3).coinCount);
        EXPECT_EQ(PurchaseHistory::GetPurchaseHistory(), history);
        EXPECT_TRUE(Open(Message::SuccessfulPurchase));

        // Counts requests instead of expecting none, because the list still holds those made
        // earlier in this case.
        std::size_t asked = billing.consumes.size();
        Restart();
        t.Frames(2);
        EXPECT_EQ(billing.consumes.size(), asked) << "nothing is left to finish";
        EXPECT_EQ(Coins(), 200 + Item(3).coinCount);
    }
}

// A grant cut short after it began is completed to the balance and history it was heading for.
TEST_F(StoreTest, AGrantCutShortIsCompletedNotRepeated) {
    struct Case {
        const char* name;
        bool coinsWritten;
        bool historyWritten;
    };
    // The cases follow the order of the writes, coins before history, and stop after none, one or
    // both of them.
    for (const Case& c : {Case{"nothing written", false, false}, Case{"coins written", true, false},
                          Case{"coins and history written", true, true}}) {
        SCOPED_TRACE(c.name);
        SafePlayerPrefs::SetString(CoinManager::CoinKey, c.coinsWritten ? "800" : "200");
        SafePlayerPrefs::SetString(PurchaseHistory::Key, c.historyWritten ? "1,2" : "1");
        // The record holds the final balance and history, not amounts to add, so finishing it
        // twice does no harm: writing 800 over 800 changes nothing, whereas adding 600 again would
        // give 1400. The true marks the purchase as already consumed.
        PendingPurchases::Put({"order-9", "CoinPack_3", true, 800, "1,2"});
        // The recorder keeps events across restarts, so those of the previous case would be
        // counted again.
        analytics.events.clear();
        Restart();
        t.Frames(1);
        EXPECT_EQ(Coins(), 800);
        EXPECT_EQ(PurchaseHistory::GetPurchaseHistory(), "1,2");
        EXPECT_TRUE(PendingPurchases::All().empty());
        // A history that already has its final text means that the business event is not sent
        // again; in the other two cases it is sent while the grant is completed.
        EXPECT_EQ(BusinessEvents().size(), c.historyWritten ? 0u : 1u);
        EXPECT_EQ(billing.consumes.size(), 0u) << "a consumed purchase is not consumed again";
    }
}

TEST_F(StoreTest, PacksShowTheirCoinsAndGroupedPricesInPersianDigits) {
    EXPECT_EQ(Item(0).coinCountText->GetText(), "+۱۰۰");
    EXPECT_EQ(Item(5).priceText->GetText(), "۲۹۹,۰۰۰");
    struct Case {
        int value;
        const char* text;
    };
    // The grouping itself works in Latin digits; Persian digits appear in the labels checked
    // above.
    for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"}})
        EXPECT_EQ(StoreItem::GroupThousands(c.value), c.text);
    // A product number maps to the pack number one below it, so CoinPack_1 is pack 0. CoinPack_0
    // gives -1, which is no valid index.
    EXPECT_EQ(BaseStore::PackOf("CoinPack_1"), 0);
    EXPECT_EQ(BaseStore::PackOf("CoinPack_6"), 5);
    EXPECT_EQ(BaseStore::PackOf("CoinPack_0"), -1);
    EXPECT_TRUE(billing.initialised);
    EXPECT_EQ(billing.publicKey.size(), 216u);
}

} // namespace
} // namespace monetisation_test
