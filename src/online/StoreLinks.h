#pragma once
#include <optional>
#include <string>

#include "economy/StoreTypes.h"

namespace engine {
class Engine;
}

// Everything the game knows about each store in one table: the store app's Android package, the intent that
// opens its rating page, and the setting holding its web site's app-page address. The desktop opens the web
// pages; an Android port starts the intents from the same rows.
class StoreLinks {
public:
    struct Store {
        StoreType type;
        const char* package;
        const char* ratingAction;
        const char* ratingUriPrefix;
        const char* pageUrlSetting;
    };
    // An Android intent: action, data and the package it is restricted to.
    struct Intent {
        std::string action;
        std::string data;
        std::string package;
    };

    StoreLinks() = delete;

    static const Store& For(StoreType type);
    // The intent that opens the store app's rating page for an application.
    static Intent RatingIntent(StoreType type, const std::string& appId);
    // The store web site's page of an application ("https://myket.ir/app/" + appId).
    static std::string AppPage(const engine::Engine& engine, StoreType type, const std::string& appId);
    // The same for the build's store; empty when the build's store is unknown.
    static std::string AppPage(const engine::Engine& engine, const std::string& appId);
};
