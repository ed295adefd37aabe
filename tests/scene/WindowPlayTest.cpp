// The window front end end to end, on SDL's display-less video driver: the real game in a real (hidden) SDL
// window, played with synthetic keyboard and mouse events exactly as SDL delivers a player's.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Instance.h"
#include "engine/ScrollRect.h"
#include "app/GameKeys.h"
#include "engine/sdl/AudioMixer.h"
#include "engine/sdl/FrontEnd.h"
#include "engine/sdl/KeyboardControl.h"
#include "engine/sdl/KeyboardLayout.h"
#include "engine/sdl/MediaAssets.h"
#include "puzzle/Answer.h"
#include "puzzle/AnswerManager.h"
#include "puzzle/LevelManager.h"
#include "platform/AudioService.h"
#include "scene/GameScene.h"
#include "scene/IconCatalogue.h"
#include "scene/LoadingScene.h"
#include "support/TestEngine.h"

namespace {

// Queues only the key's press, with no release after it. Shift travels in the event's own modifier
// field; no separate Shift key event is sent.
void PushKey(SDL_Scancode scancode, SDL_Keycode sym, bool shift = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    SDL_PushEvent(&e);
}

// SDL reports typed characters in an event of their own, apart from the key press, so typing a
// letter takes PushKey and then PushText.
void PushText(const std::string& text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and one byte is held back, so the text stays terminated even when it
    // is too long and gets cut.
    std::strncpy(e.text.text, text.c_str(), sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

// Types a Persian letter the way a player with a Latin keyboard layout does: the key where the standard
// Persian layout has it, which the system reports as a Latin character.
void TypeOnLatinKeyboard(const std::string& letter) {
    const std::string keys = "abcdefghijklmnopqrstuvwxyz";
    for (char k : keys) {
        for (bool shift : {false, true}) {
            // Searches the layout backwards: each Latin key is tried plain and then shifted, until
            // the letter it gives is the wanted one.
            if (sdl::KeyboardLayout::FromPosition(k, shift) == letter) {
                // SDL numbers the scancodes of A to Z in a row, so 'c' gives SDL_SCANCODE_A + 2.
                auto scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (k - 'a'));
                PushKey(scancode, static_cast<SDL_Keycode>(k), shift);
                // The key code above stays lower case even with Shift, as SDL reports it; only the
                // text turns upper case, so shifted 'c' sends the key 'c' and the text "C".
                PushText(std::string(1, shift ? static_cast<char>(k - 'a' + 'A') : k));
                return;
            }
        }
    }
    // The keys off the letter block.
    const std::pair<char, SDL_Scancode> others[] = {{';', SDL_SCANCODE_SEMICOLON},
                                                    {'\'', SDL_SCANCODE_APOSTROPHE},
                                                    {'[', SDL_SCANCODE_LEFTBRACKET},
                                                    {']', SDL_SCANCODE_RIGHTBRACKET},
                                                    {',', SDL_SCANCODE_COMMA}};
    // These keys are tried without Shift only, so a letter found only on their shifted side ends
    // in the failure below.
    for (auto [k, scancode] : others) {
        if (sdl::KeyboardLayout::FromPosition(k, false) == letter) {
            PushKey(scancode, static_cast<SDL_Keycode>(k));
            PushText(std::string(1, k));
            return;
        }
    }
    ADD_FAILURE() << letter << " has no key";
}

// Takes window points, not canvas units, and drops their fractions. Press and release land on the
// same spot, which makes the pair a click.
void PushClick(float x, float y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(x);
        e.button.y = static_cast<int>(y);
        SDL_PushEvent(&e);
    }
}

// Steps run one after the other, each once its wait (real seconds since the step before) has passed.
struct Step {
    double wait;
    std::function<void()> action;
};

// Holds the engine, the media and a script of steps for one window run. A test fills in the steps,
// whose lambdas may refer to the test's locals, and then calls Play, which runs them from inside
// the front end's loop.
struct WindowGame {
    testing_support::TestEngine t;
    sdl::MediaAssets media{testing_support::AssetsDir(), &IconCatalogue::EmojiFor};
    std::vector<Step> steps;
    std::filesystem::path placementFile;
    sdl::FrontEnd* front = nullptr; // while Play runs

    WindowGame() {
        // No display is needed: the tests ask for SDL's dummy drivers by name, unless the caller chose others.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // The last argument, 0, keeps a value that is already set. The sound test depends on this:
        // it chooses the disk driver before it builds its WindowGame.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The callback keeps this object's address, so a WindowGame has to stay where it was
        // built.
        t.engine.GetResources().SetPictureSource([this](const std::string& p) { return media.HasPicture(p); });
        GameScene::Register(t.engine);
        LoadingScene::Register(t.engine);
        t.engine.LoadScene(LoadingScene::Name);
    }
    engine::Scene& Scene() { return *t.engine.ActiveScene(); }
    // False both when no object has the path and when the object is there but not active in the
    // hierarchy.
    bool Shown(const std::string& path) {
        engine::GameObject* o = Scene().Find(path);
        return o && o->ActiveInHierarchy();
    }
    std::vector<Answer*> Cells() { return engine::InstanceOf<AnswerManager>().AnswerList(); }
    int Filled() {
        int n = 0;
        for (Answer* a : Cells()) n += a->Fill() ? 1 : 0;
        return n;
    }

    // Runs the game in a 270 x 480 window (half the canvas) until every step is done and the window is closed.
    int Play(sdl::AudioMixer* audio = nullptr) {
        sdl::FrontEnd front(t.engine, media, audio);
        // The local variable hides the member of the same name. Its address is published so that
        // steps can ask about the window, and is withdrawn again before the local goes out of
        // scope.
        this->front = &front;
        sdl::FrontEnd::Options o;
        o.width = 270;
        o.height = 480;
        o.placementFile = placementFile;
        o.keys = GameKeys::Bindings();
        o.interactiveScene = GameScene::Name;
        bool interactive = false;
        // No step runs until the front end reports the interactive scene, so keys and clicks are
        // not spent on the loading screen.
        o.onInteractive = [&] { interactive = true; };
        std::size_t next = 0;
        // The first step's wait counts from here, before the window opens. With a wait of 1.0 and
        // a scene that turns interactive after 1.4 seconds, that step runs at the first poll
        // afterwards.
        auto last = std::chrono::steady_clock::now();
        auto start = last;
        // Polled while the window runs, and starts at most one step a call. It returns true only
        // on the timeout; a normal run ends through the quit or close event that the last step
        // queues.
        o.done = [&] {
            auto now = std::chrono::steady_clock::now();
            // Bounds the whole run, so a scene that does not become interactive, or a window that
            // does not close, fails the test instead of hanging it.
            if (std::chrono::duration<double>(now - start).count() > 60) {
                ADD_FAILURE() << "the window play took too long, stuck before step " << next;
                return true;
            }
            if (!interactive || next >= steps.size()) return false;
            if (std::chrono::duration<double>(now - last).count() < steps[next].wait) return false;
            // The index moves on before the action runs, so a step is not repeated. A failed
            // ASSERT inside an action leaves only that lambda, and the later steps still run.
            steps[next++].action();
            last = now;
            return false;
        };
        front.Open(o);
        int status = front.Run();
        // A window that closes early could still return a good status, so the count of steps run
        // is checked as well.
        EXPECT_EQ(next, steps.size()) << "the window closed before every step ran";
        this->front = nullptr;
        return status;
    }
};

} // namespace

// A step only queues events, which the window handles after the step returns. The effect of a key
// is therefore checked at the start of the following step, once its wait has passed.
TEST(WindowPlayTest, TheKeyboardAloneTakesAPlayerFromHomeThroughLevelOneToLevelTwo) {
    WindowGame g;
    // Filled once the board is up and used again by later steps, so it lives outside the lambdas.
    std::vector<std::string> answer;
    g.steps = {
        {1.0, [&] { PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN); }}, // play
        {0.8,
         [&] {
             EXPECT_TRUE(g.Shown("Game/Canvas/LevelPanel"));
             PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN); // start
         }},
        {0.8,
         [&] {
             ASSERT_TRUE(g.Shown("Game/Canvas/GamePanel"));
             // Level 1's lesson covers the board until Escape closes it.
             EXPECT_TRUE(g.Shown("Game/Canvas/Messages/Text"));
             PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
         }},
        {0.4,
         [&] {
             EXPECT_FALSE(g.Shown("Game/Canvas/Messages/Text"));
             // The right letters are read from the cells in board order, which is also the order
             // they are typed in below.
             for (Answer* a : g.Cells()) answer.push_back(a->TrueValue());
             ASSERT_FALSE(answer.empty());
             TypeOnLatinKeyboard(answer[0]);
         }},
        {0.3,
         [&] {
             EXPECT_EQ(g.Filled(), 1);
             PushKey(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
         }},
        {0.3,
         [&] {
             EXPECT_EQ(g.Filled(), 0) << "Backspace left the cell filled";
             // The whole answer is queued in one step, first letter included, because Backspace
             // has emptied its cell again.
             for (const std::string& letter : answer) TypeOnLatinKeyboard(letter);
         }},
        {1.0,
         [&] {
             EXPECT_EQ(g.Filled(), static_cast<int>(answer.size()));
             EXPECT_TRUE(g.Shown("Game/Canvas/Messages/YouWin")) << "no win dialog after the right answer";
             PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN); // next level
         }},
        {1.0,
         [&] {
             // Checks the level number as well as the closed dialog and the empty board, since
             // those two alone would also fit a restart of level 1.
             EXPECT_EQ(engine::InstanceOf<LevelManager>().LevelNumber(), 2);
             EXPECT_FALSE(g.Shown("Game/Canvas/Messages/YouWin"));
             EXPECT_EQ(g.Filled(), 0);
             SDL_Event quit{};
             quit.type = SDL_QUIT;
             SDL_PushEvent(&quit);
         }},
    };
    // The steps assigned above run only inside this call.
    EXPECT_EQ(g.Play(), 0);
}

TEST(WindowPlayTest, AClickInAScaledWindowPressesTheButtonDrawnThere) {
    WindowGame g;
    // Finds the first shown button with the label and clicks its centre at the moment of the call,
    // so each step uses the layout then on screen. A button centred at canvas (300, 640) is
    // clicked at window point (150, 320).
    auto clickOn = [&](const std::string& label) {
        auto buttons = sdl::KeyboardControl::ShownButtons(g.Scene().Root(), label);
        ASSERT_FALSE(buttons.empty()) << label;
        engine::Vec2 c = buttons.front()->Object().WorldRect().Center();
        PushClick(c.x / 2, c.y / 2); // the window is half the canvas
    };
    g.steps = {
        {1.0, [&] { clickOn("UiManager.GoToLevelPanel"); }},
        {0.8, [&] { clickOn("LevelManager.StartBtn"); }},
        {0.8, [&] { clickOn("MessageManager.TextMessage(false)"); }}, // level 1's lesson
        {0.4,
         [&] {
             ASSERT_TRUE(g.Shown("Game/Canvas/GamePanel"));
             clickOn(GameKeys::Bindings().letter);
         }},
        {0.3,
         [&] {
             EXPECT_EQ(g.Filled(), 1);
             // A press that slides off its button before the release presses nothing.
             SDL_Event down{}, up{};
             down.type = SDL_MOUSEBUTTONDOWN;
             down.button.button = SDL_BUTTON_LEFT;
             // The cell just filled now offers a button that clears it, so an unwanted press would
             // show up as an emptied cell.
             auto cell = sdl::KeyboardControl::ShownButtons(g.Scene().Root(), "Answer.ClearAnswerBtn");
             ASSERT_FALSE(cell.empty());
             engine::Vec2 c = cell.front()->Object().WorldRect().Center();
             down.button.x = static_cast<int>(c.x / 2);
             down.button.y = static_cast<int>(c.y / 2);
             // Copying the press keeps its button and x, so only the type and the height differ.
             // Height 5 is at the very top of the window, away from the cell.
             up = down;
             up.type = SDL_MOUSEBUTTONUP;
             up.button.y = 5;
             SDL_PushEvent(&down);
             SDL_PushEvent(&up);
         }},
        {0.3,
         [&] {
             // Still one filled cell: the clear button was not pressed.
             EXPECT_EQ(g.Filled(), 1);
             SDL_Event close{};
             close.type = SDL_WINDOWEVENT;
             // Ends the run through the window's close event, where the other tests send SDL_QUIT.
             close.window.event = SDL_WINDOWEVENT_CLOSE;
             SDL_PushEvent(&close);
         }},
    };
    EXPECT_EQ(g.Play(), 0);
}

namespace {

// Motion and button events keep their data in different members of SDL's event union, so each kind
// fills its own. The held flag matters for motion only.
void PushMouse(Uint32 type, float x, float y, bool held) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<int>(x);
        e.motion.y = static_cast<int>(y);
        // For motion the state is a mask of the buttons being held, which is what marks the
        // movement as a drag.
        e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(x);
        e.button.y = static_cast<int>(y);
    }
    SDL_PushEvent(&e);
}

} // namespace

TEST(WindowPlayTest, TheWheelAndADragScrollTheSeasonListAndADragPressesNothing) {
    WindowGame g;
    const std::string content = "Game/Canvas/Messages/Seasons/Card/ScrollView/ScrollContentSeasons";
    // Looks the list up afresh at each call, so it gives the current offset. The object must
    // exist, which the step that first uses it asserts beforehand.
    auto top = [&] { return g.Scene().Find(content)->LocalPosition().y; };
    engine::Vec2 centre; // the list's middle, in window points (the window is half the canvas)
    float start = 0;
    g.steps = {
        {1.0,
         [&] {
             auto play = sdl::KeyboardControl::ShownButtons(g.Scene().Root(), "UiManager.GoToLevelPanel");
             ASSERT_FALSE(play.empty());
             // Presses by path, without the mouse: these first steps only have to bring up the
             // list.
             g.t.engine.QueuePress(play.front()->Object().Path());
         }},
        {0.8,
         [&] {
             auto seasons = sdl::KeyboardControl::ShownButtons(g.Scene().Root(), "LevelManager.ShowSeasonsList(Words)");
             ASSERT_FALSE(seasons.empty());
             g.t.engine.QueuePress(seasons.front()->Object().Path());
         }},
        {1.0,
         [&] {
             ASSERT_TRUE(g.Shown(content));
             // Measured on the parent, the visible frame, because the content itself moves as it
             // scrolls.
             engine::Rect view = g.Scene().Find(content)->Parent()->WorldRect();
             centre = {view.Center().x / 2, view.Center().y / 2};
             start = top();
             // The wheel event below is given no position, so the pointer is first moved over the
             // list.
             PushMouse(SDL_MOUSEMOTION, centre.x, centre.y, false);
             SDL_Event wheel{};
             wheel.type = SDL_MOUSEWHEEL;
             wheel.wheel.y = -2; // towards the player: further down the list
             SDL_PushEvent(&wheel);
         }},
        {0.3,
         [&] {
             // Scrolling down moves the content up, which lowers its y: two notches take off two
             // wheel steps.
             EXPECT_FLOAT_EQ(top(), start - 2 * sdl::FrontEnd::WheelStep) << "the wheel did not scroll down";
             start = top();
             // Drag the list up by 100 points (200 canvas units) from over an entry, and let go there.
             PushMouse(SDL_MOUSEBUTTONDOWN, centre.x, centre.y, true);
             // Ten moves of 10 points each, from 10 to 100 above the centre, so the list sees a
             // gradual drag and not one jump.
             for (int i = 1; i <= 10; ++i) PushMouse(SDL_MOUSEMOTION, centre.x, centre.y - 10 * i, true);
             PushMouse(SDL_MOUSEBUTTONUP, centre.x, centre.y - 100, false);
         }},
        {0.5,
         [&] {
             // 100 window points are 200 canvas units at half scale, hence the 200; one unit of
             // slack allows for the rounding of pointer positions to whole points.
             EXPECT_NEAR(top(), start - 200, 1) << "the drag did not move the list with the pointer";
             EXPECT_TRUE(g.Shown("Game/Canvas/Messages/Seasons")) << "the drag pressed an entry";
             EXPECT_FALSE(g.Shown("Game/Canvas/Messages/Levels"));
             // The wheel far up stops at the list's top.
             SDL_Event wheel{};
             wheel.type = SDL_MOUSEWHEEL;
             wheel.wheel.y = 100;
             SDL_PushEvent(&wheel);
         }},
        {0.3,
         [&] {
             // A hundred notches would overshoot by far, so exactly 0 shows that the offset is
             // clamped at the top.
             EXPECT_FLOAT_EQ(top(), 0);
             SDL_Event quit{};
             quit.type = SDL_QUIT;
             SDL_PushEvent(&quit);
         }},
    };
    EXPECT_EQ(g.Play(), 0);
}

// The sounds reach the audio device: SDL's disk driver stands in for a sound card and writes what it is given.
TEST(WindowPlayTest, PressingButtonsPlaysTheirSoundsOnTheAudioDevice) {
    testing_support::TempDir dir;
    auto output = dir.Path() / "audio.raw";
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because later setenv calls may invalidate the pointer from getenv. After
    // that, the pointer only tells whether the variable was set at all.
    std::string saved = before ? before : "";
    // Set before the WindowGame is built, and with 1 to replace any value already there.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    {
        // The game and the mixer are destroyed at the end of this block, before the output file is
        // read.
        WindowGame g;
        std::vector<std::filesystem::path> clips;
        for (const char* name :
             {"Button", "Select", "Remove", "Clear", "LevelWin", "WrongAnswer", "OpenChest", "Coin", "RewardCoin"}) {
            clips.push_back(testing_support::AssetsDir() / "sounds" / (std::string(name) + ".wav"));
        }
        // Built after the game because it uses the engine's log, and so destroyed before it.
        sdl::AudioMixer mixer(clips, g.t.engine.GetLog());
        ASSERT_TRUE(mixer.HasDevice());
        // The engine is handed a plain pointer to a local mixer, so the service is set back to
        // null before the mixer goes away.
        g.t.engine.GetServices().Provide<platform::AudioService>(&mixer);
        g.steps = {
            {1.0, [] { PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN); }}, // the play button clicks
            {0.8, [] { PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN); }},
            {0.8, [] { PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE); }}, // level 1's lesson
            {0.4, [&] { TypeOnLatinKeyboard(g.Cells().front()->TrueValue()); }},
            {0.6,
             [] {
                 SDL_Event quit{};
                 quit.type = SDL_QUIT;
                 SDL_PushEvent(&quit);
             }},
        };
        EXPECT_EQ(g.Play(&mixer), 0);
        g.t.engine.GetServices().Provide<platform::AudioService>(nullptr);
    }
    if (before) {
        // The environment belongs to the whole process, so the driver is put back for tests that
        // run later: the old value if there was one, otherwise unset.
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    std::ifstream in(output, std::ios::binary);
    std::vector<float> samples;
    // The file is read as bare 32-bit floats from its first byte; an incomplete sample at the end
    // stops the loop.
    float v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    float peak = 0;
    for (float x : samples) peak = std::max(peak, std::abs(x));
    EXPECT_GT(samples.size(), 1000u) << "nothing reached the device";
    // The size alone proves little, as silence is written as samples too. The peak, taken over
    // absolute values, shows that a sound was really mixed in.
    EXPECT_GT(peak, 0.2f) << "the device heard only silence";
}

// F11 and Alt+Enter switch full screen on and off (Alt+Enter is not the game's Enter), and the window's size
// and full-screen state are remembered for the next run.
TEST(WindowPlayTest, FullScreenKeysToggleAndTheWindowIsRememberedForTheNextRun) {
    testing_support::TempDir dir;
    auto file = dir.Path() / "pendori" / "window.json";
    // Collects the full-screen state after each switch, then whether the home panel is still
    // shown, for one comparison at the end.
    std::vector<bool> seen;
    {
        WindowGame g;
        g.placementFile = file;
        // Built by hand because PushKey can set no modifier but Shift.
        auto pushAltEnter = [] {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.state = SDL_PRESSED;
            e.key.keysym.scancode = SDL_SCANCODE_RETURN;
            e.key.keysym.sym = SDLK_RETURN;
            e.key.keysym.mod = KMOD_LALT;
            SDL_PushEvent(&e);
        };
        g.steps = {
            {0.3, [&] { PushKey(SDL_SCANCODE_F11, SDLK_F11); }},
            {0.3,
             [&] {
                 seen.push_back(g.front->Fullscreen());
                 pushAltEnter();
             }},
            {0.3,
             [&] {
                 seen.push_back(g.front->Fullscreen());
                 pushAltEnter();
             }},
            {0.3,
             [&] {
                 seen.push_back(g.front->Fullscreen());
                 // Alt+Enter on the home screen did not press its play button.
                 seen.push_back(g.Shown("Game/Canvas/HomePanel"));
             }},
            {0.3,
             [] {
                 // Quits while full screen is on, so that is the state to be remembered.
                 SDL_Event quit{};
                 quit.type = SDL_QUIT;
                 SDL_PushEvent(&quit);
             }},
        };
        EXPECT_EQ(g.Play(), 0);
    }
    // F11 turns full screen on, the first Alt+Enter off and the second on again; the last true is
    // the home panel still being shown.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, true}));
    auto saved = sdl::WindowPlacement::Load(file);
    // Fatal, because the lines below read through the result.
    ASSERT_TRUE(saved) << "nothing remembered in " << file;
    EXPECT_TRUE(saved->fullscreen);
    EXPECT_EQ(saved->width, 270); // the window's own size, not the full screen's
    EXPECT_EQ(saved->height, 480);
    {
        // A second game with the same placement file plays the part of the next run. It sends no
        // full-screen key, so the state it sees comes from the file.
        WindowGame g;
        g.placementFile = file;
        g.steps = {{0.2, [&] {
                        // Replaces the earlier results, so the final comparison concerns this run
                        // alone.
                        seen = {g.front->Fullscreen()};
                        SDL_Event quit{};
                        quit.type = SDL_QUIT;
                        SDL_PushEvent(&quit);
                    }}};
        EXPECT_EQ(g.Play(), 0);
    }
    EXPECT_EQ(seen, (std::vector<bool>{true}));
}
