#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "sharing/ShareManager.h"

namespace engine {
class GameObject;
} // namespace engine

// Turns the off-screen copy of the challenge card into "PendoriChallenge.png" and hands it to the share:
// one render at a time, so a share pressed while one runs is dropped.
class RenderTextureToFile : public engine::Component {
public:
    static constexpr double RenderSeconds = 2;
    static constexpr const char* CardFile = "PendoriChallenge.png";

    engine::GameObject* RendererPanel = nullptr;
    bool canSave = true;

    static RenderTextureToFile& Instance();
    void Awake() override;

    void SaveRenderTextureToPng(ShareManager::SharingApplication sharingApplication);

private:
    engine::Routine Render(ShareManager::SharingApplication sharingApplication);
};
