#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/sdl/FramePacer.h"
#include "engine/sdl/KeyboardControl.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/WindowPlacement.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Cursor;
union SDL_Event;

namespace engine {
class Engine;
class InputField;
class Scene;
} // namespace engine

namespace sdl {

class AudioMixer;
class MediaAssets;

// The game in a desktop window: a portrait window that shows the canvas scaled to fit (resizable, sharp on
// high-density screens), the frame loop at the pace the picture needs, and the mouse, touch and keyboard
// turned into presses of the game's buttons. Closing the window ends the loop; the game has already stored
// everything by then.
class FrontEnd {
public:
    // Canvas units a wheel notch scrolls, and how far a press may move before it becomes a drag.
    static constexpr float WheelStep = 60;
    static constexpr float DragThreshold = 10;
    // The smallest window, in screen points: half the canvas.
    static constexpr int MinWidth = 270;
    static constexpr int MinHeight = 480;

    struct Options {
        std::string title = "Pendori";
        // The window's size in screen points; 0 picks a portrait size that fits the screen.
        int width = 0;
        int height = 0;
        // The scene whose first drawn frame counts as the first interactive one.
        std::string interactiveScene;
        // Called once each: when the first frame is on the screen, and when the first frame of that scene is.
        std::function<void()> onFirstFrame;
        std::function<void()> onInteractive;
        // Checked after every frame; true ends the loop (benchmarks end the game this way).
        std::function<bool()> done;
        // The picture the window manager shows for the window ("Icons/..."), and the buttons the keys press:
        // the game's choices.
        std::string icon;
        KeyboardControl::Bindings keys;
        // Where the window's size, place and full-screen state are remembered between runs; empty: nowhere.
        std::filesystem::path placementFile;
    };

    FrontEnd(engine::Engine& engine, MediaAssets& media, AudioMixer* audio = nullptr);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // The mixer the front end keeps paused while nothing plays.
    void SetAudio(AudioMixer* audio) { audio_ = audio; }
    // Opens the window; throws with SDL's reason when there is no display to open it on.
    void Open(const Options& options);
    // Runs frames until the window is closed or the game quits; returns the exit status.
    int Run();
    // F11 and Alt+Enter: full screen (the desktop's own size, no mode change) and back to the window as it was.
    void ToggleFullscreen();
    bool Fullscreen() const;
    // The window as it would be remembered now: its place and size out of full screen, and whether it is in it.
    WindowPlacement Placement() const { return placement_; }
    // The picture has stood still long enough that frames now run only for the game's timers.
    bool Idle() const { return pacer_.Idle(); }
    // The window's pixels as last presented, at the drawable's full size (empty when nothing can be read).
    Bitmap Capture();

    // The canvas point under a pointer position in window points, given the window's size in points and its
    // drawable size in pixels (they differ on high-density screens).
    static engine::Vec2 PointerToCanvas(engine::Vec2 point, int windowWidth, int windowHeight, int pixelWidth,
                                        int pixelHeight);
    // Why a window on the video driver SDL chose would be invisible (its offscreen or dummy driver, picked when
    // there is no display), unless SDL_VIDEODRIVER asked for exactly that driver; empty when the window can
    // show.
    static std::string RefuseInvisibleDriver(const char* chosen, const char* asked);
    // A portrait window size (in points) that fits a screen area of this size.
    static void PortraitSize(int usableWidth, int usableHeight, int& width, int& height);

private:
    void Handle(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void HandleText(const char* text);
    void RunFrame(double seconds);
    void Render();
    void UpdateViewport();
    void RememberWindowed();
    void SavePlacement();
    engine::Vec2 ToCanvas(int x, int y) const;
    engine::InputField* FieldAt(engine::Vec2 canvas);

    engine::Engine& engine_;
    MediaAssets& media_;
    AudioMixer* audio_;
    KeyboardControl keyboard_;
    FramePacer pacer_;
    Options options_;
    WindowPlacement placement_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* target_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    SDL_Cursor* handCursor_ = nullptr;
    SDL_Cursor* arrowCursor_ = nullptr;
    uint64_t drawnHash_ = 0;
    const engine::Scene* warmed_ = nullptr; // the prepared scene whose textures have been made
    bool dirty_ = true;
    bool drawStep_ = false; // the engine frame running now is the one to draw
    bool rendered_ = false;
    bool firstFrame_ = false;
    bool interactive_ = false;
    bool closed_ = false;
    // The button under the pointer when it went down, by path: a click needs the release on the same button.
    std::string pressedPath_;
    // The scroll view under the pointer when it went down; moving further than DragThreshold drags it.
    std::string dragPath_;
    engine::Vec2 pointer_; // where the pointer was last seen, on the canvas
    engine::Vec2 dragStart_;
    engine::Vec2 dragLast_;
    bool dragging_ = false;
    // The input field the keyboard types into, by path, so a removed field simply loses the focus.
    std::string focusPath_;
    char lastKey_ = 0;
    bool lastShift_ = false;
};

} // namespace sdl
