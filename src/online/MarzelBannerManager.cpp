/*
 * Shows one of two promotional banners at random, shortly after the start, to players who have
 * completed enough levels. The draw and the level check come before the delay, and the banner is
 * marked as shown once it is visible. Its button opens the store page and then closes the panel.
 */
#include "online/MarzelBannerManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "online/MarzelDownloadLink.h"
#include "platform/UrlOpener.h"
#include "puzzle/LevelManager.h"

MarzelBannerManager& MarzelBannerManager::Instance() { return engine::InstanceOf<MarzelBannerManager>(); }

void MarzelBannerManager::Awake() { GetScene().RegisterInstance(this); }

void MarzelBannerManager::Start() { ShowBanner(); }

void MarzelBannerManager::ShowBanner() {
    if (_bannerIsShown) return;
    if (GetEngine().GetRandom().Range(0, 3) != 0) return;
    if (LevelManager::Instance().GetSumAllLevels() >= MinimumCompletedLevels) StartRoutine(ShowBannerIE());
}

engine::Routine MarzelBannerManager::ShowBannerIE() {
    co_await engine::WaitForSeconds{ShowDelay};
    // Both are hidden first, so whatever state they were in, just the drawn one is visible when
    // the panel opens.
    if (bannerObject1) bannerObject1->SetActive(false);
    if (bannerObject2) bannerObject2->SetActive(false);
    engine::GameObject* shown = GetEngine().GetRandom().Range(0, 2) == 0 ? bannerObject1 : bannerObject2;
    if (shown) shown->SetActive(true);
    if (bannerPanelObject) bannerPanelObject->SetActive(true);
    _bannerIsShown = true;
}

void MarzelBannerManager::Download() { StartRoutine(DownloadIE()); }

engine::Routine MarzelBannerManager::DownloadIE() {
    std::string link = MarzelDownloadLink::GetDownloadLink(GetEngine());
    // An empty link means there is no page to open; the panel still closes after the short wait.
    if (!link.empty()) platform::UrlOpener::OpenWith(GetEngine().GetServices(), link);
    co_await engine::WaitForSeconds{CloseAfterDownload};
    Close();
}

// The shown flag stays set, so a closed banner does not return in this run.
void MarzelBannerManager::Close() {
    if (bannerPanelObject) bannerPanelObject->SetActive(false);
}
