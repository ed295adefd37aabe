/*
 * Exercises text input, row layout, press targeting and animation through a running engine. Each
 * test registers a scene, loads it and works on the objects of the active scene. Positions are
 * read after UpdateLayout, while queued clicks and animator transitions take effect when frames
 * run.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/LayoutGroup.h"
#include "engine/ScrollRect.h"
#include "support/TestEngine.h"

using namespace engine;

TEST(InputFieldTest, EveryChangeReachesTheHandlersUntilRemoved) {
    testing_support::TestEngine t;
    t.engine.RegisterScene("S", [](Scene& s) { s.Root().AddChild("F").AddComponent<InputField>(); });
    t.engine.LoadScene("S");
    auto* f = t.engine.ActiveScene()->Find("F")->GetComponent<InputField>();
    std::vector<std::string> seen;
    int id = f->AddValueChangedHandler([&](const std::string& v) { seen.push_back(v); });
    f->SetText("س");
    f->SetText("سل");
    f->SetText("سل"); // unchanged: no event
    // Removal goes by the id that registration returned; the next change must leave the recorded
    // list as it was.
    f->RemoveValueChangedHandler(id);
    f->SetText("سلام");
    EXPECT_EQ(seen, (std::vector<std::string>{"س", "سل"}));
    f->characterLimit = 2;
    // The limit counts characters, not bytes: each of these letters takes two bytes in UTF-8, and
    // two whole letters remain. The field already holds this same text, so the limit has to apply
    // before the check for unchanged text.
    f->SetText("سلام");
    EXPECT_EQ(f->GetText(), "سل");
}

TEST(LayoutTest, RightToLeftRowsPutTheFirstChildRightmostAndClicksFollowTheScale) {
    testing_support::TestEngine t;
    std::string pressed;
    t.engine.RegisterScene("S", [&](Scene& s) {
        auto& row = s.Root().AddChild("Row");
        row.Rect().Anchor({0.5f, 0.5f}, {0, 0}, {300, 60});
        row.Rect().scale = {0.5f, 0.5f, 1};
        auto& g = row.AddComponent<HorizontalLayoutGroup>();
        g.rightToLeft = true;
        g.spacing = 0;
        for (const char* name : {"A", "B", "C"}) {
            auto& cell = row.AddChild(name);
            cell.Rect().SetSize(100, 60);
            // The name is captured by value because the loop variable changes with each pass.
            cell.AddComponent<Button>().Bind(name, [&pressed, name] { pressed += name; });
        }
    });
    t.engine.LoadScene("S");
    // No frame has run yet, so the layout is brought up to date before rectangles are read.
    t.engine.UpdateLayout();
    Scene& s = *t.engine.ActiveScene();
    Rect a = s.Find("Row/A")->WorldRect(), c = s.Find("Row/C")->WorldRect();
    EXPECT_GT(a.x, c.x);
    // The row is 150 wide on the canvas, centred at x = 270.
    EXPECT_FLOAT_EQ(a.x + a.w, 345);
    // Three cells of 100 fill the 300-wide row and are halved by its scale: C covers 195 to 245, B
    // 245 to 295 and A 295 to 345.
    EXPECT_FLOAT_EQ(c.x, 195);
    EXPECT_FLOAT_EQ(a.w, 50);
    t.engine.QueueClick(a.Center());
    t.engine.QueueClick(c.Center());
    t.engine.QueueClick({100, 100});
    t.Frames(1);
    EXPECT_EQ(pressed, "AC");
    // A hidden child leaves the row and the others close up.
    s.Find("Row/B")->SetActive(false);
    t.engine.UpdateLayout();
    // The two cells left are 100 wide together and stay centred at 270, from 220 to 320, so A now
    // begins at 270.
    EXPECT_FLOAT_EQ(s.Find("Row/A")->WorldRect().x, 270);
}

// Only what is drawn on the canvas can be pressed: a button moved off it, the part of a wide button that sticks
// out of it, and a list entry scrolled out of its view reach no click.
TEST(PressReachTest, NothingOffTheCanvasOrOutsideItsScrollViewIsPressed) {
    testing_support::TestEngine t;
    std::string pressed;
    t.engine.RegisterScene("S", [&](Scene& s) {
        // With anchor and pivot both at zero, the position given is the button's top-left corner
        // within its parent.
        auto add = [&](GameObject& parent, const char* name, Vec2 at, Vec2 size) -> GameObject& {
            auto& o = parent.AddChild(name);
            o.Rect().Anchor({0, 0}, at, size);
            o.Rect().pivot = {0, 0};
            o.AddComponent<Button>().Bind(name, [&pressed, name] { pressed += name; });
            return o;
        };
        add(s.Root(), "Off", {600, 100}, {100, 100});   // wholly right of the 540-wide canvas
        add(s.Root(), "Wide", {-200, 300}, {400, 100}); // from x = -200 to 200
        auto& view = s.Root().AddChild("View");
        view.Rect().Anchor({0, 0}, {0, 600}, {200, 100});
        view.Rect().pivot = {0, 0};
        view.AddComponent<ScrollRect>();
        // On the canvas this covers y = 750 to 800, while the view ends at 700.
        add(view, "Below", {0, 150}, {200, 50}); // inside the canvas, below the view's bottom edge
        add(view, "Inside", {0, 20}, {200, 50});
    });
    t.engine.LoadScene("S");
    t.engine.UpdateLayout();
    struct Case {
        Vec2 point;
        const char* reaches;
    };
    // Each point lies within some button's rectangle, so an empty result comes from the canvas or
    // view limit. For example, y = 770 is inside Below but outside the view, and y = 640 is inside
    // both Inside and the view.
    for (Case c : {Case{{650, 150}, ""}, Case{{-100, 350}, ""}, Case{{100, 350}, "Wide"}, Case{{100, 770}, ""},
                   Case{{100, 640}, "Inside"}}) {
        Button* hit = t.engine.HitTest(c.point);
        EXPECT_EQ(hit ? hit->label : std::string(), c.reaches) << c.point.x << "," << c.point.y;
        // The same points go through the click queue as well, so HitTest and real presses have to
        // agree.
        t.engine.QueueClick(c.point);
    }
    t.Frames(1);
    EXPECT_EQ(pressed, "WideInside");
}

TEST(AnimatorTest, ParametersPickStatesAndActivationRestarts) {
    testing_support::TestEngine t;
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Opening", 0.2}, {"Open", 0}, {"Closing", 0.2}};
    controller->entry = "Opening";
    controller->defaultBools = {{"Open", true}};
    // An empty string means stay in the current state. The Open flag is checked first, so clearing
    // it leads to Closing from whichever state is current.
    controller->transition = [](const Animator& a) -> std::string {
        if (!a.GetBool("Open")) return "Closing";
        if (a.CurrentState() == "Opening" && a.StateTime() >= 0.2) return "Open";
        return "";
    };
    t.engine.RegisterScene(
        "S", [&](Scene& s) { s.Root().AddChild("D").AddComponent<Animator>().SetController(controller); });
    t.engine.LoadScene("S");
    auto* a = t.engine.ActiveScene()->Find("D")->GetComponent<Animator>();
    t.Seconds(0.3);
    EXPECT_EQ(a->CurrentState(), "Open");
    a->SetBool("Open", false);
    t.Frames(1);
    EXPECT_EQ(a->CurrentState(), "Closing");
    a->Object().SetActive(false);
    a->Object().SetActive(true);
    // No frame has run since reactivation, so the restart happens at once. The flag set to false
    // earlier is back at its default of true.
    EXPECT_EQ(a->CurrentState(), "Opening");
    EXPECT_TRUE(a->GetBool("Open"));
    EXPECT_TRUE(a->Play("Open"));
    EXPECT_FALSE(a->Play("Missing"));
}
