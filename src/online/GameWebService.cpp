/*
 * Joins the base address, read from the settings on every call, with the service folder and an
 * endpoint.
 */
#include "online/GameWebService.h"

#include "engine/Engine.h"

std::string GameWebService::Url(const engine::Engine& engine, const std::string& endpoint) {
    std::string base = engine.GetSettings().Get("WebServiceBaseUrl");
    // The empty test comes first because back() on an empty string is undefined.
    if (base.empty() || base.back() != '/') base += '/';
    return base + "pendori/" + endpoint;
}
