/*
 * Compares the running version with the one the web service reports and reveals an update button
 * when they differ. A delayed call after the start triggers the check, two flags keep it from
 * being repeated, and the button opens the game's own store page.
 */
#include "online/NewVersionManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "online/GameWebService.h"
#include "online/StoreLinks.h"
#include "platform/AppInfo.h"
#include "platform/Reachability.h"
#include "platform/UrlOpener.h"
#include "platform/WebService.h"

NewVersionManager& NewVersionManager::Instance() { return engine::InstanceOf<NewVersionManager>(); }

void NewVersionManager::Awake() {
    GetScene().RegisterInstance(this);
    // Start schedules the check by this name, so it has to be registered before then.
    RegisterInvokable("CheckNewVersion", [this] { CheckNewVersion(); });
}

void NewVersionManager::Start() { Invoke("CheckNewVersion", FirstCheckDelay); }

void NewVersionManager::CheckNewVersion() {
    // Being offline returns without setting a flag, so a later call can still make the check.
    if (!platform::Reachability::Check(GetEngine().GetServices()) || newVersionChecked || isChecking) return;
    StartRoutine(GetGameVersion());
}

engine::Routine NewVersionManager::GetGameVersion() {
    isChecking = true;
    auto request = platform::WebService::Get(GetEngine(),
                                             GameWebService::Url(GetEngine(), GameWebService::GetGameVersionEndpoint));
    // A named wait, not a temporary: the frame may be destroyed while it is suspended here.
    engine::WaitUntil answered{[r = request.get()] { return r->Done(); }};
    co_await answered;
    if (request->Succeeded()) CheckVersion(request->Text());
    isChecking = false;
    // Set even when the request failed: once a request has been answered, no other is sent in this
    // run.
    newVersionChecked = true;
}

void NewVersionManager::CheckVersion(const std::string& version) {
    // A plain text comparison with no ordering: "1.2" and "1.2.0" count as different, and so does
    // an older published version.
    if (platform::AppInfo::Version() != version && newVersionButtonObject) newVersionButtonObject->SetActive(true);
}

void NewVersionManager::NewVersionBtn() {
    std::string page = StoreLinks::AppPage(GetEngine(), platform::AppInfo::PackageId());
    if (!page.empty()) platform::UrlOpener::OpenWith(GetEngine().GetServices(), page);
}
