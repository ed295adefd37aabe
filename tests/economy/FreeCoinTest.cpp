/*
 * Claims the free coin gifts and checks the payment, the action behind each gift and that a claim
 * is final. A claim goes through three stages: its key is stored and its action started at once,
 * the coins follow after a delay, and the item leaves the list. Opened addresses are recorded and
 * invitations counted, so nothing leaves the test. The stored key is what keeps a gift claimed
 * after a restart.
 */
#include "economy/EconomyFixture.h"

#include "economy/FreeCoinManager.h"
#include "platform/RecordingUrlOpener.h"

namespace economy_test {
namespace {

struct FreeCoinTest : EconomyFixture {
    platform::RecordingUrlOpener opener;
    int invitations = 0;

    void SetUp() override {
        // Provided before the base setup builds the scene, so that the scene works with the
        // recorder from its start.
        t.engine.GetServices().Provide<platform::UrlOpener>(&opener);
        EconomyFixture::SetUp();
        CountInvitations();
    }
    // The invitation share is the sharing part's; here it is only counted.
    void CountInvitations() {
        // Set on the current manager only, so this has to be called again after Restart has built
        // a new scene.
        FreeCoinManager::Instance().FriendsAction = [this] { ++invitations; };
    }
    FreeCoinManager& Gifts() { return FreeCoinManager::Instance(); }
    bool ItemShown(int i) { return Gifts().CoinObjects[static_cast<std::size_t>(i)]->ActiveSelf(); }
};

TEST_F(FreeCoinTest, EachGiftPaysThirtyOnceOpensItsActionAndLeavesTheListAcrossRestarts) {
    for (int gift = 0; gift < FreeCoinManager::GiftCount; ++gift) {
        SCOPED_TRACE("gift " + std::to_string(gift));
        SetCoins(100);
        // The opener and the counter live on through the loop and its restarts, so each gift is
        // judged by the difference from these values.
        std::size_t opened = opener.Opened().size();
        int invited = invitations;
        ASSERT_TRUE(ItemShown(gift));
        Gifts().FreeCoin(gift);
        // Claimed at once, paid half a second later.
        EXPECT_TRUE(SafePlayerPrefs::HasKey("FreeCoin" + std::to_string(gift)));
        EXPECT_EQ(StoredCoins(), "100");
        // Gift 0 invites friends and opens no address; the others open exactly one each.
        EXPECT_EQ(opener.Opened().size() - opened, gift == 0 ? 0u : 1u);
        EXPECT_EQ(invitations - invited, gift == 0 ? 1 : 0);
        if (gift == 1) EXPECT_NE(opener.Opened().back().find("instagram"), std::string::npos);
        if (gift == 2) EXPECT_NE(opener.Opened().back().find("telegram"), std::string::npos);
        // A second tap during the wait pays nothing more.
        Gifts().FreeCoin(gift);
        // Just past the half second, so both taps would have paid by now: 130 means one payment,
        // 160 would mean two.
        t.Seconds(0.6);
        EXPECT_EQ(StoredCoins(), "130");
        EXPECT_FALSE(ItemShown(gift));
        EXPECT_TRUE(Has(Sounds(), "RewardCoin"));

        Restart();
        CountInvitations();
        EXPECT_FALSE(ItemShown(gift));
        for (int later = gift + 1; later < FreeCoinManager::GiftCount; ++later) EXPECT_TRUE(ItemShown(later));
        // The item is hidden, so the call goes straight to the manager to show that the claim
        // itself is refused, not merely out of reach.
        Gifts().FreeCoin(gift);
        t.Seconds(0.6);
        EXPECT_EQ(StoredCoins(), "130") << "a claimed gift paid again after a restart";
    }
}

TEST_F(FreeCoinTest, WithoutANetworkOnlyTheNoConnectionMessageComes) {
    SetCoins(100);
    // Cut off before the claim, because the connection is checked before anything is stored.
    network.SetReachable(false);
    Gifts().FreeCoin(1);
    t.Seconds(0.6);
    EXPECT_TRUE(Open(MessageManager::Message::Internet));
    // No key is written, so the gift can still be claimed once the network is back.
    EXPECT_FALSE(SafePlayerPrefs::HasKey("FreeCoin1"));
    EXPECT_TRUE(opener.Opened().empty());
    EXPECT_EQ(StoredCoins(), "100");
    EXPECT_TRUE(ItemShown(1));
}

TEST_F(FreeCoinTest, TheListButtonsAreBoundToTheirGift) {
    for (int gift = 0; gift < FreeCoinManager::GiftCount; ++gift) {
        auto* button =
            Gifts().CoinObjects[static_cast<std::size_t>(gift)]->FindChild("ClaimBtn")->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        // The label carries the argument, so a button wired to its neighbour's gift would be
        // noticed here.
        EXPECT_EQ(button->label, "FreeCoinManager.FreeCoin(" + std::to_string(gift) + ")");
    }
}

} // namespace
} // namespace economy_test
