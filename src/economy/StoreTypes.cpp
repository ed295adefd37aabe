/*
 * Reads the build's store from its settings; Parse matches case exactly, so "myket" yields no
 * value and Name then returns that text unchanged.
 */
#include "economy/StoreTypes.h"

#include "engine/Engine.h"

std::optional<StoreType> StoreTypes::Parse(const std::string& text) {
    if (text == "Myket") return StoreType::Myket;
    if (text == "Bazaar") return StoreType::Bazaar;
    return std::nullopt;
}

std::optional<StoreType> StoreTypes::OfBuild(const engine::Engine& engine) {
    return Parse(engine.GetSettings().Get("StoreType"));
}

std::string StoreTypes::Name(const engine::Engine& engine) {
    auto type = OfBuild(engine);
    return type ? Name(*type) : engine.GetSettings().Get("StoreType");
}
