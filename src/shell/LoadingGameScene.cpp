#include "shell/LoadingGameScene.h"

#include <algorithm>

#include "engine/Image.h"
#include "engine/Text.h"
#include "storage/PersianNumbers.h"

void LoadingGameScene::Start() { StartRoutine(Load()); }

void LoadingGameScene::ShowProgress(float progress) {
    float p = std::clamp(progress / 0.9f, 0.0f, 1.0f);
    if (LoadingBarValue) LoadingBarValue->SetFill(p);
    if (txt) txt->SetText(PersianNumbers::ToPersianNumber(static_cast<int>(p * 100)) + "٪");
}

engine::Routine LoadingGameScene::Load() {
    // The loading screen's first frame shows at once; the game scene is then built behind it during the
    // wait, so the end of the wait only has to switch it in.
    const double start = GetEngine().GetClock().Time();
    co_await engine::NextFrame{};
    GetEngine().PrepareScene("Game");
    const double waited = GetEngine().GetClock().Time() - start;
    co_await engine::WaitForSeconds{std::max(0.0, MinimumSeconds - waited)};
    load_ = GetEngine().LoadSceneAsync("Game");
    // The scene (and this component with it) is replaced when the load is done, which also ends this routine.
    while (!load_->done) {
        ShowProgress(load_->progress);
        co_await engine::NextFrame{};
    }
}
