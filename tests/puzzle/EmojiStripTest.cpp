/*
 * Checks the row of emoji pictures and the conversion of emoji names to text. The fixture loads a
 * scene with one strip whose template builds a slot with an image, and the tests hand it names
 * through SetEmojis. The strip keeps 12 slots, reuses them between calls, fills them from the last
 * name to the first and resizes them by the number of names. The final test needs no scene and
 * covers the hex names on their own.
 */
#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/Scene.h"
#include "puzzle/EmojiUtility.h"
#include "puzzle/ShowEmoji.h"
#include "support/TestEngine.h"

namespace {

// A strip on its own object in a scene whose picture source knows only the names listed.
struct StripFixture : ::testing::Test {
    testing_support::TestEngine t;
    ShowEmoji* strip = nullptr;

    void SetUp() override {
        // The only path refused is "Emojis/0000"; any other counts as an existing picture. The
        // source is set before the scene loads, so it is in place for the first SetEmojis.
        t.engine.GetResources().SetPictureSource([](const std::string& path) { return path != "Emojis/0000"; });
        t.engine.RegisterScene("Strip", [this](engine::Scene& scene) {
            strip = &scene.Root().AddChild("Strip").AddComponent<ShowEmoji>();
            // Slots are named by the number of children before them, so the first is Emoji0.
            strip->Emoji = engine::Template([](engine::GameObject& parent) -> engine::GameObject& {
                engine::GameObject& slot = parent.AddChild("Emoji" + std::to_string(parent.ChildCount()));
                slot.AddComponent<engine::Image>();
                return slot;
            });
        });
        t.engine.LoadScene("Strip");
    }
    engine::GameObject& Slot(std::size_t i) { return *strip->Object().Child(i); }
    // Lists the pictures in slot order and skips hidden slots. A shown slot without a picture
    // still contributes an empty string, so it can be told from a hidden one.
    std::vector<std::string> ShownPictures() {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < strip->Object().ChildCount(); ++i) {
            if (Slot(i).ActiveSelf()) out.push_back(Slot(i).GetComponent<engine::Image>()->sprite);
        }
        return out;
    }
    float Size(std::size_t i) { return Slot(i).Rect().sizeDelta.x; }
};

} // namespace

TEST_F(StripFixture, NamesAreShownRightToLeftInTheFirstSlots) {
    strip->SetEmojis({"1f34e", "1f30d", "2600"});
    ASSERT_EQ(strip->Object().ChildCount(), 12u);
    EXPECT_EQ(ShownPictures(), (std::vector<std::string>{"Emojis/2600", "Emojis/1f30d", "Emojis/1f34e"}));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Slot(i).ActiveSelf());
    for (std::size_t i = 3; i < 12; ++i) EXPECT_FALSE(Slot(i).ActiveSelf());
    EXPECT_EQ(Size(0), 50);
    EXPECT_EQ(strip->ShownNames(), (std::vector<std::string>{"1f34e", "1f30d", "2600"}));

    // A second call adds no slots and replaces what was shown.
    strip->SetEmojis({"1f1ee-1f1f7"});
    EXPECT_EQ(strip->Object().ChildCount(), 12u);
    EXPECT_EQ(ShownPictures(), (std::vector<std::string>{"Emojis/1f1ee-1f1f7"}));
}

TEST_F(StripFixture, PictureSizeFollowsTheNumberOfEmojis) {
    struct Case {
        int n, game, challenge;
    };
    // The columns are the number of names, the size on the game panel and the size on the
    // challenge card. The panel shrinks from 5 names on and the card from 6; both stop shrinking
    // before 12, at 18 and 23.
    for (Case c : {Case{0, 50, 50}, Case{1, 50, 50}, Case{4, 50, 50}, Case{5, 43, 50}, Case{6, 35, 44}, Case{7, 29, 37},
                   Case{8, 25, 32}, Case{9, 22, 27}, Case{10, 20, 23}, Case{11, 18, 23}, Case{12, 18, 23}}) {
        std::vector<std::string> names(static_cast<std::size_t>(c.n), "1f600");
        for (bool challenge : {false, true}) {
            // The flag must be set before SetEmojis, which is the call that computes the sizes.
            strip->IsPendoriChallenge = challenge;
            strip->SetEmojis(names);
            int expected = challenge ? c.challenge : c.game;
            // Every slot is sized, shown or hidden.
            for (std::size_t i = 0; i < 12; ++i) {
                EXPECT_EQ(Size(i), expected) << c.n << (challenge ? " on the card" : " on the panel");
                EXPECT_EQ(Slot(i).Rect().sizeDelta.y, expected);
            }
            EXPECT_EQ(ShownPictures().size(), static_cast<std::size_t>(c.n));
        }
    }
}

TEST_F(StripFixture, MoreNamesThanSlotsFillEverySlotAndFailNothing) {
    std::vector<std::string> names;
    // Only the first name differs, so the list of shown pictures reveals which one was dropped.
    // With 13 names, slot 11 takes index 1 and index 0 finds no slot.
    for (int i = 0; i < 13; ++i) names.push_back(i == 0 ? "1f34e" : "1f600");
    strip->SetEmojis(names);
    ASSERT_EQ(strip->Object().ChildCount(), 12u);
    std::vector<std::string> shown = ShownPictures();
    ASSERT_EQ(shown.size(), 12u);
    // Slot 0 takes the last name, so the first name is the one left out.
    for (const auto& picture : shown) EXPECT_EQ(picture, "Emojis/1f600");
    EXPECT_EQ(Size(0), 18);
}

TEST_F(StripFixture, ANameWithoutAPictureLeavesItsSlotShownAndEmpty) {
    // The last name goes to slot 0, so the missing picture is expected first in the list.
    strip->SetEmojis({"1f600", "0000"});
    EXPECT_EQ(ShownPictures(), (std::vector<std::string>{"", "Emojis/1f600"}));
}

TEST(EmojiUtility, NamesBecomeEmojiText) {
    EXPECT_EQ(EmojiUtility::ToEmoji("1F600"), "\U0001F600");
    EXPECT_EQ(EmojiUtility::ToEmoji("1f600"), EmojiUtility::ToEmoji("1F600"));
    EXPECT_EQ(EmojiUtility::ToEmoji("1f1ee-1f1f7"), "\U0001F1EE\U0001F1F7");
    EXPECT_EQ(EmojiUtility::ToEmoji("2600"), "\u2600");
    // Parts between hyphens are hex code points joined into one text: 23 is the plain "#" and 20e3
    // the enclosing keycap mark.
    EXPECT_EQ(EmojiUtility::ToEmoji("23-20e3"), "#\u20E3");
    EXPECT_EQ(EmojiUtility::ToEmojiString({"1f34e", "1f30d"}), "\U0001F34E\U0001F30D");
    EXPECT_EQ(EmojiUtility::ToEmojiString({}), "");
    // Refused are non-hex characters, empty parts around a hyphen, spaces, a 0x prefix, values
    // above 10ffff and the surrogates d800 to dfff, which are not characters.
    for (const char* bad : {"1f60g", "", "1f600-", "-1f600", "110000", "d800", "dfff", "1f 600", "0x1f600"})
        EXPECT_THROW(EmojiUtility::ToEmoji(bad), std::invalid_argument) << bad;
}
