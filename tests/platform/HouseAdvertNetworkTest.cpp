/*
 * Tests an advert network that fills placements from a given list of creatives and draws them as
 * objects in the active scene. A placement is prepared, loads after a delay on the engine's clock
 * and is then shown; the close of a rewarded advert reaches the listeners one frame after the
 * press. The tests advance time themselves and press objects by their scene path, so the number of
 * frames between steps matters. Banners and native adverts are separate objects with their own
 * load and callbacks, and the catalogue's parser is tested on its own at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/BannerAdvert.h"
#include "platform/HouseAdvertCatalogue.h"
#include "platform/HouseAdvertNetwork.h"
#include "platform/NativeAdvert.h"
#include "support/TestEngine.h"

namespace {

using platform::HouseAdvertCatalogue;
using platform::HouseAdvertNetwork;

// With a single creative the choice is certain, so tests can compare exact texts. The values are
// id, headline, body, call to action, icon, image and address.
std::vector<HouseAdvertCatalogue::Creative> Creatives() {
    return {{"one", "Headline one", "Body one", "Go one", "1f9e9", "1f3c6", "https://one.example/"}};
}

struct HouseAdvertNetworkTest : ::testing::Test {
    testing_support::TestEngine t;
    std::vector<std::pair<std::string, bool>> closes;
    std::vector<std::string> opened;
    std::unique_ptr<HouseAdvertNetwork> network;

    void SetUp() override {
        t.engine.RegisterScene("Empty", [](engine::Scene&) {});
        t.engine.LoadScene("Empty");
        Make(100);
    }
    // Replaces the network with one that has no prepared placements. Tests rely on these numbers:
    // a load takes 2 s, a reward needs 5 s of watching and an interstitial can be closed after 3
    // s.
    void Make(int fillPercent) {
        HouseAdvertNetwork::Options o;
        o.loadSeconds = 2;
        o.fillPercent = fillPercent;
        o.rewardedSeconds = 5;
        o.interstitialCloseSeconds = 3;
        network = std::make_unique<HouseAdvertNetwork>(t.engine, Creatives(), o,
                                                       [this](const std::string& a) { opened.push_back(a); });
        network->Configure("app");
        network->AddListener([this](const std::string& p, bool earned) { closes.emplace_back(p, earned); });
    }
    // Gives null when the scene has no such object, so tests that read a component through it
    // first assert that the advert is shown.
    engine::GameObject* At(const std::string& path) { return t.engine.ActiveScene()->Find(path); }
    bool Shown(const std::string& path) {
        engine::GameObject* o = At(path);
        // An object counts as shown only if its parents are active too; one that does not exist
        // counts as hidden.
        return o && o->ActiveInHierarchy();
    }
    // A queued press is handled by the next frame, so each Press also moves time on by one frame.
    void Press(const std::string& path) {
        t.engine.QueuePress(path);
        t.Frames(1);
    }
};

TEST_F(HouseAdvertNetworkTest, ARewardedAdvertLoadsAfterItsDelayAndPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        double watched;
        bool earned;
    };
    // The cases lie on either side of the 5 seconds: 4.9 earns nothing, and exactly 5.0 already
    // pays.
    for (Case c : {Case{4.9, false}, Case{5.0, true}}) {
        closes.clear();
        network->PrepareRewarded("r");
        t.Seconds(1.9);
        EXPECT_FALSE(network->IsLoaded("r")) << "a load takes its time";
        // 1.9 s and 0.2 s add up to 2.1 s, just past the load time of 2 s.
        t.Seconds(0.2);
        ASSERT_TRUE(network->IsLoaded("r"));
        network->Show("r");
        t.Frames(1);
        EXPECT_FALSE(network->IsLoaded("r")) << "a shown advert is used up";
        ASSERT_TRUE(Shown("HouseAdverts/FullScreen"));
        EXPECT_TRUE(Shown("HouseAdverts/FullScreen/CloseBtn")) << "a rewarded advert can be closed at any time";
        EXPECT_EQ(At("HouseAdverts/FullScreen/Card/Headline")->GetComponent<engine::Text>()->text, "Headline one");
        EXPECT_EQ(At("HouseAdverts/FullScreen/Card/Countdown")->GetComponent<engine::Text>()->text,
                  "جایزه تا ۵ ثانیه دیگر");
        // The close is pressed in the frame that ends exactly c.watched seconds after the show.
        t.engine.Frame(c.watched - 2.0 / 60);
        Press("HouseAdverts/FullScreen/CloseBtn");
        EXPECT_TRUE(closes.empty()) << "the close reaches the game in the next frame";
        t.Frames(1);
        ASSERT_EQ(closes.size(), 1u) << c.watched;
        EXPECT_EQ(closes[0], std::make_pair(std::string("r"), c.earned)) << "watched " << c.watched << " s";
        EXPECT_FALSE(Shown("HouseAdverts/FullScreen"));
        t.Seconds(2.1);
        EXPECT_TRUE(network->IsLoaded("r")) << "the next advert of the placement loads by itself";
        // Uses up the advert that loaded by itself. Otherwise the next case would find the
        // placement loaded and fail its check at 1.9 s.
        network->Show("r");
        network->CloseShowing();
        t.Frames(2);
    }
}

TEST_F(HouseAdvertNetworkTest, AnInterstitialCanBeClosedOnlyAfterAFewSecondsAndPaysNothing) {
    network->PrepareInterstitial("i");
    t.Seconds(2.1);
    network->Show("i");
    t.Frames(1);
    EXPECT_FALSE(Shown("HouseAdverts/FullScreen/CloseBtn"));
    // An early close request is ignored and not remembered: the advert is still there three
    // seconds later, when its button appears.
    network->CloseShowing();
    EXPECT_TRUE(network->Current().has_value()) << "not closable yet";
    t.Seconds(3);
    EXPECT_TRUE(Shown("HouseAdverts/FullScreen/CloseBtn"));
    // Following the advert does not close it, so the close button can still be pressed afterwards.
    Press("HouseAdverts/FullScreen/Card/CallToAction");
    EXPECT_EQ(opened, std::vector<std::string>{"https://one.example/"});
    Press("HouseAdverts/FullScreen/CloseBtn");
    t.Frames(1);
    EXPECT_FALSE(network->Current().has_value());
    EXPECT_TRUE(closes.empty()) << "only rewarded adverts are reported closed";
}

TEST_F(HouseAdvertNetworkTest, ANetworkThatFillsNothingNeverLoads) {
    Make(0);
    network->PrepareRewarded("r");
    bool bannerLoaded = false;
    auto banner = network->CreateBanner("b", platform::AdvertSdk::BannerSize::Standard,
                                        platform::AdvertSdk::BannerPosition::Bottom);
    banner->OnLoaded([&] { bannerLoaded = true; });
    banner->Load();
    t.Seconds(10);
    EXPECT_FALSE(network->IsLoaded("r"));
    EXPECT_FALSE(bannerLoaded);
    // Showing a placement that has not loaded does nothing; no advert becomes current.
    network->Show("r");
    EXPECT_FALSE(network->Current().has_value());
}

TEST_F(HouseAdvertNetworkTest, ABannerShowsItsCreativeAtTheBottomUntilHiddenOrDestroyed) {
    int loaded = 0;
    auto banner = network->CreateBanner("b", platform::AdvertSdk::BannerSize::Standard,
                                        platform::AdvertSdk::BannerPosition::Bottom);
    banner->OnLoaded([&] { ++loaded; });
    banner->Load();
    t.Seconds(2.1);
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(Shown("HouseAdverts/Banner")) << "loaded is not shown";
    banner->Show();
    t.Frames(1);
    ASSERT_TRUE(Shown("HouseAdverts/Banner"));
    EXPECT_EQ(At("HouseAdverts/Banner/Headline")->GetComponent<engine::Text>()->text, "Headline one");
    // Top plus height is the lower edge, which must lie exactly on the bottom of the canvas.
    EXPECT_EQ(At("HouseAdverts/Banner")->WorldRect().y + At("HouseAdverts/Banner")->WorldRect().h,
              engine::Engine::CanvasHeight);
    Press("HouseAdverts/Banner");
    EXPECT_EQ(opened.size(), 1u);
    banner->Hide();
    t.Frames(1);
    EXPECT_FALSE(Shown("HouseAdverts/Banner"));
    banner->Show();
    // Destroy follows Show with no frame between them, and the banner must still be gone in the
    // next frame.
    banner->Destroy();
    t.Frames(1);
    EXPECT_FALSE(Shown("HouseAdverts/Banner"));
    // Five seconds would be enough for two more loads of 2 s, so a count still at 1 shows that a
    // destroyed banner loads nothing further.
    t.Seconds(5);
    EXPECT_EQ(loaded, 1);
}

TEST_F(HouseAdvertNetworkTest, ANativeAdvertHandsOverTheCreativesPartsAndItsClickOpensTheAddress) {
    bool loaded = false;
    auto native = network->CreateNative("n");
    native->OnLoaded([&] { loaded = true; });
    // Before a load the parts are empty strings, so reading them early is allowed.
    EXPECT_EQ(native->Headline(), "");
    native->Load();
    t.Seconds(2.1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(native->Headline(), "Headline one");
    EXPECT_EQ(native->CallToAction(), "Go one");
    EXPECT_EQ(native->Description(), "Body one");
    // Icon and image come back as resource paths: "1f9e9" in the creative becomes "Emojis/1f9e9".
    EXPECT_EQ(native->Icon(), "Emojis/1f9e9");
    EXPECT_EQ(native->LargeImage(), "Emojis/1f3c6");
    native->RecordClick();
    EXPECT_EQ(opened, std::vector<std::string>{"https://one.example/"});
}

TEST(HouseAdvertCatalogueTest, RefusesACatalogueWithAMissingPartAndReadsTheShippedOne) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // The message counts creatives from 1 and names the first part that is missing. An empty
    // string counts as missing, so the third text fails on its image, before its absent address is
    // mentioned. An entry that is no object, such as 42, is reported as having no id.
    const Case cases[] = {
        {"not json", "\"creatives\" list"},
        {R"({"creatives": {}})", "\"creatives\" list"},
        {R"({"creatives": [{"id": "a", "headline": "h", "body": "b", "callToAction": "c", "icon": "i", "image": ""}]})",
         "creative 1 has no image"},
        {R"({"creatives": [42]})", "creative 1 has no id"},
    };
    for (const Case& c : cases) {
        try {
            HouseAdvertCatalogue::Parse(c.text, "test");
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
    auto shipped = HouseAdvertCatalogue::Load(testing_support::AssetsDir() / "adverts" / "house.json");
    EXPECT_GE(shipped.size(), 3u);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    for (const auto& c : shipped) EXPECT_EQ(c.address.rfind("https://", 0), 0u) << c.id;
}

} // namespace
