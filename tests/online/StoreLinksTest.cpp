/*
 * Checks the ways out of the game: the version check with its update button, the rating and social
 * pages, and the banner for another game. Requests are counted in web, and opened addresses gather
 * in opener, which is not emptied within a test, so later checks count on from earlier ones. The
 * version check and the banner wait about a second, so time is moved on with t.Seconds before
 * looking. The store is read from the StoreType setting at the press, which lets a test change it
 * midway.
 */
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "online/MarzelBannerManager.h"
#include "online/NewVersionManager.h"
#include "online/OnlineFixture.h"
#include "online/RateUs.h"
#include "online/SocialNetworks.h"
#include "online/StoreLinks.h"
#include "shell/UiManager.h"

namespace online_test {
namespace {

struct VersionTest : OnlineFixture {
    bool UpdateShown() { return At("Game/Canvas/HomePanel/NewVersionBtn").ActiveSelf(); }
    // Counts by address, so other requests of the scene do not disturb the number.
    int VersionRequests() {
        int n = 0;
        for (const auto& r : web.Sent()) n += r->Url() == Url("GetGameVersion.php");
        return n;
    }
};

TEST_F(VersionTest, OneCheckARunASecondAfterStartHoweverOftenTheHomePanelReturns) {
    // 0.9 and then 1.1 seconds in all enclose the one-second delay from both sides.
    t.Seconds(0.9);
    EXPECT_EQ(VersionRequests(), 0);
    t.Seconds(0.2);
    ASSERT_EQ(VersionRequests(), 1);
    EXPECT_EQ(Last().GetMethod(), platform::WebRequest::Method::Get);
    for (int i = 0; i < 3; ++i) UiManager::Instance().GoToHomePanel();
    EXPECT_EQ(VersionRequests(), 1) << "a check in flight is not repeated";
    web.AnswerNext("1.0.0");
    t.Frames(1);
    EXPECT_FALSE(UpdateShown());
    // Once answered, the check is done for this run, so coming home again asks nothing.
    for (int i = 0; i < 3; ++i) UiManager::Instance().GoToHomePanel();
    t.Frames(2);
    EXPECT_EQ(VersionRequests(), 1);
}

TEST_F(VersionTest, AnyDifferenceShowsTheUpdateButtonAndAFailureIsNotRetried) {
    struct Case {
        const char* name;
        bool ok;
        const char* answer;
        bool shown;
    };
    // The answer is compared as plain text with the game's own version 1.0.0. Nothing is trimmed
    // or ordered, so a line break or an older number counts as different too.
    const Case cases[] = {{"equal", true, "1.0.0", false},
                          {"trailing line break", true, "1.0.0\n", true},
                          {"older", true, "0.9.0", true},
                          {"case differs", true, "1.0.0-RC", true},
                          {"failed request", false, "", false}};
    for (const Case& c : cases) {
        // A run checks only once, so each case needs a fresh start to get its own request.
        Restart();
        t.Seconds(1.1);
        if (c.ok) {
            web.AnswerNext(c.answer);
        } else {
            web.FailNext();
        }
        t.Frames(1);
        EXPECT_EQ(UpdateShown(), c.shown) << c.name;
        // A failure marks the check as done just like an answer, and that is why the return home
        // below sends nothing.
        EXPECT_TRUE(NewVersionManager::Instance().newVersionChecked) << c.name;
        std::size_t before = Sent();
        UiManager::Instance().GoToHomePanel();
        EXPECT_EQ(Sent(), before) << c.name;
    }
}

TEST_F(VersionTest, WithoutANetworkNothingIsAskedAndTheLaterReturnHomeAsksOnce) {
    network.SetReachable(false);
    t.Seconds(1.5);
    EXPECT_EQ(VersionRequests(), 0);
    network.SetReachable(true);
    // The check skipped for lack of a network was not marked as done, so it is made up for here,
    // at once and without the second's delay.
    UiManager::Instance().GoToHomePanel();
    EXPECT_EQ(VersionRequests(), 1);
}

TEST_F(VersionTest, TheUpdateButtonOpensTheGamesPageInTheBuildsStore) {
    NewVersionManager::Instance().NewVersionBtn();
    t.engine.GetSettings().Set("StoreType", "Bazaar");
    NewVersionManager::Instance().NewVersionBtn();
    // A store the game does not know opens nothing: three presses, two addresses.
    t.engine.GetSettings().Set("StoreType", "Other");
    NewVersionManager::Instance().NewVersionBtn();
    EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://myket.ir/app/com.Tarvand.Pendori",
                                                         "https://cafebazaar.ir/app/com.Tarvand.Pendori"}));
}

// Needs no scene, since the intents are built from the store and the package name alone. Each
// names the store's own package, so that Android hands it to that app and to no other.
TEST(StoreLinks, RatingIntentsOfEachStore) {
    auto myket = StoreLinks::RatingIntent(StoreType::Myket, "com.Tarvand.Pendori");
    EXPECT_EQ(myket.action, "ACTION_VIEW");
    EXPECT_EQ(myket.data, "myket://comment?id=com.Tarvand.Pendori");
    EXPECT_EQ(myket.package, "ir.mservices.market");
    auto bazaar = StoreLinks::RatingIntent(StoreType::Bazaar, "com.Tarvand.Pendori");
    EXPECT_EQ(bazaar.action, "ACTION_EDIT");
    EXPECT_EQ(bazaar.data, "bazaar://details?id=com.Tarvand.Pendori");
    EXPECT_EQ(bazaar.package, "com.farsitel.bazaar");
    EXPECT_EQ(StoreTypes::Parse("Myket"), StoreType::Myket);
    EXPECT_EQ(StoreTypes::Parse("Bazaar"), StoreType::Bazaar);
    // The names are case-sensitive, and an unknown one gives no value rather than a default store.
    EXPECT_EQ(StoreTypes::Parse("myket"), std::nullopt);
}

using LinksTest = OnlineFixture;

TEST_F(LinksTest, RatingAndSocialPagesOpenTheirAddresses) {
    UiManager::Instance().rateUs();
    t.engine.GetSettings().Set("StoreType", "Bazaar");
    UiManager::Instance().RateUsBtn();
    // Stops only the rating page; the social and help pages below do not depend on the store, so
    // six calls give five addresses.
    t.engine.GetSettings().Set("StoreType", "Unknown");
    UiManager::Instance().rateUs();
    SocialNetworks::Instagram(t.engine);
    SocialNetworks::Telegram(t.engine);
    UiManager::Instance().GuideStoreMore();
    EXPECT_EQ(opener.Opened(),
              (std::vector<std::string>{
                  "https://myket.ir/app/com.Tarvand.Pendori", "https://cafebazaar.ir/app/com.Tarvand.Pendori",
                  "https://pendori.example/social/instagram", "https://pendori.example/social/telegram",
                  "https://pendori.example/help/store-payments"}));
    for (const char* line : {"Social0", "Social1"}) {
        At(std::string("Game/Canvas/Messages/YouWin/Card/SocialButtons/") + line)
            .GetComponent<engine::Button>()
            ->Press();
    }
    // Five addresses from above and one for each button, which puts the new ones at 5 and 6.
    EXPECT_EQ(opener.Opened().size(), 7u);
    EXPECT_EQ(opener.Opened()[5], "https://pendori.example/social/instagram");
    EXPECT_EQ(opener.Opened()[6], "https://pendori.example/social/telegram");
    // No handler for the address: nothing is shown and nothing fails.
    opener.SetHandled(false);
    UiManager::Instance().rateUs();
}

struct BannerTest : OnlineFixture {
    MarzelBannerManager& Banner() { return MarzelBannerManager::Instance(); }
    bool Shown() { return At("Game/Canvas/Messages/MarzelBanner").ActiveSelf(); }
    // Asks for the banner until it comes, each time waiting out the second it takes; the number of asks.
    int AskUntilShown(int limit) {
        for (int i = 1; i <= limit; ++i) {
            Banner().ShowBanner();
            t.Seconds(1.05);
            if (Shown()) return i;
        }
        // Asks are counted from 1, so 0 can only mean that the banner did not come.
        return 0;
    }
};

TEST_F(BannerTest, NeverForAPlayerWithFiveCompletedLevels) {
    // Completed levels are one less than each frontier: 3 + 1 + 1 = 5, the most that still keeps
    // the banner away. At one chance in three, 60 asks would all miss less than once in a billion
    // times, so the 0 comes from the rule and not from luck.
    SetProgress(4, 2, 2);
    EXPECT_EQ(AskUntilShown(60), 0);
}

TEST_F(BannerTest, PastFiveLevelsItComesByChanceASecondLaterWithOnePictureAndOnlyOnceARun) {
    // 4 + 1 + 1 = 6 completed levels, the fewest that let the banner come.
    SetProgress(5, 2, 2);
    int asks = 0, shows = 0;
    for (int run = 0; run < 30; ++run) {
        Restart();
        t.Seconds(1.05); // the start's own chance
        if (Shown()) {
            ++shows;
            ++asks;
        } else {
            int n = AskUntilShown(200);
            ASSERT_GT(n, 0);
            // The start's own chance was missed but counts as an ask: shown at the second call
            // here makes three.
            asks += n + 1;
            ++shows;
        }
        bool one = At("Game/Canvas/Messages/MarzelBanner/bannerObject1").ActiveSelf();
        bool two = At("Game/Canvas/Messages/MarzelBanner/bannerObject2").ActiveSelf();
        // Exactly one of the two pictures is on, neither both nor none.
        EXPECT_NE(one, two);
        Banner().Close();
        EXPECT_EQ(AskUntilShown(20), 0) << "shown twice in one run";
    }
    // One chance in three: about three asks a showing (a fair draw lands in this range almost surely).
    double perShow = static_cast<double>(asks) / shows;
    // With 30 showings the bounds let 55 to 143 asks pass, around the 90 expected.
    EXPECT_GT(perShow, 1.8);
    EXPECT_LT(perShow, 4.8);
}

TEST_F(BannerTest, TheDownloadButtonOpensTheOtherGamesPageAndClosesTheBannerAQuarterSecondLater) {
    SetProgress(5, 2, 2);
    ASSERT_GT(AskUntilShown(200), 0);
    Banner().Download();
    EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://myket.ir/app/com.Tarvand.Marzel"}));
    // 0.2 and then 0.3 seconds enclose the quarter second; the page itself opens at once.
    t.Seconds(0.2);
    EXPECT_TRUE(Shown());
    t.Seconds(0.1);
    EXPECT_FALSE(Shown());
    // A store the game does not know opens nothing, and the banner still closes.
    t.engine.GetSettings().Set("StoreType", "Other");
    // Switched on by hand, because the banner has had its one showing in this run and asking would
    // not bring it back.
    At("Game/Canvas/Messages/MarzelBanner").SetActive(true);
    Banner().Download();
    t.Seconds(0.3);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(opener.Opened().size(), 1u);
}

} // namespace
} // namespace online_test
