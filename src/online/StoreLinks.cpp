/*
 * Keeps one table row per store and derives from it both the Android rating intent and the web
 * page address, the latter by appending the application id to a prefix read from the settings.
 */
#include "online/StoreLinks.h"

#include "engine/Engine.h"

namespace {

// For() uses the numeric value of StoreType as the index without a range check, so the rows must
// stand in the order of the enum's values.
const StoreLinks::Store stores[] = {
    {StoreType::Bazaar, "com.farsitel.bazaar", "ACTION_EDIT", "bazaar://details?id=", "BazaarPageUrl"},
    {StoreType::Myket, "ir.mservices.market", "ACTION_VIEW", "myket://comment?id=", "MyketPageUrl"},
};

} // namespace

const StoreLinks::Store& StoreLinks::For(StoreType type) { return stores[static_cast<int>(type)]; }

StoreLinks::Intent StoreLinks::RatingIntent(StoreType type, const std::string& appId) {
    const Store& s = For(type);
    return {s.ratingAction, s.ratingUriPrefix + appId, s.package};
}

std::string StoreLinks::AppPage(const engine::Engine& engine, StoreType type, const std::string& appId) {
    return engine.GetSettings().Get(For(type).pageUrlSetting) + appId;
}

std::string StoreLinks::AppPage(const engine::Engine& engine, const std::string& appId) {
    auto type = StoreTypes::OfBuild(engine);
    return type ? AppPage(engine, *type, appId) : "";
}
