#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/LayoutGroup.h"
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
    f->RemoveValueChangedHandler(id);
    f->SetText("سلام");
    EXPECT_EQ(seen, (std::vector<std::string>{"س", "سل"}));
    f->characterLimit = 2;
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
            cell.AddComponent<Button>().Bind(name, [&pressed, name] { pressed += name; });
        }
    });
    t.engine.LoadScene("S");
    t.engine.UpdateLayout();
    Scene& s = *t.engine.ActiveScene();
    Rect a = s.Find("Row/A")->WorldRect(), c = s.Find("Row/C")->WorldRect();
    EXPECT_GT(a.x, c.x);
    // The row is 150 wide on the canvas, centred at x = 270.
    EXPECT_FLOAT_EQ(a.x + a.w, 345);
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
    EXPECT_FLOAT_EQ(s.Find("Row/A")->WorldRect().x, 270);
}

TEST(AnimatorTest, ParametersPickStatesAndActivationRestarts) {
    testing_support::TestEngine t;
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Opening", 0.2}, {"Open", 0}, {"Closing", 0.2}};
    controller->entry = "Opening";
    controller->defaultBools = {{"Open", true}};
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
    EXPECT_EQ(a->CurrentState(), "Opening");
    EXPECT_TRUE(a->GetBool("Open"));
    EXPECT_TRUE(a->Play("Open"));
    EXPECT_FALSE(a->Play("Missing"));
}
