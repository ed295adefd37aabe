/*
 * Starts the object with the frame, the clock, the scene and the save status, then passes it to
 * each section, which adds its own keys. It is built anew on each call, but the shell section
 * drains the recorded sounds and haptics, so a second call in the same frame can differ from the
 * first.
 */
#include "app/StateReport.h"

#include "app/CommerceStateReport.h"
#include "app/EconomyStateReport.h"
#include "app/OnlineStateReport.h"
#include "app/MonetisationStateReport.h"
#include "app/PuzzleStateReport.h"
#include "app/SharingStateReport.h"
#include "app/ShellStateReport.h"
#include "app/TimedStateReport.h"
#include "engine/Engine.h"
#include "engine/Instance.h"
#include "shell/SaveFailureToast.h"

nlohmann::json StateReport::Build(engine::Engine& engine) {
    nlohmann::json state = nlohmann::json::object();
    state["frame"] = engine.FrameCount();
    state["time"] = engine.GetClock().Time();
    state["localTime"] = engine.GetClock().LocalNow().ToString();
    engine::Scene* scene = engine.ActiveScene();
    // No active scene gives an empty name; the sections below are still called and cope with the
    // missing scene themselves.
    state["scene"] = scene ? scene->Name() : "";
    const engine::PlayerPrefs::SaveStatus& save = engine.Prefs().Status();
    auto* toast = engine::FindInstanceOf<SaveFailureToast>();
    state["save"] = {{"pending", save.pending},
                     {"failing", save.failing},
                     {"error", save.error},
                     {"saves", save.saves},
                     {"syncs", save.syncs},
                     {"requests", save.requests},
                     {"toast", toast && toast->Shown()}};
    PuzzleStateReport::Write(engine, state);
    ShellStateReport::Write(engine, state);
    EconomyStateReport::Write(engine, state);
    OnlineStateReport::Write(engine, state);
    CommerceStateReport::Write(engine, state);
    MonetisationStateReport::Write(engine, state);
    TimedStateReport::Write(engine, state);
    SharingStateReport::Write(engine, state);
    return state;
}
