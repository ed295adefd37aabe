#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Template.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

std::vector<std::string>* journal = nullptr;

// Steps that run while the fixture is torn down have no journal to write to.
void Note(const std::string& event) {
    if (journal) journal->push_back(event);
}

// Writes every lifecycle step it sees into the journal.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { Note("awake " + tag_); }
    void OnEnable() override { Note("enable " + tag_); }
    void Start() override { Note("start " + tag_); }
    void Update() override {
        if (logUpdates) Note("update " + tag_);
    }
    void OnDisable() override { Note("disable " + tag_); }
    void OnDestroy() override { Note("destroy " + tag_); }
    bool logUpdates = false;

private:
    std::string tag_;
};

// Registers itself as the shared instance when created, the way the game's managers do.
class Registry : public Component {
public:
    void Awake() override { GetScene().RegisterInstance(this); }
};

// Looks for the shared instance in its start step.
class NeedsRegistry : public Component {
public:
    void Start() override { found = GetScene().GetInstance<Registry>() != nullptr; }
    bool found = false;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &events; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> events;
    testing_support::TestEngine t;
};

} // namespace

TEST_F(SceneTest, ActiveInHierarchyFollowsEveryParent) {
    t.engine.RegisterScene("S", [](Scene& s) {
        auto& a = s.Root().AddChild("A");
        auto& b = a.AddChild("B");
        b.AddChild("C");
    });
    t.engine.LoadScene("S");
    Scene& s = *t.engine.ActiveScene();
    GameObject* c = s.Find("A/B/C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Path(), "A/B/C");
    EXPECT_TRUE(c->ActiveInHierarchy());
    s.Find("A")->SetActive(false);
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_FALSE(c->ActiveInHierarchy());
    s.Find("A")->SetActive(true);
    EXPECT_TRUE(c->ActiveInHierarchy());
    EXPECT_EQ(s.Find("A/X/C"), nullptr);
}

TEST_F(SceneTest, LoadingRunsEveryCreationStepBeforeAnyStartStep) {
    t.engine.RegisterScene("S", [](Scene& s) {
        // The component that needs the instance comes first in the tree.
        s.Root().AddChild("First").AddComponent<NeedsRegistry>();
        s.Root().AddChild("Second").AddComponent<Registry>();
        s.Root().AddChild("A").AddComponent<Recorder>("a");
        s.Root().AddChild("B").AddComponent<Recorder>("b");
        auto& hidden = s.Root().AddChild("Hidden");
        hidden.AddComponent<Recorder>("hidden");
        hidden.SetActive(false);
    });
    t.engine.LoadScene("S");
    EXPECT_TRUE(t.engine.ActiveScene()->Find("First")->GetComponent<NeedsRegistry>()->found);
    EXPECT_EQ(events, (std::vector<std::string>{"awake a", "awake b", "enable a", "enable b", "start a", "start b"}));
    // An inactive object's components wake when it is first shown, and start on the next frame.
    events.clear();
    t.engine.ActiveScene()->Find("Hidden")->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"awake hidden", "enable hidden"}));
    t.Frames(1);
    EXPECT_EQ(events.back(), "start hidden");
}

TEST_F(SceneTest, TemplateCopiesWakeOnceBuiltAndStartNextFrame) {
    t.engine.RegisterScene("S", [](Scene& s) { s.Root().AddChild("Parent"); });
    t.engine.LoadScene("S");
    Scene& s = *t.engine.ActiveScene();
    std::string seenInAwake;
    Template cell([&](GameObject& parent) -> GameObject& {
        auto& o = parent.AddChild("Cell");
        o.AddComponent<Recorder>("cell");
        // Fields set after the component is added are in place before its creation step.
        o.AddChild("Label");
        Note("built");
        return o;
    });
    GameObject& made = cell.Instantiate(*s.Find("Parent"));
    EXPECT_EQ(made.Path(), "Parent/Cell");
    EXPECT_EQ(events, (std::vector<std::string>{"built", "awake cell", "enable cell"}));
    t.Frames(1);
    EXPECT_EQ(events.back(), "start cell");
}

TEST_F(SceneTest, RemovalWaitsForTheEndOfTheFrame) {
    t.engine.RegisterScene("S", [](Scene& s) {
        auto& p = s.Root().AddChild("P");
        p.AddChild("Gone").AddComponent<Recorder>("gone");
        p.AddChild("Kept");
    });
    t.engine.LoadScene("S");
    Scene& s = *t.engine.ActiveScene();
    GameObject* p = s.Find("P");
    events.clear();
    p->Child(0)->Destroy();
    // Still counted until the frame ends, but no longer found by name.
    EXPECT_EQ(p->ChildCount(), 2u);
    EXPECT_EQ(s.Find("P/Gone"), nullptr);
    EXPECT_TRUE(events.empty());
    t.Frames(1);
    EXPECT_EQ(p->ChildCount(), 1u);
    EXPECT_EQ(p->Child(0)->Name(), "Kept");
    EXPECT_EQ(events, (std::vector<std::string>{"disable gone", "destroy gone"}));
}

TEST_F(SceneTest, InstancesAreResetWithTheScene) {
    t.engine.RegisterScene("S", [](Scene& s) { s.Root().AddChild("R").AddComponent<Registry>(); });
    t.engine.RegisterScene("Empty", [](Scene&) {});
    t.engine.LoadScene("S");
    EXPECT_NE(t.engine.ActiveScene()->GetInstance<Registry>(), nullptr);
    t.engine.LoadScene("Empty");
    EXPECT_EQ(t.engine.ActiveScene()->GetInstance<Registry>(), nullptr);
}

TEST_F(SceneTest, AnInstanceIsForgottenWhenItsObjectIsRemoved) {
    t.engine.RegisterScene("S", [](Scene& s) { s.Root().AddChild("R").AddComponent<Registry>(); });
    t.engine.LoadScene("S");
    Scene& s = *t.engine.ActiveScene();
    s.Find("R")->Destroy();
    t.Frames(1);
    EXPECT_EQ(s.GetInstance<Registry>(), nullptr);
    EXPECT_EQ(s.FindFirst<Registry>(), nullptr);
}

// The static helpers find the one engine of the process; a second made while it lives would silently share
// its store, so it is refused, and the first stays the current one. Once it ends a new engine can start.
TEST(EngineTest, ASecondLiveEngineIsRefused) {
    auto first = std::make_unique<testing_support::TestEngine>();
    testing_support::TempDir other;
    auto options = [&] { return testing_support::TestEngine::Options(other.Path(), 2, "2026-03-20 10:00:00", 0); };
    EXPECT_THROW(engine::Engine second(options()), std::logic_error);
    EXPECT_EQ(&engine::Engine::Current(), &first->engine);
    first.reset();
    EXPECT_FALSE(engine::Engine::HasCurrent());
    engine::Engine next(options());
    EXPECT_EQ(&engine::Engine::Current(), &next);
}
