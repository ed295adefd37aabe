#include <gtest/gtest.h>

#include <SDL_scancode.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RtlText.h"
#include "engine/Text.h"
#include "engine/sdl/KeyboardControl.h"
#include "engine/sdl/KeyboardLayout.h"
#include "support/TestEngine.h"

using sdl::KeyboardLayout;

TEST(KeyboardLayoutTest, KeysGiveThePersianLetterOfTheStandardLayoutOrTheLetterTyped) {
    struct Case {
        std::string typed; // what the system's layout produced
        char key;          // the physical key, by its US character
        bool shift;
        std::string expected; // empty: the key is no letter
    };
    const std::vector<Case> cases = {
        // A Latin layout: the letter the standard Persian layout has in that place.
        {"q", 'q', false, "ض"},
        {"h", 'h', false, "ا"},
        {"H", 'h', true, "آ"},
        {"c", 'c', false, "ز"},
        {"C", 'c', true, "ژ"},
        {";", ';', false, "ک"},
        {"'", '\'', false, "گ"},
        {"[", '[', false, "ج"},
        {"]", ']', false, "چ"},
        {",", ',', false, "و"},
        {"m", 'm', false, "پ"},
        {"\\", '\\', false, "پ"},
        {"d", 'd', false, "ی"},
        {"Q", 'q', true, "ض"}, // no letter on the shift level: the plain one
        // A Persian layout: the typed letter wins over the key's place, whatever that is.
        {"ب", 'f', false, "ب"},
        {"گ", 'z', false, "گ"},
        {"ژ", 'c', true, "ژ"},
        {"آ", 'h', true, "آ"},
        // Arabic forms from an Arabic-script keyboard are read as the Persian letters.
        {"\u0643", ';', false, "ک"},
        {"\u064A", 'd', false, "ی"},
        {"\u0649", 'n', false, "ی"},
        // Keys that carry no letter.
        {"1", 0, false, ""},
        {" ", 0, false, ""},
        {"۱", 0, false, ""},
        {"ab", 0, false, ""},
    };
    for (const Case& c : cases) {
        auto got = KeyboardLayout::Resolve(c.typed, c.key, c.shift);
        EXPECT_EQ(got.value_or(""), c.expected) << "typed \"" << c.typed << "\" on key '" << c.key << "'";
    }
}

TEST(KeyboardLayoutTest, EveryLetterOfTheAnswersCanBeTypedFromALatinKeyboard) {
    const std::string alphabet[] = {"ا", "آ", "ب", "پ", "ت", "ث", "ج", "چ", "ح", "خ", "د", "ذ", "ر", "ز", "ژ", "س", "ش",
                                    "ص", "ض", "ط", "ظ", "ع", "غ", "ف", "ق", "ک", "گ", "ل", "م", "ن", "و", "ه", "ی"};
    std::string keys = "abcdefghijklmnopqrstuvwxyz[];',\\";
    for (const std::string& letter : alphabet) {
        bool found = false;
        for (char k : keys) {
            for (bool shift : {false, true}) found = found || KeyboardLayout::FromPosition(k, shift) == letter;
        }
        EXPECT_TRUE(found) << letter << " has no key";
    }
}

TEST(KeyboardLayoutTest, ScancodesNameTheirUsKeys) {
    EXPECT_EQ(KeyboardLayout::UsKeyForScancode(SDL_SCANCODE_A), 'a');
    EXPECT_EQ(KeyboardLayout::UsKeyForScancode(SDL_SCANCODE_Z), 'z');
    EXPECT_EQ(KeyboardLayout::UsKeyForScancode(SDL_SCANCODE_SEMICOLON), ';');
    EXPECT_EQ(KeyboardLayout::UsKeyForScancode(SDL_SCANCODE_APOSTROPHE), '\'');
    EXPECT_EQ(KeyboardLayout::UsKeyForScancode(SDL_SCANCODE_1), 0);
    EXPECT_EQ(KeyboardLayout::UsKeyForScancode(SDL_SCANCODE_RETURN), 0);
}

namespace {

// A small board: four input buttons in a row, two cells, a back button, and a dialog that can cover them.
struct KeyboardScene {
    testing_support::TestEngine t;
    std::vector<std::string> pressed;

    KeyboardScene() {
        t.engine.RegisterScene("K", [this](engine::Scene& s) {
            auto button = [this](engine::GameObject& parent, const std::string& name, engine::Vec2 at,
                                 const std::string& label, const std::string& caption) -> engine::GameObject& {
                auto& o = parent.AddChild(name);
                o.Rect().Anchor({0, 0}, at, {60, 60});
                o.AddComponent<engine::Image>();
                o.AddComponent<engine::Button>().Bind(label, [this, name] { pressed.push_back(name); });
                if (!caption.empty()) {
                    auto& txt = o.AddChild("Txt");
                    txt.Rect().Stretch();
                    txt.AddComponent<engine::RtlText>().text = caption;
                }
                return o;
            };
            auto& root = s.Root().AddChild("Game");
            root.Rect().Stretch();
            const char* letters[] = {"س", "ب", "ی", "ب"};
            for (int i = 0; i < 4; ++i) {
                button(root, "Input" + std::to_string(i), {400.0f - 70 * i, 800}, "InputButton.Button", letters[i]);
            }
            button(root, "Cell0", {300, 400}, "Answer.ClearAnswerBtn", "س");
            button(root, "Cell1", {240, 400}, "Answer.ClearAnswerBtn", "ی");
            button(root, "Back", {20, 20}, "UiManager.BackBtn", "");
            button(root, "Play", {240, 650}, "UiManager.GoToLevelPanel", "").SetActive(false);
            auto& dialog = root.AddChild("Dialog");
            dialog.Rect().Stretch();
            auto& shade = dialog.AddChild("Shade");
            shade.Rect().Stretch();
            shade.AddComponent<engine::Button>();
            button(dialog, "Next", {240, 500}, "LevelManager.GoNextLevel", "");
            button(dialog, "Close", {400, 300}, "MessageManager.WinMessage(false)", "");
            dialog.SetActive(false);
        });
        t.engine.LoadScene("K");
        t.Frames(1);
    }
    engine::GameObject& Find(const std::string& path) { return *t.engine.ActiveScene()->Find("Game/" + path); }
    // Runs the key's action and the frame that delivers its press; returns what was pressed.
    template <class Action>
    std::vector<std::string> After(Action action) {
        pressed.clear();
        action();
        t.Frames(1);
        return pressed;
    }
};

using Presses = std::vector<std::string>;

// The operations the keys press in this scene: the test's own labels, the front end knows none.
sdl::KeyboardControl::Bindings Keys() {
    sdl::KeyboardControl::Bindings b;
    b.letter = "InputButton.Button";
    b.cell = "Answer.ClearAnswerBtn";
    b.back = "UiManager.BackBtn";
    b.closeSuffix = "(false)";
    b.enter = {"LevelManager.GoNextLevel", "LevelManager.StartBtn", "UiManager.GoToLevelPanel"};
    return b;
}

} // namespace

TEST(KeyboardControlTest, ALetterPressesTheFirstShownInputButtonWithThatPiece) {
    KeyboardScene k;
    sdl::KeyboardControl keys(k.t.engine, Keys());
    EXPECT_EQ(k.After([&] { keys.Letter("ب"); }), Presses{"Input1"});
    // Once its piece is placed the button hides, and the next one with the same piece answers.
    k.Find("Input1").SetActive(false);
    EXPECT_EQ(k.After([&] { keys.Letter("ب"); }), Presses{"Input3"});
    // The Arabic yeh the board takes for the Persian one finds the Persian button.
    EXPECT_EQ(k.After([&] { keys.Letter("\u064A"); }), Presses{"Input2"});
    // A disabled button is skipped, and a letter no button carries presses nothing.
    k.Find("Input3").GetComponent<engine::Button>()->interactable = false;
    EXPECT_EQ(k.After([&] { EXPECT_FALSE(keys.Letter("ب")); }), Presses{});
    EXPECT_EQ(k.After([&] { EXPECT_FALSE(keys.Letter("ژ")); }), Presses{});
}

TEST(KeyboardControlTest, OnWordButtonsALetterPicksTheFirstWordBeginningWithIt) {
    KeyboardScene k;
    sdl::KeyboardControl keys(k.t.engine, Keys());
    const char* words[] = {"سبو", "بار", "سنگ", "ب"};
    for (int i = 0; i < 4; ++i)
        k.Find("Input" + std::to_string(i) + "/Txt").GetComponent<engine::Text>()->text = words[i];
    // A whole one-letter piece wins over a word that starts with the letter.
    EXPECT_EQ(k.After([&] { keys.Letter("ب"); }), Presses{"Input3"});
    EXPECT_EQ(k.After([&] { keys.Letter("س"); }), Presses{"Input0"});
    k.Find("Input0").SetActive(false);
    EXPECT_EQ(k.After([&] { keys.Letter("س"); }), Presses{"Input2"});
    EXPECT_EQ(k.After([&] { EXPECT_FALSE(keys.Letter("و")); }), Presses{}) << "only a word's first letter picks it";
}

TEST(KeyboardControlTest, BackspaceEmptiesTheLastFilledCellThatCanBeEmptied) {
    KeyboardScene k;
    sdl::KeyboardControl keys(k.t.engine, Keys());
    EXPECT_EQ(k.After([&] { keys.Backspace(); }), Presses{"Cell1"});
    // A revealed cell takes no presses: the one before it empties instead.
    k.Find("Cell1").GetComponent<engine::Button>()->interactable = false;
    EXPECT_EQ(k.After([&] { keys.Backspace(); }), Presses{"Cell0"});
    k.Find("Cell0").SetActive(false);
    EXPECT_EQ(k.After([&] { EXPECT_FALSE(keys.Backspace()); }), Presses{});
}

TEST(KeyboardControlTest, EscapeAndEnterPressTheBackAndNextButtonsAndNothingUnderADialog) {
    KeyboardScene k;
    sdl::KeyboardControl keys(k.t.engine, Keys());
    EXPECT_EQ(k.After([&] { keys.Escape(); }), Presses{"Back"});
    // No win dialog and no way into play: Enter finds nothing; with a play button in view it takes that.
    EXPECT_EQ(k.After([&] { EXPECT_FALSE(keys.Enter()); }), Presses{});
    k.Find("Play").SetActive(true);
    k.t.Frames(1);
    EXPECT_EQ(k.After([&] { keys.Enter(); }), Presses{"Play"});

    k.Find("Dialog").SetActive(true);
    k.t.Frames(1);
    // The next-level button comes first, and the play button under the dialog is out of reach anyway.
    EXPECT_EQ(k.After([&] { keys.Enter(); }), Presses{"Next"});
    // The dialog's shade keeps the keyboard off the board and the back button, as it keeps the mouse off.
    EXPECT_EQ(k.After([&] { EXPECT_FALSE(keys.Letter("س")); }), Presses{});
    EXPECT_EQ(k.After([&] { EXPECT_FALSE(keys.Backspace()); }), Presses{});
    EXPECT_EQ(k.After([&] { keys.Escape(); }), Presses{"Close"});
}

TEST(KeyboardControlTest, WithoutBindingsNoKeyPressesAnything) {
    KeyboardScene k;
    sdl::KeyboardControl keys(k.t.engine);
    k.Find("Play").SetActive(true);
    k.t.Frames(1);
    EXPECT_EQ(k.After([&] {
        EXPECT_FALSE(keys.Letter("س"));
        EXPECT_FALSE(keys.Backspace());
        EXPECT_FALSE(keys.Escape());
        EXPECT_FALSE(keys.Enter());
    }),
              Presses{});
}
