#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/DataDirLock.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "engine/Vec2.h"

namespace engine {

class Button;

// What the application decides before the engine starts.
struct EngineOptions {
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    uint64_t seed = 0;
    bool seeded = false;
    std::optional<DateTime> localNow; // start the device clock here instead of the system time
    std::optional<int> zoneOffsetMinutes;
    Settings settings;
};

// The running game: owns the clock, random source, preferences, settings, resources and the loaded scene,
// and runs the frame loop in a fixed order; it holds the data directory's lock for its life. The one engine a
// process runs is reachable as Current() for the game's static helpers (the protected store, the catalogue);
// making a second while one is alive throws.
class Engine {
public:
    static constexpr float CanvasWidth = 540;
    static constexpr float CanvasHeight = 960;

    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    Clock& GetClock() { return clock_; }
    Random& GetRandom() { return random_; }
    Log& GetLog() { return log_; }
    PlayerPrefs& Prefs() { return *prefs_; }
    Settings& GetSettings() { return settings_; }
    const Settings& GetSettings() const { return settings_; }
    Resources& GetResources() { return resources_; }
    Services& GetServices() { return services_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    Vec2 CanvasSize() const { return {CanvasWidth, CanvasHeight}; }

    // Scenes by name; loading builds every object, then runs every creation step, then every start step.
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    void LoadScene(const std::string& name);
    // Builds a scene's objects ahead of its load (their creation and start steps wait for the switch), so a
    // loading screen can have the next scene ready while it waits; its front end may draw it offscreen to
    // warm its caches (PreparedScene).
    void PrepareScene(const std::string& name);
    Scene* PreparedScene() { return prepared_.get(); }
    // Starts loading: the scene is built (unless it was prepared) and progress reports 0.9, then the scene
    // switches in at the start of the next frame and done turns true.
    struct AsyncLoad {
        std::string scene;
        float progress = 0;
        bool done = false;
    };
    std::shared_ptr<const AsyncLoad> LoadSceneAsync(const std::string& name);
    Scene* ActiveScene() { return scene_.get(); }
    bool HasScene() const { return static_cast<bool>(scene_); }
    // Destroys the loaded scene at once. Its components still talk to services on their way out, and the
    // services usually live beside the engine rather than inside it, so their owner unloads before they go.
    void UnloadScene();

    // Seconds of game time until the next delayed call or timed routine of the scene comes due (0 while a scene
    // load is under way, which moves on every frame); none when nothing waits on time.
    std::optional<double> SecondsUntilDue();

    // One frame of seconds, in the engine's fixed order.
    void Frame(double seconds);
    uint64_t FrameCount() const { return frame_; }

    // Thread-safe: queues work for the main thread (web answers, SDK events); it runs early in the next frame.
    void Post(std::function<void()> callback);
    // Platform services that finish their work on the main thread (web requests) poll here, early in every
    // frame just before the posted callbacks; one poll a name, a later one replacing it.
    void SetFramePoll(const std::string& name, std::function<void()> poll);
    // Input for the next frame: a click at a canvas point, or a press of a known button (the driver).
    void QueueClick(Vec2 canvasPoint);
    void QueuePress(const std::string& buttonPath);
    // The topmost shown, interactable button under a canvas point, from the last layout; nothing for a point
    // off the canvas or outside the scroll view that holds the button.
    Button* HitTest(Vec2 canvasPoint);
    // Brings every object's drawn rectangle up to date (also done by each frame).
    void UpdateLayout();

    // The front end draws here, between the routines of the frame and those waiting for its end.
    void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }

    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

private:
    // The preference writes of one frame or scene load go to disk as one save when it ends, even by a throw.
    class SaveBatch {
    public:
        explicit SaveBatch(Engine& engine);
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        Engine& engine_;
    };

    void SwitchScene(const std::string& name);

    static Engine* current_;
    std::filesystem::path dataDir_;
    DataDirLock lock_;
    Log log_;
    Settings settings_;
    Clock clock_;
    Random random_;
    std::unique_ptr<PlayerPrefs> prefs_;
    Resources resources_;
    Services services_;
    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> prepared_;
    std::shared_ptr<AsyncLoad> asyncLoad_;
    uint64_t frame_ = 0;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::map<std::string, std::function<void()>> polls_;
    std::vector<Vec2> clicks_;
    std::vector<std::string> presses_;
    std::function<void()> renderHook_;
    bool quit_ = false;
};

} // namespace engine
