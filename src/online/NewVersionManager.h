#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
}

// Asks the web service once a run for the latest published version and, when it is not exactly the running
// one, shows the update button that opens the game's page in the build's store.
class NewVersionManager : public engine::Component {
public:
    static constexpr double FirstCheckDelay = 1;

    engine::GameObject* newVersionButtonObject = nullptr;
    bool isChecking = false;
    bool newVersionChecked = false;

    static NewVersionManager& Instance();
    void Awake() override;
    void Start() override;

    void CheckNewVersion();
    void CheckVersion(const std::string& version);
    void NewVersionBtn();

private:
    engine::Routine GetGameVersion();
};
