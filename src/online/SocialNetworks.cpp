/*
 * Reads the page's address from the engine settings at each call and hands it straight to the URL
 * opener.
 */
#include "online/SocialNetworks.h"

#include "engine/Engine.h"
#include "platform/UrlOpener.h"

void SocialNetworks::Instagram(engine::Engine& engine) {
    platform::UrlOpener::OpenWith(engine.GetServices(), engine.GetSettings().Get("InstagramUrl"));
}

void SocialNetworks::Telegram(engine::Engine& engine) {
    platform::UrlOpener::OpenWith(engine.GetServices(), engine.GetSettings().Get("TelegramUrl"));
}
