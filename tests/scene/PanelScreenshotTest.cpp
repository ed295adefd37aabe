// Smoke tests of the drawn game: each panel and dialog rendered offscreen, exactly as the window draws it, and
// looked at for the things a broken renderer loses first: a picture at all, its title's text, its emojis in
// colour. With PENDORI_SCREENSHOT_DIR set the pictures are also written there (tools/screenshots.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Text.h"
#include "app/GameKeys.h"
#include "engine/sdl/KeyboardControl.h"
#include "engine/sdl/MediaAssets.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/sdl/PngFile.h"
#include "scene/GameScene.h"
#include "scene/IconCatalogue.h"
#include "scene/LoadingScene.h"
#include "support/TestEngine.h"

namespace {

using engine::GameObject;
using engine::Rect;

sdl::MediaAssets& Media() {
    static sdl::MediaAssets media(testing_support::AssetsDir(), &IconCatalogue::EmojiFor);
    return media;
}

struct DrawnGame {
    testing_support::TestEngine t;
    sdl::OffscreenRenderer offscreen{Media()};

    DrawnGame() {
        t.engine.GetResources().SetPictureSource([](const std::string& p) { return Media().HasPicture(p); });
        GameScene::Register(t.engine);
        LoadingScene::Register(t.engine);
        t.engine.LoadScene(LoadingScene::Name);
        t.Frames(1);
    }
    engine::Scene& Scene() { return *t.engine.ActiveScene(); }
    void UntilGame() {
        for (int i = 0; i < 600 && Scene().Name() != GameScene::Name; ++i) t.Frames(1);
        ASSERT_EQ(Scene().Name(), GameScene::Name);
        t.Seconds(1); // the panel's entry has played
    }
    bool Press(const std::string& label) {
        auto buttons = sdl::KeyboardControl::ShownButtons(Scene().Root(), label);
        if (buttons.empty()) return false;
        t.engine.QueuePress(buttons.front()->Object().Path());
        t.Seconds(1);
        return true;
    }
    sdl::Bitmap Shot(const std::string& name) {
        sdl::Bitmap b = offscreen.Render(Scene());
        if (const char* dir = std::getenv("PENDORI_SCREENSHOT_DIR"); dir && *dir) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(sdl::PngFile::Save(b, std::filesystem::path(dir) / (name + ".png")));
        }
        return b;
    }
    // Canvas rectangle to the picture's pixels (the offscreen surface is the canvas at scale 1).
    Rect Pixels(const Rect& r) {
        auto v = offscreen.GetRenderer().GetViewport();
        auto p = v.ToPixels({r.x, r.y});
        return {p.x, p.y, r.w * v.scale, r.h * v.scale};
    }
};

template <class F>
int CountIn(const sdl::Bitmap& b, const Rect& r, F&& f) {
    int n = 0;
    int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
    int x1 = std::min(b.Width(), static_cast<int>(r.x + r.w)), y1 = std::min(b.Height(), static_cast<int>(r.y + r.h));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += f(b.Pixel(x, y)) ? 1 : 0;
    }
    return n;
}

// Not blank: no one colour covers all but a sliver, and there is more than a handful of colours.
void ExpectNotBlank(const sdl::Bitmap& b, const std::string& what) {
    std::map<uint32_t, int> colours;
    for (int y = 0; y < b.Height(); y += 2) {
        for (int x = 0; x < b.Width(); x += 2) {
            const uint8_t* p = b.Pixel(x, y);
            ++colours[(p[0] << 16) | (p[1] << 8) | p[2]];
        }
    }
    int total = (b.Width() / 2) * (b.Height() / 2), most = 0;
    for (const auto& [c, n] : colours) most = std::max(most, n);
    EXPECT_LT(most, total * 0.97) << what << " is one colour";
    EXPECT_GT(colours.size(), 50u) << what << " has almost nothing drawn";
}

// The text of the object at path drew ink in its rectangle: drawing the screen without it changes the pixels
// there.
void ExpectTextDrawn(DrawnGame& g, GameObject* object, const sdl::Bitmap& with, const std::string& what) {
    ASSERT_NE(object, nullptr) << what;
    auto* text = object->GetComponent<engine::Text>();
    ASSERT_TRUE(text && !text->text.empty()) << what << " has no text";
    std::string saved = text->text;
    text->text.clear();
    sdl::Bitmap without = g.offscreen.Render(g.Scene());
    text->text = saved;
    Rect r = g.Pixels(object->WorldRect());
    int changed = 0;
    int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
    int x1 = std::min(with.Width(), static_cast<int>(r.x + r.w)),
        y1 = std::min(with.Height(), static_cast<int>(r.y + r.h));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t *a = with.Pixel(x, y), *b = without.Pixel(x, y);
            changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60 ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 40) << what << " (\"" << saved << "\") left no ink where it stands";
}

int Coloured(const sdl::Bitmap& b, const Rect& r) {
    return CountIn(b, r, [](const uint8_t* p) {
        int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
        return hi - lo > 90;
    });
}

// The biggest shown text under an object that lies on the canvas (not on a card slid out of view): a panel's
// title.
GameObject* BiggestText(GameObject& root) {
    GameObject* best = nullptr;
    float size = 0;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveSelf() || o->IsDestroyed()) continue;
        const Rect& r = o->WorldRect();
        bool onCanvas = r.x >= 0 && r.y >= 0 && r.x + r.w <= engine::Engine::CanvasWidth &&
                        r.y + r.h <= engine::Engine::CanvasHeight;
        if (auto* t = o->GetComponent<engine::Text>(); t && !t->text.empty() && t->fontSize > size && onCanvas) {
            best = o;
            size = t->fontSize;
        }
        for (const auto& c : o->Children()) stack.push_back(c.get());
    }
    return best;
}

} // namespace

TEST(PanelScreenshotTest, TheLoadingScreenShowsTheGamesName) {
    DrawnGame g;
    sdl::Bitmap shot = g.Shot("loading");
    ExpectNotBlank(shot, "the loading screen");
    ExpectTextDrawn(g, g.Scene().Find("Loading/Title/Txt"), shot, "the loading title");
}

TEST(PanelScreenshotTest, TheHomeAndLevelPanelsDrawTheirTitles) {
    DrawnGame g;
    g.UntilGame();
    GameObject& home = *g.Scene().Find("Game/Canvas/HomePanel");
    sdl::Bitmap shot = g.Shot("home");
    ExpectNotBlank(shot, "the home panel");
    ExpectTextDrawn(g, BiggestText(home), shot, "the home panel's title");

    ASSERT_TRUE(g.Press("UiManager.GoToLevelPanel")) << "no way from home to the level panel";
    GameObject& level = *g.Scene().Find("Game/Canvas/LevelPanel");
    ASSERT_TRUE(level.ActiveInHierarchy());
    shot = g.Shot("level");
    ExpectNotBlank(shot, "the level panel");
    ExpectTextDrawn(g, BiggestText(level), shot, "the level panel's title");
}

TEST(PanelScreenshotTest, TheGamePanelDrawsTheLevelNumberTheEmojisInColourAndTheLetters) {
    DrawnGame g;
    g.UntilGame();
    // Home, then the level panel's start (or the start on the home panel where there is one).
    if (!g.Press("LevelManager.StartBtn")) {
        ASSERT_TRUE(g.Press("UiManager.GoToLevelPanel"));
        ASSERT_TRUE(g.Press("LevelManager.StartBtn"));
    }
    GameObject* number = g.Scene().Find("Game/Canvas/GamePanel/LevelNumber/LevelNumberTxt");
    ASSERT_TRUE(number && number->ActiveInHierarchy());
    sdl::Bitmap shot = g.Shot("game");
    ExpectNotBlank(shot, "the game panel");
    ExpectTextDrawn(g, number, shot, "the level number");

    GameObject* strip = g.Scene().Find("Game/Canvas/GamePanel/EmojiCard/theShowEmoji");
    ASSERT_NE(strip, nullptr);
    EXPECT_GT(Coloured(shot, g.Pixels(strip->WorldRect())), 1500) << "the emoji strip is not in colour";

    // Every dealt letter is drawn on its button.
    auto buttons = sdl::KeyboardControl::ShownButtons(g.Scene().Root(), GameKeys::Bindings().letter);
    ASSERT_FALSE(buttons.empty());
    for (engine::Button* b : {buttons.front(), buttons.back()}) {
        GameObject* txt = b->Object().FindChild("Txt");
        ExpectTextDrawn(g, txt, shot, "the letter on " + b->Object().Path());
    }
}

TEST(PanelScreenshotTest, EveryDialogDrawsItsCardAndTitle) {
    DrawnGame g;
    g.UntilGame();
    GameObject& messages = *g.Scene().Find("Game/Canvas/Messages");
    int drawn = 0;
    for (std::size_t i = 0; i < messages.ChildCount(); ++i) {
        GameObject& dialog = *messages.Child(i);
        GameObject* card = dialog.FindChild("Card");
        if (!card) continue;
        dialog.SetActive(true);
        g.t.Seconds(0.5); // its opening has played
        sdl::Bitmap shot = g.Shot("dialog-" + dialog.Name());
        ExpectNotBlank(shot, dialog.Name());
        // The card stands out from the shade around it.
        Rect c = g.Pixels(card->WorldRect());
        const uint8_t* inside = shot.Pixel(static_cast<int>(c.x + c.w / 2), static_cast<int>(c.y + 12));
        const uint8_t* outside = shot.Pixel(4, 4);
        EXPECT_GT(
            std::abs(inside[0] - outside[0]) + std::abs(inside[1] - outside[1]) + std::abs(inside[2] - outside[2]), 60)
            << dialog.Name() << "'s card does not stand out";
        if (GameObject* title = card->Find("Title/Txt")) ExpectTextDrawn(g, title, shot, dialog.Name() + "'s title");
        dialog.SetActive(false);
        g.t.Frames(2);
        ++drawn;
    }
    EXPECT_GT(drawn, 0);
}
