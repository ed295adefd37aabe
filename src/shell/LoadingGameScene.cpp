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
    ShowProgress(0);
    co_await engine::WaitForSeconds{1.5};
    load_ = GetEngine().LoadSceneAsync("Game");
    // The scene (and this component with it) is replaced when the load is done, which ends this routine.
    for (;;) {
        ShowProgress(load_->progress);
        co_await engine::NextFrame{};
    }
}
