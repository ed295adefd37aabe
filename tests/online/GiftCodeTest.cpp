/*
 * Redeems gift codes through the dialog against a scripted web service. Pressing the button sends
 * the typed code, and the answer decides which panel shows, whether the redeem button returns and
 * whether coins are added. A plain number grants that many coins and an exact null is a refusal
 * that can be retried. Other answers count as failures until the dialog is opened again.
 */
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "online/OnlineFixture.h"

namespace online_test {
namespace {

using Message = MessageManager::Message;

struct GiftCodeTest : OnlineFixture {
    GiftCodeManager& Gifts() { return GiftCodeManager::Instance(); }
    std::string Panel() { return Gifts().ActivePanelName(); }
    bool RedeemShown() { return Gifts().receiveButtonObjet->ActiveSelf(); }
    bool CloseWorks() { return Gifts().closeBtn->interactable; }

    void SetUp() override {
        OnlineFixture::SetUp();
        MessageManager::Instance().GiftCodeMessage(true);
        t.Frames(1);
    }
    // Runs no frame itself, so a test can look at the request, or answer it, before the game moves
    // on.
    void Redeem(const std::string& code) {
        Gifts().inputCode->SetText(code);
        Gifts().ReceiveBtn();
    }
};

TEST_F(GiftCodeTest, WithoutANetworkTheInternetDialogOpensWhateverTheFieldHolds) {
    network.SetReachable(false);
    // The empty code is included to fix the order of the checks: the network is tested before the
    // field is looked at.
    for (const char* code : {"", "GIFT50"}) {
        Redeem(code);
        t.Frames(2);
        EXPECT_TRUE(DialogShown(Message::Internet)) << code;
        EXPECT_EQ(Sent(), 0u) << code;
    }
}

TEST_F(GiftCodeTest, AnEmptyCodeSendsNothing) {
    Redeem("");
    t.Frames(2);
    EXPECT_EQ(Sent(), 0u);
    EXPECT_EQ(Panel(), "Button");
}

TEST_F(GiftCodeTest, AGrantFliesThoseCoinsOnceAndShowsTheAnswerAsSent) {
    // The code mixes Persian letters, a space, & and #, which would break a form field if sent
    // raw. Reading the fields back has to give the same text.
    Redeem("عید 1405 & #1");
    ASSERT_EQ(Sent(), 1u);
    EXPECT_EQ(Last().Url(), Url("GiftCode.php"));
    const std::vector<std::pair<std::string, std::string>> expected{
        {"code", "عید 1405 & #1"}, {"id", SafePlayerPrefs::GetString("UserId")}, {"version", "1.0.0"}};
    EXPECT_EQ(Fields(Last()), expected);
    t.Frames(1);
    EXPECT_EQ(Panel(), "Loading");
    // Closing is blocked while the answer is awaited and allowed again once it has arrived.
    EXPECT_FALSE(CloseWorks());
    EXPECT_FALSE(RedeemShown());
    web.AnswerNext("50");
    t.Frames(1);
    EXPECT_EQ(Panel(), "Receive");
    EXPECT_TRUE(CloseWorks());
    EXPECT_FALSE(RedeemShown());
    // The 50 coins are added to the starting 200 by the frame that handles the answer.
    EXPECT_EQ(Coins(), 250);
    EXPECT_EQ(Gifts().coinTxt->GetText(), "50");
    // Sixty more frames give the coin flight time to run; the balance must not rise again while it
    // does.
    t.Frames(60);
    EXPECT_EQ(Coins(), 250);
    int gifts = 0;
    // Counts requests to the gift address alone, since the list may also hold requests made for
    // other reasons.
    for (const auto& r : web.Sent()) gifts += r->Url() == Url("GiftCode.php");
    EXPECT_EQ(gifts, 1);
}

TEST_F(GiftCodeTest, ARefusedCodeBringsTheRedeemButtonBackAndKeepsTheTypedCode) {
    Redeem("OLD");
    web.AnswerNext("null");
    t.Frames(1);
    EXPECT_EQ(Panel(), "Null");
    EXPECT_TRUE(RedeemShown());
    EXPECT_TRUE(CloseWorks());
    EXPECT_EQ(Gifts().inputCode->GetText(), "OLD");
    EXPECT_EQ(Coins(), 200);
}

TEST_F(GiftCodeTest, FailuresAndAnswersThatAreNoNumberGrantNothingAndNeedTheDialogReopened) {
    struct Case {
        const char* name;
        bool ok;
        const char* text;
    };
    // The refusal is matched exactly, so null followed by a line break is a failure. A negative
    // number is turned down too, and takes no coins away.
    const Case cases[] = {{"failed request", false, ""},
                          {"not a number", true, "fifty"},
                          {"negative", true, "-5"},
                          {"refusal with a line break", true, "null\n"},
                          {"empty", true, ""}};
    for (const Case& c : cases) {
        // Opening the dialog again resets it after the failure of the previous case; the redeem
        // button would otherwise still be hidden.
        MessageManager::Instance().GiftCodeMessage(true);
        t.Frames(1);
        ASSERT_EQ(Panel(), "Button") << c.name;
        Redeem("CODE");
        if (c.ok) {
            web.AnswerNext(c.text);
        } else {
            web.FailNext();
        }
        t.Frames(1);
        EXPECT_EQ(Panel(), "Failed") << c.name;
        EXPECT_FALSE(RedeemShown()) << c.name;
        EXPECT_TRUE(CloseWorks()) << c.name;
        EXPECT_EQ(Coins(), 200) << c.name;
    }
}

TEST_F(GiftCodeTest, OpeningTheDialogClearsTheFieldAndTheCoinText) {
    // A granted code leaves text in both the field and the coin label, so there is something for
    // the reopening to clear.
    Redeem("ABC");
    web.AnswerNext("20");
    t.Frames(1);
    MessageManager::Instance().GiftCodeMessage(false);
    // Gives the dialog half a second to close before it is opened again.
    t.Seconds(0.5);
    MessageManager::Instance().GiftCodeMessage(true);
    t.Frames(2);
    EXPECT_EQ(Gifts().inputCode->GetText(), "");
    EXPECT_EQ(Gifts().coinTxt->GetText(), "");
    EXPECT_EQ(Panel(), "Button");
    EXPECT_TRUE(CloseWorks());
}

} // namespace
} // namespace online_test
