/*
 * Shows the card copy, gives it two seconds, draws it to a PNG in the cache directory and passes
 * the path to ShareManager. The canSave flag stays false from the start of a render until its
 * panel is hidden again.
 */
#include "sharing/RenderTextureToFile.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "platform/ScreenCapture.h"

RenderTextureToFile& RenderTextureToFile::Instance() { return engine::InstanceOf<RenderTextureToFile>(); }

void RenderTextureToFile::Awake() { GetScene().RegisterInstance(this); }

void RenderTextureToFile::SaveRenderTextureToPng(ShareManager::SharingApplication sharingApplication) {
    if (!canSave) return;
    StartRoutine(Render(sharingApplication));
}

engine::Routine RenderTextureToFile::Render(ShareManager::SharingApplication sharingApplication) {
    canSave = false;
    if (RendererPanel) RendererPanel->SetActive(true);
    co_await engine::WaitForSeconds{RenderSeconds};
    std::string path = ShareManager::CachePath(CardFile);
    platform::ScreenCapture* capture = platform::ScreenCapture::Of(GetEngine().GetServices());
    // The tests run in this order so that neither pointer is used while null; an empty string
    // means the picture was written.
    std::string error = !capture         ? "no screen capture in this build"
                        : !RendererPanel ? "no card to draw"
                                         : capture->RenderObject(*RendererPanel, path);
    if (RendererPanel) RendererPanel->SetActive(false);
    // Reset before the error is looked at, so a failed render does not block the next one.
    canSave = true;
    if (!error.empty()) {
        GetEngine().GetLog().Line("Challenge card failed: " + error);
        co_return;
    }
    StartRoutine(ShareManager::Instance().SharePendoriChallenge(sharingApplication, path));
}
