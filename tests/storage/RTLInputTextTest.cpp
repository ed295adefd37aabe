/*
 * Checks that RTLInputText copies the text of an input field into a right-to-left text on each
 * change, and that it takes its handler off the field when it is destroyed. The objects are made
 * inside a scene callback, so the pointers the tests use are filled in when LoadScene() runs.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "storage/RTLInputText.h"
#include "support/TestEngine.h"

namespace {

// The pointers do not own anything: both components belong to the scene and are usable while it is
// loaded.
struct NameField {
    engine::InputField* field = nullptr;
    engine::RtlText* shown = nullptr;
};

// A name box as the dialogs build it: the typed field and the right-to-left text that shows it, side by side.
NameField BuildNameBox(testing_support::TestEngine& t) {
    NameField parts;
    // The callback writes to a local variable through a reference, so the scene has to be loaded
    // before this function returns.
    t.engine.RegisterScene("S", [&parts](engine::Scene& s) {
        auto& box = s.Root().AddChild("NameBox");
        parts.field = &box.AddComponent<engine::InputField>();
        parts.shown = &box.AddChild("Shown").AddComponent<engine::RtlText>();
        auto& mirror = box.AddComponent<RTLInputText>();
        mirror.inputField = parts.field;
        mirror.RTLText = parts.shown;
    });
    t.engine.LoadScene("S");
    return parts;
}

} // namespace

TEST(RTLInputTextTest, EveryKeystrokeShowsTheWholeTextOfTheField) {
    testing_support::TestEngine t;
    NameField box = BuildNameBox(t);
    // The closing empty text checks that clearing the field clears the shown text too, instead of
    // leaving the last name visible.
    for (const std::string typed : {"م", "مر", "مری", "مریم", "مریم ۲", ""}) {
        box.field->SetText(typed);
        EXPECT_EQ(box.shown->GetText(), typed);
    }
}

TEST(RTLInputTextTest, RemovalTakesTheHandlerOffTheField) {
    testing_support::TestEngine t;
    engine::InputField* field = nullptr;
    engine::GameObject* mirrorObject = nullptr;
    t.engine.RegisterScene("S", [&](engine::Scene& s) {
        auto& box = s.Root().AddChild("NameBox");
        field = &box.AddComponent<engine::InputField>();
        // The mirror sits on a child object of its own, so it can be destroyed while the field
        // lives on.
        mirrorObject = &box.AddChild("Mirror");
        auto& mirror = mirrorObject->AddComponent<RTLInputText>();
        mirror.inputField = field;
        mirror.RTLText = &mirrorObject->AddComponent<engine::RtlText>();
    });
    t.engine.LoadScene("S");
    // Without this check, the count of 0 below would also pass if no handler had ever been
    // attached.
    ASSERT_EQ(field->HandlerCount(), 1u);

    mirrorObject->Destroy();
    t.Frames(1);
    EXPECT_EQ(field->HandlerCount(), 0u);
    field->SetText("typed after the mirror went"); // would reach freed memory if the handler had stayed
    EXPECT_EQ(field->GetText(), "typed after the mirror went");
}
