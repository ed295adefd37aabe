/*
 * Tests the challenge card: which seasons and levels it draws, when a change of type draws another
 * card, and how a share runs from the render to the share sheet. Fakes for the share sheet and the
 * screen capture are provided before the scene is set up, so renders and share requests can be
 * counted without an image being made. The tests move game time by hand, because a share stays in
 * progress for about two seconds and a second one is dropped meanwhile.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>
#include <set>
#include <string>

#include "engine/Text.h"
#include "platform/RecordingShareSheet.h"
#include "platform/ScreenCapture.h"
#include "puzzle/LevelManager.h"
#include "sharing/PendoriChallengeManager.h"
#include "sharing/RenderTextureToFile.h"
#include "storage/SafePlayerPrefs.h"
#include "support/GameSceneFixture.h"

namespace sharing_test {
namespace {

// Notes whether the object was active at the moment of the call. That cannot be seen afterwards,
// since the panel is hidden again once the share starts.
struct CountingCapture : platform::ScreenCapture {
    int renders = 0;
    bool panelShown = false;
    std::string CaptureScreen(const std::string&) override { return ""; }
    std::string RenderObject(engine::GameObject& object, const std::string&) override {
        ++renders;
        panelShown = object.ActiveSelf();
        return "";
    }
};

struct ChallengeCardTest : testing_support::GameSceneFixture {
    platform::RecordingShareSheet sheet;
    CountingCapture capture;

    ChallengeCardTest() : GameSceneFixture(5) {}
    void SetUp() override {
        // Points the cache below the test's own directory; the last argument lets it replace a
        // value that is already set.
        setenv("XDG_CACHE_HOME", (t.dir.Path() / "cache").c_str(), 1);
        t.engine.GetServices().Provide<platform::ShareSheet>(&sheet);
        t.engine.GetServices().Provide<platform::ScreenCapture>(&capture);
        GameSceneFixture::SetUp();
    }
    PendoriChallengeManager& Card() { return PendoriChallengeManager::Instance(); }
};

TEST_F(ChallengeCardTest, TheSeasonIsDrawnEvenlyFromThoseReachedAndTheFiveLevelsDiffer) {
    struct Case {
        int furthest;
        std::set<int> seasons;
    };
    // A season spans 25 levels and counts as reached with its first one: 25 is still in season 1,
    // 26 opens season 2 and 51 opens season 3.
    const Case cases[] = {{1, {1}}, {25, {1}}, {26, {1, 2}}, {51, {1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("furthest " + std::to_string(c.furthest));
        SafePlayerPrefs::SetString("ProverbsLevel", std::to_string(c.furthest));
        // Only the first round changes the type. In the later ones the card keeps it, and
        // SetLevels draws again under the new progress.
        Card().ChangeLevelType(1);
        std::map<int, int> drawn;
        const int draws = 600;
        for (int i = 0; i < draws; ++i) {
            Card().SetLevels();
            ++drawn[Card().Season()];
            std::set<std::vector<std::string>> rows(Card().Levels().begin(), Card().Levels().end());
            ASSERT_EQ(rows.size(), 5u) << "five different levels";
        }
        std::set<int> seen;
        for (auto& [season, count] : drawn) {
            seen.insert(season);
            double expected = double(draws) / c.seasons.size();
            // With three seasons, 600 draws make 200 each, and 150 to 250 passes. A season that
            // was never drawn has no entry here, so the comparison of the sets below is what
            // catches it.
            EXPECT_NEAR(count, expected, expected * 0.25) << "season " << season;
        }
        EXPECT_EQ(seen, c.seasons);
    }
    EXPECT_EQ(Card().titleText->GetText(), "ضرب المثل های زیر را حدس بزنید");
}

TEST_F(ChallengeCardTest, TheSameTypeKeepsTheCardAndAnotherDrawsANewOne) {
    Card().SetLevels();
    auto before = Card().Levels();
    // Type 0 is the one the card already has, so its rows stay.
    Card().ChangeLevelType(0);
    EXPECT_EQ(Card().Levels(), before);
    Card().ChangeLevelType(2);
    EXPECT_EQ(Card().CardType(), LevelType::MoviesAndSeries);
    EXPECT_EQ(Card().titleText->GetText(), "فیلم و سریال های زیر را حدس بزنید");
}

TEST_F(ChallengeCardTest, ASecondShareDuringARenderIsDroppedAndTheOverlayGoesWhenTheShareStarts) {
    sheet.Install("com.instagram.android");
    Card().SetLevels();
    Card().ShareInInstagram();
    EXPECT_TRUE(Card().PleaseWaitPanel->ActiveSelf());
    // canSave is false while a share is being prepared and true again once it has gone out.
    EXPECT_FALSE(RenderTextureToFile::Instance().canSave);
    t.Seconds(1);
    Card().ShareInTelegram(); // dropped
    // Together with the second before, this takes the first share past its end. A second tap that
    // was queued or started over would change the number of renders or shares checked below.
    t.Seconds(1.1);
    t.Frames(1);
    EXPECT_EQ(capture.renders, 1);
    EXPECT_TRUE(capture.panelShown) << "the copy is drawn while shown";
    ASSERT_EQ(sheet.Shares().size(), 1u);
    EXPECT_EQ(sheet.Shares()[0].target, "com.instagram.android");
    EXPECT_EQ(sheet.Shares()[0].text, ShareManager::Instance().PendoriChallenge);
    EXPECT_FALSE(Card().PleaseWaitPanel->ActiveSelf());
    EXPECT_FALSE(RenderTextureToFile::Instance().RendererPanel->ActiveSelf());
    EXPECT_TRUE(RenderTextureToFile::Instance().canSave);
    // Once done, the next share renders again.
    Card().ShareInOtherApps();
    t.Seconds(2.2);
    // The count runs over the whole test, so 2 means one more render and not a reused picture.
    EXPECT_EQ(capture.renders, 2);
    ASSERT_EQ(sheet.Shares().size(), 2u);
    EXPECT_EQ(sheet.Shares()[1].target, "");
}

} // namespace
} // namespace sharing_test
