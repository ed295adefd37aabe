/*
 * Runs the game in a window: waits for input or the next beat, passes events to the scene and
 * draws when the picture has changed. Open must come before Run, which alternates Handle for
 * events with RunFrame for time; drawing happens in Render, a hook set on the engine. Focus, press
 * and drag are remembered as object paths and looked up again at each use, so an object destroyed
 * in between is simply not found. Handlers wake pacer_ to hasten the next frame and set dirty_ to
 * force a draw.
 */
#include "engine/sdl/FrontEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <vector>

#include <SDL.h>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Layout.h"
#include "engine/ScrollRect.h"
#include "engine/sdl/AudioMixer.h"
#include "engine/sdl/KeyboardLayout.h"
#include "engine/sdl/MediaAssets.h"
#include "engine/Utf8.h"

namespace sdl {
namespace {

// A long stall (a dragged window, a suspended laptop) is caught up in steps no longer than this, so timers
// and animations see ordinary frames; the clocks still move by the whole time.
constexpr double LongestStep = 0.25;
// Together this covers ten seconds. A longer stall gets longer steps, not more of them: 60 seconds
// become 40 steps of 1.5 seconds.
constexpr int MostCatchUpSteps = 40;

// The topmost shown object under a point that takes presses or typing, drawn order reversed.
engine::GameObject* TopTarget(engine::GameObject& object, engine::Vec2 p) {
    // A hidden object hides its whole subtree, so its children are not looked at.
    if (!object.ActiveSelf() || object.IsDestroyed()) return nullptr;
    // Children come before the object's own rectangle test, so a child that reaches outside its
    // parent can still be hit.
    for (std::size_t i = object.ChildCount(); i-- > 0;) {
        if (engine::GameObject* hit = TopTarget(*object.Child(i), p)) return hit;
    }
    if (!object.WorldRect().Contains(p)) return nullptr;
    if (auto* f = object.GetComponent<engine::InputField>(); f && f->Enabled()) return &object;
    if (auto* b = object.GetComponent<engine::Button>(); b && b->CanPress()) return &object;
    // Null lets the search go on to siblings beneath, so a plain picture lying over a button does
    // not block it.
    return nullptr;
}

// The scroll view a wheel turn or a drag at a point moves: the one under the topmost pressable thing there (a
// list's entries are buttons), or under the point itself; none when something else, such as a dialog's shade,
// covers the point.
engine::ScrollRect* ScrollAt(engine::GameObject& root, engine::Vec2 p) {
    // Unlike TopTarget, this also stops at scroll views and passes over input fields, so a wheel
    // turn above a field reaches the list around it.
    std::function<engine::GameObject*(engine::GameObject&)> top = [&](engine::GameObject& o) -> engine::GameObject* {
        if (!o.ActiveSelf() || o.IsDestroyed()) return nullptr;
        for (std::size_t i = o.ChildCount(); i-- > 0;) {
            if (engine::GameObject* hit = top(*o.Child(i))) return hit;
        }
        if (!o.WorldRect().Contains(p)) return nullptr;
        auto* b = o.GetComponent<engine::Button>();
        auto* s = o.GetComponent<engine::ScrollRect>();
        return (b && b->CanPress()) || (s && s->Enabled()) ? &o : nullptr;
    };
    // Climbs from the hit object, so the innermost enabled view with content wins. A button with
    // no such view above it ends in null, even if a list lies beneath.
    for (engine::GameObject* o = top(root); o; o = o->Parent()) {
        if (auto* s = o->GetComponent<engine::ScrollRect>(); s && s->Enabled() && s->content) return s;
    }
    return nullptr;
}

} // namespace

FrontEnd::FrontEnd(engine::Engine& engine, MediaAssets& media, AudioMixer* audio)
    : engine_(engine), media_(media), audio_(audio), keyboard_(engine) {}

// The hook captures this and has to go first. After that, things are released before what they
// draw on: renderer_ before target_, target_ before window_.
FrontEnd::~FrontEnd() {
    engine_.SetRenderHook(nullptr);
    renderer_.reset();
    if (handCursor_) SDL_FreeCursor(handCursor_);
    if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
    if (target_) SDL_DestroyRenderer(target_);
    if (window_) SDL_DestroyWindow(window_);
    // The pointer is only tested here, as a sign that Open created a window; when it fails
    // earlier, Open shuts the video subsystem down itself.
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void FrontEnd::PortraitSize(int usableWidth, int usableHeight, int& width, int& height) {
    // Most of the screen's height, in the canvas's proportions, and never wider than the screen.
    double h = std::max(320.0, usableHeight * 0.9);
    // The height leads at first: 1000 usable gives 900, and 300 gives the floor of 320.
    double w = h * engine::Engine::CanvasWidth / engine::Engine::CanvasHeight;
    // When that is too wide, the width leads and the height follows, possibly below 320. An
    // unknown width of 0 skips the check.
    if (usableWidth > 0 && w > usableWidth * 0.95) {
        w = usableWidth * 0.95;
        h = w * engine::Engine::CanvasHeight / engine::Engine::CanvasWidth;
    }
    width = static_cast<int>(std::lround(w));
    height = static_cast<int>(std::lround(h));
}

engine::Vec2 FrontEnd::PointerToCanvas(engine::Vec2 point, int windowWidth, int windowHeight, int pixelWidth,
                                       int pixelHeight) {
    // Mouse positions come in window units, which can be coarser than pixels: a window 800 wide
    // with 1600 pixels has kx 2, so x 100 is pixel 200. The viewport then maps pixels to the
    // canvas. A zero window size falls back to 1 instead of dividing by zero.
    float kx = windowWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(windowWidth) : 1;
    float ky = windowHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(windowHeight) : 1;
    Renderer::Viewport v = Renderer::Fit(pixelWidth, pixelHeight);
    return v.ToCanvas({point.x * kx, point.y * ky});
}

// An empty result means no objection, which is also the answer when chosen is null.
std::string FrontEnd::RefuseInvisibleDriver(const char* chosen, const char* asked) {
    std::string driver = chosen ? chosen : "";
    if (driver != "offscreen" && driver != "dummy") return "";
    // Asked for by name (tests, benchmarks, a screenshot run): the caller knows nothing will show.
    if (asked && SDL_strcasecmp(asked, driver.c_str()) == 0) return "";
    return "no display to open a window on (SDL fell back to its " + driver + " video driver, which shows nothing)";
}

void FrontEnd::Open(const Options& options) {
    options_ = options;
    keyboard_.SetBindings(options.keys);
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A game that waits on events should not keep the screen saver away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("no display to open a window on (") + SDL_GetError() + ")");
    }
    // SDL_VIDEODRIVER tells a driver somebody asked for from one SDL fell back to.
    if (std::string refusal = RefuseInvisibleDriver(SDL_GetCurrentVideoDriver(), std::getenv("SDL_VIDEODRIVER"));
        !refusal.empty()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(refusal);
    }
    int w = options.width, h = options.height;
    // Width and height count only as a pair; if either is missing, both are worked out from the
    // screen. 1280 x 1000 is assumed when its bounds cannot be read.
    if (w <= 0 || h <= 0) {
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1280, 1000};
        PortraitSize(usable.w, usable.h, w, h);
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    bool fullscreen = false;
    // Where the player left it, if a screen still shows that place.
    if (auto saved = options.placementFile.empty() ? std::nullopt : WindowPlacement::Load(options.placementFile)) {
        std::vector<WindowPlacement::Rect> screens;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect r;
            if (SDL_GetDisplayUsableBounds(i, &r) == 0) screens.push_back({r.x, r.y, r.w, r.h});
        }
        // A place on a screen that is gone fails this test, and the centred default stays.
        if (saved->FitScreens(screens, MinWidth, MinHeight)) {
            x = saved->x;
            y = saved->y;
            w = saved->width;
            h = saved->height;
        }
        // Taken over even when the saved place no longer fits, since fullscreen does not depend on
        // it.
        fullscreen = saved->fullscreen;
    }
    // The window starts hidden, and Run shows it after one frame has run, so it does not first
    // appear blank.
    window_ = SDL_CreateWindow(options.title.c_str(), x, y, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) {
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open the window (" + reason + ")");
    }
    SDL_SetWindowMinimumSize(window_, MinWidth, MinHeight);
    // Records the position the window really got, in place of the centring constants.
    RememberWindowed();
    target_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software renderer is the fallback for machines without usable acceleration.
    if (!target_) target_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    // Nothing is undone before this throw: window_ is set by now, so the destructor closes it and
    // shuts video down.
    if (!target_) throw std::runtime_error(std::string("cannot draw in the window (") + SDL_GetError() + ")");
    if (const Bitmap* icon = options.icon.empty() ? nullptr : media_.Picture(options.icon)) {
        // The surface borrows the bitmap's pixels without copying them, so freeing it leaves the
        // picture in media_ intact.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon->Data()), icon->Width(),
                                                            icon->Height(), 32, icon->Pitch(), SDL_PIXELFORMAT_RGBA32);
        if (s) {
            SDL_SetWindowIcon(window_, s);
            SDL_FreeSurface(s);
        }
    }
    renderer_ = std::make_unique<Renderer>(target_, media_);
    handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    arrowCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    UpdateViewport();
    // The window was just created windowed, so toggling amounts to switching fullscreen on.
    if (fullscreen) ToggleFullscreen();
    engine_.SetRenderHook([this] { Render(); });
    // SDL_TEXTINPUT events depend on this, and both field typing and the game's letters come from
    // them.
    SDL_StartTextInput();
}

bool FrontEnd::Fullscreen() const {
    // The desktop flag is made of several bits, one of them shared with ordinary fullscreen, so
    // the whole mask is compared.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void FrontEnd::ToggleFullscreen() {
    if (!window_) return;
    bool on = !Fullscreen();
    // Must happen before the switch, because afterwards the window reports the screen's size.
    if (on) RememberWindowed();
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!on && placement_.width > 0) {
        // Back to the window as it was; not every window manager restores it by itself.
        SDL_SetWindowSize(window_, placement_.width, placement_.height);
        SDL_SetWindowPosition(window_, placement_.x, placement_.y);
    }
    // Asked anew instead of copied from on, since the switch may have been refused.
    placement_.fullscreen = Fullscreen();
    UpdateViewport();
    pacer_.Wake();
}

void FrontEnd::RememberWindowed() {
    // In fullscreen the measured size is the screen's and would overwrite the one to return to.
    if (!window_ || Fullscreen()) return;
    SDL_GetWindowPosition(window_, &placement_.x, &placement_.y);
    SDL_GetWindowSize(window_, &placement_.width, &placement_.height);
}

void FrontEnd::SavePlacement() {
    if (!window_ || options_.placementFile.empty()) return;
    RememberWindowed();
    placement_.fullscreen = Fullscreen();
    placement_.Save(options_.placementFile);
}

void FrontEnd::UpdateViewport() {
    if (!renderer_) return;
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(target_, &pw, &ph);
    renderer_->SetViewport(Renderer::Fit(pw, ph));
    // Forces the next Render to draw even if the scene's hash is the same as before.
    dirty_ = true;
}

engine::Vec2 FrontEnd::ToCanvas(int x, int y) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(target_, &pw, &ph);
    return PointerToCanvas({static_cast<float>(x), static_cast<float>(y)}, ww, wh, pw, ph);
}

engine::InputField* FrontEnd::FieldAt(engine::Vec2 canvas) {
    engine::Scene* scene = engine_.ActiveScene();
    if (!scene) return nullptr;
    // The topmost target decides: a button lying over a field gives null, not the field beneath.
    engine::GameObject* hit = TopTarget(scene->Root(), canvas);
    return hit ? hit->GetComponent<engine::InputField>() : nullptr;
}

Bitmap FrontEnd::Capture() {
    if (!target_) return {};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(target_, &w, &h);
    // Read back what the last frame drew: draw it again, since a presented buffer may be gone.
    renderer_->Draw();
    Bitmap out(w, h);
    // The read has to come between Draw and the present below. When it fails, the result is an
    // empty picture.
    if (SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_RGBA32, out.Data(), out.Pitch()) != 0) return {};
    SDL_RenderPresent(target_);
    return out;
}

int FrontEnd::Run() {
    if (!window_) throw std::logic_error("the window is not open");
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // A steady counter in seconds; only differences between its values are used.
    auto now = [frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    RunFrame(FramePacer::FrameSeconds);
    SDL_ShowWindow(window_);
    double lastFrame = now();
    while (!closed_ && !engine_.QuitRequested()) {
        SDL_Event event;
        // Asked again after every event: input wakes the pacer, and a timer may be due before the next beat.
        auto nextFrame = [&] { return lastFrame + pacer_.Interval(engine_.SecondsUntilDue()); };
        double wait = nextFrame() - now();
        // Rounding up keeps the wait from ending just short of the beat: 16.2 ms waits 17. It
        // returns at the first event, and the loop below drains the rest so that one frame answers
        // them all.
        if (wait > 0.001 && SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(wait * 1000)))) Handle(event);
        while (SDL_PollEvent(&event)) Handle(event);
        if (closed_) break;
        double t = now();
        // An event can end the wait before the beat. A mouse move 5 ms after a frame goes back to
        // waiting; after a long rest, waking shortens the interval to 1/60 second, which has
        // already passed, so the frame runs at once.
        if (t < nextFrame() - 0.001) continue;
        // Measured from start to start, so the time a frame takes is counted in the next one and
        // the game's clock does not fall behind.
        double elapsed = t - lastFrame;
        lastFrame = t;
        RunFrame(elapsed);
        if (audio_) audio_->Idle();
        if (options_.done && options_.done()) break;
    }
    // Each normal way out of the loop leads here, while the window still exists to be measured.
    SavePlacement();
    return 0;
}

void FrontEnd::RunFrame(double seconds) {
    // An ordinary frame is one step; 1.1 seconds are 5 steps of 0.22. The lower bound of 1 also
    // keeps zero seconds from dividing by zero below.
    int steps = std::clamp(static_cast<int>(std::ceil(seconds / LongestStep)), 1, MostCatchUpSteps);
    double step = seconds / steps;
    rendered_ = false;
    for (int i = 0; i < steps && !engine_.QuitRequested(); ++i) {
        drawStep_ = i + 1 == steps; // only the last step of a catch-up draws
        engine_.Frame(step);
    }
    // Shut again after the loop, so a hook call from outside these steps draws nothing.
    drawStep_ = false;
    // A frame that drew nothing (no scene yet) still counts towards going idle.
    if (!rendered_) pacer_.FrameDone(false);
    // A scene built ahead of its switch (behind the loading screen) gets its texts shaped and its pictures
    // made now, while the screen waits, instead of in its first frame.
    if (engine::Scene* next = engine_.PreparedScene(); next && next != warmed_ && renderer_) {
        // Remembered so that a waiting scene is warmed once and not again after each frame.
        warmed_ = next;
        // Layout comes first, so that warming works with the rectangles the scene will have.
        engine::Layout::Apply(next->Root());
        renderer_->Warm(next->Root());
    }
}

void FrontEnd::Render() {
    if (!drawStep_) return;
    rendered_ = true;
    engine::Scene* scene = engine_.ActiveScene();
    if (!scene || !renderer_) return;
    engine::InputField* focus = nullptr;
    // The path is looked up in each drawn frame. If the field is gone, hidden or belongs to
    // another scene, focus is dropped and keys go to the game again.
    if (!focusPath_.empty()) {
        engine::GameObject* o = scene->Find(focusPath_);
        focus = o && o->ActiveInHierarchy() ? o->GetComponent<engine::InputField>() : nullptr;
        if (!focus) focusPath_.clear();
    }
    renderer_->SetFocus(focus);
    engine::GameObject* pressed = pressedPath_.empty() ? nullptr : scene->Find(pressedPath_);
    // A hidden button loses its pressed look, but the path stays, because the release still has to
    // be matched against it.
    renderer_->SetPressed(pressed && pressed->ActiveInHierarchy() ? pressed : nullptr);
    uint64_t hash = renderer_->Prepare(scene->Root());
    // An equal hash means the window already shows this picture, so both drawing and presenting
    // are skipped unless dirty_ asks for them.
    bool changed = hash != drawnHash_;
    if (changed || dirty_) {
        renderer_->Draw();
        SDL_RenderPresent(target_);
        drawnHash_ = hash;
        dirty_ = false;
    }
    // Only a changed picture counts as motion; a redraw forced by dirty_ alone does not keep the
    // pacer fast.
    pacer_.FrameDone(changed);
    if (!firstFrame_) {
        // Set before the callback, so that it cannot fire twice even if it leads to another frame.
        firstFrame_ = true;
        if (options_.onFirstFrame) options_.onFirstFrame();
    }
    if (!interactive_ && scene->Name() == options_.interactiveScene) {
        interactive_ = true;
        if (options_.onInteractive) options_.onInteractive();
    }
}

void FrontEnd::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        closed_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateViewport();
        if (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            RememberWindowed();
        // The window's contents were lost though the scene did not change, so the hash alone would
        // not bring them back.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) dirty_ = true;
        pacer_.Wake();
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // Textures made on the old device state are no longer good. They are dropped, and dirty_
        // makes the next Render draw despite an equal hash.
        renderer_->ResetTextures();
        dirty_ = true;
        pacer_.Wake();
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Kept for any mouse button, because the wheel case looks for its scroll view at pointer_.
        pointer_ = ToCanvas(event.button.x, event.button.y);
        if (event.button.button == SDL_BUTTON_LEFT) {
            engine::Vec2 p = pointer_;
            if (engine::InputField* field = FieldAt(p)) {
                focusPath_ = field->Object().Path();
            } else {
                // Pressing anywhere but on a field ends typing. The button is only noted here; the
                // click waits for the release.
                focusPath_.clear();
                engine::Button* b = engine_.HitTest(p);
                pressedPath_ = b ? b->Object().Path() : std::string();
            }
            engine::Scene* scene = engine_.ActiveScene();
            // Noted alongside the pressed button, since only later movement tells a click from a
            // drag.
            engine::ScrollRect* scroll = scene ? ScrollAt(scene->Root(), p) : nullptr;
            dragPath_ = scroll ? scroll->Object().Path() : std::string();
            dragStart_ = dragLast_ = p;
            dragging_ = false;
            pacer_.Wake();
        }
        break;
    case SDL_MOUSEWHEEL: {
        engine::Scene* scene = engine_.ActiveScene();
        if (engine::ScrollRect* scroll = scene ? ScrollAt(scene->Root(), pointer_) : nullptr) {
            // preciseY carries parts of a notch from finer devices; when it is zero, the
            // whole-notch value is used.
            float notches = event.wheel.preciseY != 0 ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
            // A flipped wheel reports the opposite sign, which is turned back here.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            // Turning the wheel away from the player (up) shows what lies above: the content moves down.
            scene->Guard("scrolling", [&] { scroll->ScrollBy(notches * WheelStep); });
            pacer_.Wake();
        }
        break;
    }
    case SDL_MOUSEBUTTONUP:
        // A drag has already cleared pressedPath_, so letting go after one skips the click below.
        if (event.button.button == SDL_BUTTON_LEFT) {
            dragPath_.clear();
            dragging_ = false;
        }
        if (event.button.button == SDL_BUTTON_LEFT && !pressedPath_.empty()) {
            engine::Vec2 p = ToCanvas(event.button.x, event.button.y);
            // A click is a press and a release on the same button; sliding off it cancels.
            engine::Button* b = engine_.HitTest(p);
            // Comparing paths, not pointers, lets a button rebuilt between press and release still
            // count.
            if (b && b->Object().Path() == pressedPath_) engine_.QueueClick(p);
            pressedPath_.clear();
            dragPath_.clear();
            dragging_ = false;
            pacer_.Wake();
        }
        break;
    case SDL_MOUSEMOTION: {
        pointer_ = ToCanvas(event.motion.x, event.motion.y);
        if ((event.motion.state & SDL_BUTTON_LMASK) && !dragPath_.empty()) {
            engine::Vec2 p = ToCanvas(event.motion.x, event.motion.y);
            // Measured from where the press began, not from the last event, so slow movement also
            // adds up to the threshold.
            if (!dragging_ && (p - dragStart_).Length() > DragThreshold) {
                // Past a small distance a press becomes a drag of the list and presses nothing.
                dragging_ = true;
                pressedPath_.clear();
            }
            engine::Scene* scene = engine_.ActiveScene();
            // The view is the one found at the press, so the drag goes on when the pointer leaves
            // it. Below the threshold o stays null and nothing scrolls.
            engine::GameObject* o = scene && dragging_ ? scene->Find(dragPath_) : nullptr;
            if (auto* scroll = o ? o->GetComponent<engine::ScrollRect>() : nullptr) {
                float delta = scroll->vertical ? p.y - dragLast_.y : p.x - dragLast_.x;
                scene->Guard("scrolling", [&] { scroll->ScrollBy(delta); });
                pacer_.Wake();
            }
            // Updated even before the drag starts, so the list does not jump by the whole
            // threshold when it does.
            dragLast_ = p;
        }
        // A hand over what can be pressed, as on any desktop page.
        engine::Scene* scene = engine_.ActiveScene();
        engine::GameObject* target =
            scene ? TopTarget(scene->Root(), ToCanvas(event.motion.x, event.motion.y)) : nullptr;
        // Fields keep the arrow although they are targets too, and so does a pressable area with
        // an empty label.
        bool overButton = target && target->GetComponent<engine::Button>() &&
                          !target->GetComponent<engine::InputField>() &&
                          !target->GetComponent<engine::Button>()->label.empty();
        SDL_Cursor* wanted = overButton ? handCursor_ : arrowCursor_;
        // Motion events come in great numbers, so the cursor is set only when it differs. It is
        // null if SDL could not create it.
        if (wanted && wanted != SDL_GetCursor()) SDL_SetCursor(wanted);
        break;
    }
    case SDL_KEYDOWN:
        HandleKey(event);
        pacer_.Wake();
        break;
    case SDL_TEXTINPUT:
        HandleText(event.text.text);
        pacer_.Wake();
        break;
    default:
        break;
    }
}

void FrontEnd::HandleKey(const SDL_Event& event) {
    SDL_Keycode key = event.key.keysym.sym;
    bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    // A held key repeats, which would flip the window back and forth, so only the first press
    // toggles.
    if (key == SDLK_F11 || (enter && (event.key.keysym.mod & KMOD_ALT))) {
        // The window's own keys, whatever the game shows; Alt+Enter never reaches the game as Enter.
        if (!event.key.repeat) ToggleFullscreen();
        return;
    }
    // The text event follows the key press, so key and Shift are kept for HandleText. The key is
    // taken by its place on the board, whatever layout is active.
    lastKey_ = KeyboardLayout::UsKeyForScancode(event.key.keysym.scancode);
    lastShift_ = (event.key.keysym.mod & KMOD_SHIFT) != 0;
    engine::Scene* scene = engine_.ActiveScene();
    engine::GameObject* focusObject = scene && !focusPath_.empty() ? scene->Find(focusPath_) : nullptr;
    // A focused field swallows the key: whatever it is, the game's keyboard does not see it. The
    // characters themselves arrive through HandleText.
    if (auto* field = focusObject ? focusObject->GetComponent<engine::InputField>() : nullptr) {
        if (key == SDLK_BACKSPACE && !field->GetText().empty()) {
            std::string shorter = engine::Utf8::DropLast(field->GetText());
            scene->Guard("typing", [&] { field->SetText(shorter); });
        } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) {
            // Enter and Escape only leave the field; a second press is needed to reach the game.
            focusPath_.clear();
        }
        return;
    }
    // Holding Backspace goes on deleting, while a held Enter or Escape acts once.
    if (event.key.repeat && key != SDLK_BACKSPACE) return;
    if (key == SDLK_BACKSPACE) {
        keyboard_.Backspace();
    } else if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        keyboard_.Escape();
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        keyboard_.Enter();
    }
}

void FrontEnd::HandleText(const char* text) {
    engine::Scene* scene = engine_.ActiveScene();
    engine::GameObject* focusObject = scene && !focusPath_.empty() ? scene->Find(focusPath_) : nullptr;
    if (auto* field = focusObject ? focusObject->GetComponent<engine::InputField>() : nullptr) {
        std::u32string now = engine::Utf8::Decode(field->GetText());
        std::u32string typed = engine::Utf8::Decode(text);
        // The limit counts code points, not bytes: with 8 in the field and a limit of 10, a paste
        // of 5 keeps 2. The inner minimum makes the room 0, not a huge unsigned number, when the
        // text is already over. A limit of 0 or less means none.
        if (field->characterLimit > 0) {
            std::size_t room = static_cast<std::size_t>(field->characterLimit) -
                               std::min(now.size(), static_cast<std::size_t>(field->characterLimit));
            typed.resize(std::min(typed.size(), room));
        }
        // With no room left SetText is not called, so a full field is not set to the same text
        // again.
        if (typed.empty()) return;
        std::string longer = field->GetText() + engine::Utf8::Encode(typed);
        scene->Guard("typing", [&] { field->SetText(longer); });
        return;
    }
    // The typed text goes in together with the key and Shift noted by HandleKey; if no letter
    // comes out, the text is ignored.
    if (auto letter = KeyboardLayout::Resolve(text, lastKey_, lastShift_)) keyboard_.Letter(*letter);
    // Used up, so that text arriving without a key press, as from an input method, is not matched
    // with an old key.
    lastKey_ = 0;
}

} // namespace sdl
