#include <gtest/gtest.h>

#include <string>

#include "engine/sdl/EmojiLibrary.h"
#include "engine/sdl/MediaAssets.h"
#include "engine/sdl/TextShaper.h"
#include "support/TestEngine.h"

namespace {

sdl::MediaAssets& Media() {
    // The front end draws an icon as whatever emoji it is told the icon is: here a table of the test's own.
    static sdl::MediaAssets media(testing_support::AssetsDir(), [](std::string_view icon) {
        return icon == "coin" ? std::string("1fa99") : std::string();
    });
    return media;
}

sdl::TextShaper::Layout Shape(const std::string& text, bool rtl = true) {
    sdl::TextShaper::Options o;
    o.pixelSize = 32;
    o.rightToLeft = rtl;
    return Media().Shaper(false).Shape(text, o);
}

} // namespace

TEST(TextShaperTest, TheGamesFontsAreAllThere) {
    EXPECT_TRUE(Media().MissingFonts().empty());
    ASSERT_GE(Media().Fonts(false).Size(), 1u);
    EXPECT_EQ(Media().Fonts(false).Face(0).File().filename(), "Vazirmatn-Regular.ttf");
}

TEST(TextShaperTest, PersianLettersJoinAndRunRightToLeft) {
    // Joined, each letter takes its initial, medial or final form: other glyphs than the letters alone.
    auto word = Shape("سیب");
    ASSERT_EQ(word.glyphs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        std::string letter = std::string("سیب").substr(i * 2, 2);
        auto alone = Shape(letter);
        ASSERT_EQ(alone.glyphs.size(), 1u);
        // The glyphs are listed left to right on screen: the first letter is the last, rightmost glyph.
        const auto& joined = word.glyphs[2 - i];
        EXPECT_EQ(joined.cluster, i);
        EXPECT_NE(joined.glyph, alone.glyphs[0].glyph) << "letter " << i << " drawn unjoined";
    }
    EXPECT_GT(word.glyphs[2].x, word.glyphs[0].x);
}

TEST(TextShaperTest, EveryCharacterTheGameShowsHasAGlyphThroughTheFallbackChain) {
    // Persian digits and letters, the slash Noto's Arabic fonts lack, Latin, the Persian percent sign and a
    // zero-width non-joiner inside a word.
    for (std::string text : {"مرحله ۱۲/۲۵", "۴۵٫۵٪", "Pendori 1.0", "می‌خواهی؟", "«پندوری»"}) {
        auto layout = Shape(text);
        ASSERT_FALSE(layout.glyphs.empty()) << text;
        for (const auto& g : layout.glyphs) EXPECT_NE(g.glyph, 0u) << "a missing-glyph box in \"" << text << "\"";
    }
}

TEST(EmojiLibraryTest, NamesBecomeSingleColourPicturesOrNone) {
    auto& emojis = Media().Emojis();
    ASSERT_TRUE(emojis.Available());
    struct Case {
        const char* name;
        bool picture;
    };
    const Case cases[] = {
        {"1f34e", true},              // an apple
        {"Emojis/1f1ee-1f1f7", true}, // a flag: two regional indicators, one picture
        {"1f468-200d-1f373", true},   // a joined sequence: a man cook
        {"Icons/coin", true},         // an icon through its emoji
        {"1f600-1f600", false},       // two pictures are not one
        {"Icons/no-such-icon", false},
        {"zz", false},
        {"41", false}, // a letter, not an emoji
    };
    for (const Case& c : cases) {
        const sdl::Bitmap* p = emojis.Picture(c.name);
        EXPECT_EQ(p != nullptr, c.picture) << c.name;
        if (!p) continue;
        // In colour: some pixels are strongly saturated, not greys.
        int coloured = 0;
        for (int y = 0; y < p->Height(); ++y) {
            for (int x = 0; x < p->Width(); ++x) {
                const uint8_t* px = p->Pixel(x, y);
                int hi = std::max({px[0], px[1], px[2]}), lo = std::min({px[0], px[1], px[2]});
                if (px[3] > 200 && hi - lo > 80) ++coloured;
            }
        }
        EXPECT_GT(coloured, 200) << c.name;
    }
}
