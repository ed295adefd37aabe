#include "storage/SafePlayerPrefs.h"

#include "engine/Engine.h"
#include "platform/Crypto.h"

namespace {

// Read on every call: a pass phrase changed by the command line or a test takes effect at once.
std::string PassPhrase() { return engine::Engine::Current().GetSettings().Get("PassPhrase"); }

} // namespace

bool SafePlayerPrefs::HasKey(const std::string& key) { return engine::Engine::Current().Prefs().HasKey(Encript(key)); }

std::string SafePlayerPrefs::GetString(const std::string& key) {
    return Decript(engine::Engine::Current().Prefs().GetString(Encript(key)));
}

void SafePlayerPrefs::SetString(const std::string& key, const std::string& value) {
    engine::PlayerPrefs& prefs = engine::Engine::Current().Prefs();
    prefs.SetString(Encript(key), Encript(value));
    prefs.Save();
}

std::string SafePlayerPrefs::Encript(const std::string& input) {
    return platform::Crypto::EncipherText(input, PassPhrase());
}

std::string SafePlayerPrefs::Decript(const std::string& input) {
    return platform::Crypto::DecipherText(input, PassPhrase());
}
