/*
 * Enciphers names and values on their way into the engine's preferences and deciphers values on
 * the way out. Every access turns the plain key into its stored name through StoredName, which
 * uses the key, the names and the repair helper held in one cache. Current checks that cache
 * against the store and pass phrase on each call.
 */
#include "storage/SafePlayerPrefs.h"

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/Engine.h"
#include "platform/Crypto.h"
#include "storage/StoreRepair.h"

namespace {

// The key derived from the pass phrase and the names already enciphered under it, for the store now in use.
// Read again whenever the store or the pass phrase (from the command line or a test) changes.
struct Cache {
    uint64_t store = 0;
    std::string passPhrase;
    platform::Crypto::TripleDesKey key{};
    std::unordered_map<std::string, std::string> names;
    StoreRepair repair;
};

Cache& Current() {
    static Cache cache;
    engine::Engine& game = engine::Engine::Current();
    engine::PlayerPrefs& prefs = game.Prefs();
    const std::string phrase = game.GetSettings().Get("PassPhrase");
    // Either change makes the whole cache stale: names hold text enciphered under the old key, and
    // repair was built with the old store and key. All of it is therefore replaced together.
    if (cache.store != prefs.Serial() || cache.passPhrase != phrase) {
        cache.store = prefs.Serial();
        cache.passPhrase = phrase;
        cache.key = platform::Crypto::DeriveTextKey(phrase);
        cache.names.clear();
        cache.repair = StoreRepair(prefs, cache.key, game.GetLog());
    }
    return cache;
}

} // namespace

bool SafePlayerPrefs::HasKey(const std::string& key) {
    return engine::Engine::Current().Prefs().HasKey(StoredName(key));
}

std::string SafePlayerPrefs::GetString(const std::string& key) {
    return Decript(engine::Engine::Current().Prefs().GetString(StoredName(key)));
}

void SafePlayerPrefs::SetString(const std::string& key, const std::string& value) {
    engine::PlayerPrefs& prefs = engine::Engine::Current().Prefs();
    prefs.SetString(StoredName(key), Encript(value));
    prefs.RequestSave();
}

std::string SafePlayerPrefs::StoredName(const std::string& key) {
    Cache& cache = Current();
    auto it = cache.names.find(key);
    if (it == cache.names.end()) it = cache.names.emplace(key, Encript(key)).first;
    engine::PlayerPrefs& prefs = engine::Engine::Current().Prefs();
    // Runs on each lookup of a name that is not in the store, so even HasKey can put a damaged
    // entry back.
    if (!prefs.HasKey(it->second)) cache.repair.Recover(prefs, key, it->second);
    return it->second;
}

std::string SafePlayerPrefs::Encript(const std::string& input) {
    return platform::Crypto::EncipherText(input, Current().key);
}

std::string SafePlayerPrefs::Decript(const std::string& input) {
    return platform::Crypto::DecipherText(input, Current().key);
}
