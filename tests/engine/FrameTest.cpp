/*
 * Fixes the order of work inside a frame and the lifetime of delayed calls and routines. Worker
 * components and hooks write short words to a shared journal, and tests compare that journal after
 * stepping the engine by frames or seconds. Delayed calls, routines and button presses are queued
 * first and take effect only when a frame runs, except that a routine's opening part runs inside
 * StartRoutine. Failures are read from the engine's log instead of the journal.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Global so that callbacks without a fixture pointer can reach it. SetUp points it at the
// fixture's events and TearDown clears it before the engine is destroyed.
std::vector<std::string>* journal = nullptr;

// Steps that run while the fixture is torn down have no journal to write to.
void Note(const std::string& event) {
    if (journal) journal->push_back(event);
}

// Exercises every kind of scheduled work so the order inside one frame can be read off the journal.
class Worker : public Component {
public:
    void Awake() override {
        // Invoke finds its work by these names, so they are registered in Awake, before a test can
        // ask for them.
        RegisterInvokable("Later", [] { Note("invoke"); });
        RegisterInvokable("Tick", [this] { Note("tick " + std::to_string(++ticks)); });
        RegisterInvokable("Boom", [] { throw std::runtime_error("bad stored value"); });
    }
    void Update() override {
        if (recordUpdate) Note("update");
        if (throwInUpdate) throw std::runtime_error("update went wrong");
    }
    // The tag is taken by value on purpose: the coroutine keeps its own copy, whereas a reference
    // to the caller's temporary string would dangle after the first wait.
    Routine Waits(double seconds, std::string tag) {
        Note(tag + " begins");
        co_await WaitForSeconds{seconds};
        Note(tag + " resumes");
    }
    Routine WaitsFrame() {
        co_await NextFrame{};
        Note("next frame");
    }
    Routine WaitsEnd() {
        co_await EndOfFrame{};
        Note("end of frame");
    }
    Routine Loops() {
        // Never ends by itself, so it stops only when the scene drops the routine, which is what
        // the lifetime tests look for.
        for (;;) {
            co_await WaitForSeconds{0.1};
            Note("loop");
        }
    }
    Routine Fails() {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    }
    bool recordUpdate = false;
    bool throwInUpdate = false;
    int ticks = 0;
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal = &events;
        t.engine.RegisterScene("S", [](Scene& s) {
            s.Root().AddChild("W").AddComponent<Worker>();
            s.Root().AddChild("Other").AddComponent<Worker>();
            auto& b = s.Root().AddChild("Btn");
            b.Rect().Anchor({0.5f, 0.5f}, {0, 0}, {100, 50});
            b.AddComponent<Button>().Bind("Test.Press", [] { Note("press"); });
        });
        t.engine.LoadScene("S");
        w = t.engine.ActiveScene()->Find("W")->GetComponent<Worker>();
    }
    void TearDown() override { journal = nullptr; }
    // Declared before the engine so that it is destroyed after it.
    std::vector<std::string> events;
    testing_support::TestEngine t;
    Worker* w = nullptr;
};

} // namespace

TEST_F(FrameTest, OneFrameRunsItsStepsInTheFixedOrder) {
    t.engine.SetRenderHook([] { Note("render"); });
    w->recordUpdate = true;
    // Work is queued in an order unlike the expected one, so the journal shows the frame's own
    // order and not the order of these calls.
    w->Invoke("Later", 0);
    w->StartRoutine(w->WaitsFrame());
    w->StartRoutine(w->WaitsEnd());
    t.engine.Post([] { Note("callback"); });
    t.engine.QueuePress("Btn");
    w->Object().AddChild("Child").Destroy();
    t.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "press", "update", "invoke", "next frame", "render",
                                                "end of frame"}));
    EXPECT_EQ(w->Object().ChildCount(), 0u);
}

TEST_F(FrameTest, WaitingZeroSecondsResumesOnTheNextFrameNeverWithinTheCall) {
    // StartRoutine runs the body up to its first wait, so the first note is there before any
    // frame.
    w->StartRoutine(w->Waits(0, "r"));
    EXPECT_EQ(events, (std::vector<std::string>{"r begins"}));
    t.Frames(1);
    EXPECT_EQ(events.back(), "r resumes");
}

TEST_F(FrameTest, WaitSecondsUsesGameTime) {
    w->StartRoutine(w->Waits(0.5, "r"));
    // Thirty frames make half a second here; after 29 about 0.483 s have passed and the wait must
    // still hold.
    t.Frames(29);
    EXPECT_EQ(events.back(), "r begins");
    t.Frames(1);
    EXPECT_EQ(events.back(), "r resumes");
}

TEST_F(FrameTest, DelayedCallsAreNeverCancelledByALaterCall) {
    w->Invoke("Tick", 0.5);
    w->Invoke("Tick", 0.5);
    // Queued last but due first, so it becomes tick 1. The two calls due at 0.5 s stay separate
    // and both run by 0.55 s.
    w->Invoke("Tick", 0.2);
    t.Seconds(0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"tick 1"}));
    t.Seconds(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"tick 1", "tick 2", "tick 3"}));
}

TEST_F(FrameTest, DelayedCallsAndRoutinesGoWithTheirComponent) {
    w->Invoke("Tick", 0.1);
    w->StartRoutine(w->Loops());
    w->Object().Destroy();
    t.Seconds(1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(t.engine.ActiveScene()->PendingInvokeCount(), 0u);
    EXPECT_EQ(t.engine.ActiveScene()->RoutineCount(), 0u);
}

TEST_F(FrameTest, ARoutineStopsWhenItsObjectIsDeactivatedAndDoesNotComeBack) {
    w->StartRoutine(w->Loops());
    // The loop notes at 0.1 s and 0.2 s, hence two entries.
    t.Seconds(0.25);
    EXPECT_EQ(std::count(events.begin(), events.end(), "loop"), 2);
    // No frame runs between off and on, so the routine has to be dropped by the deactivation
    // itself; a check made once a frame would miss it.
    w->Object().SetActive(false);
    w->Object().SetActive(true);
    t.Seconds(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "loop"), 2);
    EXPECT_EQ(t.engine.ActiveScene()->RoutineCount(), 0u);
}

TEST_F(FrameTest, AFailingOperationIsLoggedOnceAndTheFrameGoesOn) {
    auto* other = t.engine.ActiveScene()->Find("Other")->GetComponent<Worker>();
    w->throwInUpdate = true;
    other->recordUpdate = true;
    w->Invoke("Boom", 0);
    w->StartRoutine(w->Fails());
    t.engine.GetLog().Clear();
    t.Frames(1);
    const auto& lines = t.engine.GetLog().Lines();
    // One line for each failing kind of work, in frame order: update, delayed call, routine.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("update went wrong"), std::string::npos);
    EXPECT_NE(lines[1].find("Boom failed: bad stored value"), std::string::npos);
    EXPECT_NE(lines[2].find("routine broke"), std::string::npos);
    // The notes come from the other worker, which still has to update although this one threw.
    EXPECT_EQ(std::count(events.begin(), events.end(), "update"), 1);
    EXPECT_EQ(t.engine.ActiveScene()->RoutineCount(), 0u);
    t.Frames(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "update"), 2);
}

TEST_F(FrameTest, HiddenOrDisabledButtonsCannotBePressed) {
    auto* b = t.engine.ActiveScene()->Find("Btn")->GetComponent<Button>();
    b->interactable = false;
    t.engine.QueuePress("Btn");
    t.Frames(1);
    b->interactable = true;
    b->Object().SetActive(false);
    t.engine.QueuePress("Btn");
    t.Frames(1);
    EXPECT_TRUE(events.empty());
    b->Object().SetActive(true);
    // A click goes by position, so the point has to fall within the button's 100 by 50 area.
    t.engine.QueueClick({270, 480});
    t.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"press"}));
}

namespace {

class Failing : public engine::Component {
public:
    int updates = 0;
    void Update() override {
        // Counts before it throws, so the count reaches 3 only if the component is still updated
        // after its failure.
        if (++updates == 2) throw std::runtime_error("the second update breaks");
    }
};

} // namespace

// The label of a failing update is put into words only when it fails, and still names the object's path.
TEST_F(FrameTest, AFailingUpdateIsLoggedWithItsObjectsPathAndTheFrameGoesOn) {
    Failing* failing = nullptr;
    t.engine.RegisterScene("F", [&](engine::Scene& s) {
        failing = &s.Root().AddChild("Panel").AddChild("Broken").AddComponent<Failing>();
    });
    // Loading the scene runs the builder above, which sets the pointer; before this it is null.
    t.engine.LoadScene("F");
    t.engine.GetLog().Clear();
    t.Frames(3);
    EXPECT_EQ(failing->updates, 3);
    ASSERT_EQ(t.engine.GetLog().Lines().size(), 1u);
    EXPECT_EQ(t.engine.GetLog().Lines()[0], "Update of Panel/Broken failed: the second update breaks");
}

// A front end that sleeps between frames asks when the next timer is due, so it can wake for it.
TEST_F(FrameTest, TheEngineTellsWhenTheNextDelayedCallOrTimedRoutineIsDue) {
    EXPECT_EQ(t.engine.SecondsUntilDue(), std::nullopt);
    w->StartRoutine(w->WaitsFrame()); // a routine waiting for a frame, not for time
    EXPECT_EQ(t.engine.SecondsUntilDue(), std::nullopt);
    w->Invoke("Later", 2);
    w->StartRoutine(w->Waits(0.5, "r"));
    // The nearest due time wins: 0.5 s for the routine against 2 s for the delayed call.
    ASSERT_TRUE(t.engine.SecondsUntilDue());
    EXPECT_NEAR(*t.engine.SecondsUntilDue(), 0.5, 1e-9);
    t.engine.Frame(0.2);
    EXPECT_NEAR(*t.engine.SecondsUntilDue(), 0.3, 1e-9);
    t.engine.Frame(0.3); // the routine resumes and ends; the delayed call is next
    EXPECT_NEAR(*t.engine.SecondsUntilDue(), 1.5, 1e-9);
    w->Object().SetActive(false); // a deactivated object's routines stop; its delayed calls still count
    t.engine.Frame(2);
    EXPECT_EQ(t.engine.SecondsUntilDue(), std::nullopt);
}
