/*
 * Takes the promoted package from the settings and leaves the choice of store to StoreLinks.
 */
#include "online/MarzelDownloadLink.h"

#include "engine/Engine.h"
#include "online/StoreLinks.h"

std::string MarzelDownloadLink::GetDownloadLink(const engine::Engine& engine) {
    return StoreLinks::AppPage(engine, engine.GetSettings().Get("CrossPromoPackage"));
}
