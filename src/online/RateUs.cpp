#include "online/RateUs.h"

#include "engine/Engine.h"
#include "online/StoreLinks.h"
#include "platform/AppInfo.h"
#include "platform/UrlOpener.h"

void RateUs::Rate(engine::Engine& engine, std::optional<StoreType> storeType) {
    if (!storeType) return;
    // Nothing is shown when no handler takes the page, as on a phone without the store app.
    platform::UrlOpener::OpenWith(engine.GetServices(),
                                  StoreLinks::AppPage(engine, *storeType, platform::AppInfo::PackageId()));
}
