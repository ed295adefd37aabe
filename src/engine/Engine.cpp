#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Button.h"
#include "engine/Layout.h"
#include "engine/ScrollRect.h"

namespace engine {

Engine* Engine::current_ = nullptr;

namespace {

Clock MakeClock(const EngineOptions& o) {
    Clock system = Clock::System();
    int zone = o.zoneOffsetMinutes.value_or(system.ZoneOffsetMinutes());
    if (o.localNow) return Clock(o.localNow->AddTicks(-static_cast<int64_t>(zone) * DateTime::TicksPerMinute), zone);
    return Clock(system.UtcNow(), zone);
}

std::filesystem::path PrepareDataDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw std::runtime_error("cannot create data directory " + dir.string() + ": " + ec.message());
    return dir;
}

} // namespace

Engine::Engine(EngineOptions options)
    : dataDir_(PrepareDataDir(options.dataDir)),
      lock_(dataDir_),
      settings_(std::move(options.settings)),
      clock_(MakeClock(options)),
      random_(options.seeded ? options.seed : std::random_device{}()),
      resources_(options.assetsDir) {
    // The game's static helpers (the protected store, the catalogue, shared instances) reach the engine through
    // Current(): a second one alive beside it would leave them reading the first one's store and scene.
    if (current_) throw std::logic_error("an engine is already running in this process; end it before making another");
    prefs_ = std::make_unique<PlayerPrefs>(dataDir_ / "prefs.json", log_);
    current_ = this;
}

Engine::SaveBatch::SaveBatch(Engine& engine) : engine_(engine) { engine_.Prefs().BeginBatch(); }

Engine::SaveBatch::~SaveBatch() { engine_.Prefs().EndBatch(engine_.GetClock().RealtimeSinceStartup()); }

Engine::~Engine() {
    prepared_.reset();
    scene_.reset();
    // A save still failing gets one last try; what it cannot keep has been logged.
    if (prefs_ && prefs_->Status().pending) prefs_->RequestSave();
    if (current_ == this) current_ = nullptr;
}

void Engine::UnloadScene() { scene_.reset(); }

Engine& Engine::Current() {
    if (!current_) throw std::logic_error("no engine is running");
    return *current_;
}

bool Engine::HasCurrent() { return current_ != nullptr; }

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { sceneBuilders_[name] = std::move(builder); }

void Engine::SwitchScene(const std::string& name) {
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) throw std::invalid_argument("no scene named " + name);
    std::unique_ptr<Scene> prepared = prepared_ && prepared_->Name() == name ? std::move(prepared_) : nullptr;
    prepared_.reset();
    scene_.reset();
    if (prepared) {
        scene_ = std::move(prepared);
        scene_->Wake();
        return;
    }
    scene_ = std::make_unique<Scene>(name, *this);
    scene_->Load(it->second);
}

void Engine::PrepareScene(const std::string& name) {
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) throw std::invalid_argument("no scene named " + name);
    if (prepared_ && prepared_->Name() == name) return;
    auto scene = std::make_unique<Scene>(name, *this);
    scene->Build(it->second);
    prepared_ = std::move(scene);
}

void Engine::LoadScene(const std::string& name) {
    asyncLoad_.reset();
    SaveBatch batch(*this);
    SwitchScene(name);
}

std::shared_ptr<const Engine::AsyncLoad> Engine::LoadSceneAsync(const std::string& name) {
    if (!sceneBuilders_.count(name)) throw std::invalid_argument("no scene named " + name);
    asyncLoad_ = std::make_shared<AsyncLoad>();
    asyncLoad_->scene = name;
    // The building is the load; what is left is the switch at the start of the next frame.
    PrepareScene(name);
    asyncLoad_->progress = 0.9f;
    return asyncLoad_;
}

void Engine::Post(std::function<void()> callback) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(callback));
}

void Engine::SetFramePoll(const std::string& name, std::function<void()> poll) {
    if (poll) {
        polls_[name] = std::move(poll);
    } else {
        polls_.erase(name);
    }
}

void Engine::QueueClick(Vec2 canvasPoint) { clicks_.push_back(canvasPoint); }

void Engine::QueuePress(const std::string& buttonPath) { presses_.push_back(buttonPath); }

void Engine::UpdateLayout() {
    if (scene_) scene_->ApplyLayout();
}

namespace {

// Topmost first: later siblings are drawn over earlier ones, so search children from the last. A scroll view
// shows its content only inside itself, so a point outside it reaches none of its content.
Button* HitTestObject(GameObject& object, Vec2 p) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return nullptr;
    auto* scroll = object.GetComponent<ScrollRect>();
    bool clipped = scroll && scroll->Enabled() && !object.WorldRect().Contains(p);
    for (auto it = object.Children().rbegin(); !clipped && it != object.Children().rend(); ++it) {
        if (Button* b = HitTestObject(**it, p)) return b;
    }
    if (auto* b = object.GetComponent<Button>(); b && b->CanPress() && object.WorldRect().Contains(p)) return b;
    return nullptr;
}

} // namespace

Button* Engine::HitTest(Vec2 canvasPoint) {
    // Only what is on the canvas can be pressed: a point beside it (the window's letterbox) or a button moved
    // off it (a slider's far card) reaches nothing.
    if (!scene_ || !Rect{0, 0, CanvasWidth, CanvasHeight}.Contains(canvasPoint)) return nullptr;
    return HitTestObject(scene_->Root(), canvasPoint);
}

std::optional<double> Engine::SecondsUntilDue() {
    if (asyncLoad_ && !asyncLoad_->done) return 0.0;
    std::optional<double> due = scene_ ? scene_->NextDueTime() : std::nullopt;
    if (!due) return std::nullopt;
    return std::max(0.0, *due - clock_.Time());
}

void Engine::Frame(double seconds) {
    clock_.Advance(seconds);
    ++frame_;
    SaveBatch batch(*this);

    if (asyncLoad_ && !asyncLoad_->done) {
        // The scene was built when the load began; it switches in at the start of the next frame.
        auto load = asyncLoad_;
        asyncLoad_.reset();
        SwitchScene(load->scene);
        load->progress = 1;
        load->done = true;
    }
    if (!scene_) return;
    Scene& scene = *scene_;

    for (auto& [name, poll] : polls_) scene.Guard("poll of " + name, poll);
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(postMutex_);
        posted.swap(posted_);
    }
    for (auto& callback : posted) scene.Guard("platform callback", callback);

    if (!clicks_.empty() || !presses_.empty()) {
        UpdateLayout();
        auto clicks = std::move(clicks_);
        clicks_.clear();
        for (Vec2 p : clicks) {
            if (Button* b = HitTest(p)) scene.Guard("press of " + b->Object().Path(), [b] { b->Press(); });
        }
        auto presses = std::move(presses_);
        presses_.clear();
        for (const auto& path : presses) {
            GameObject* o = scene.Find(path);
            Button* b = o ? o->GetComponent<Button>() : nullptr;
            if (b && b->CanPress()) {
                scene.Guard("press of " + path, [b] { b->Press(); });
            } else {
                log_.Line("press of " + path + " refused: the button is no longer shown or interactable");
            }
        }
    }

    scene.RunPendingStarts();
    scene.RunUpdates();
    scene.RunDueInvokes();
    scene.ResumeTimedRoutines();
    UpdateLayout();
    if (renderHook_) scene.Guard("render", renderHook_);
    scene.ResumeEndOfFrameRoutines();
    scene.RunDeferredRemovals();
}

} // namespace engine
