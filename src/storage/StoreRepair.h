#pragma once
#include <map>
#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "platform/Crypto.h"

// A stray byte in an enciphered entry name would hide the entry, and the game would write the key's default
// over a player's progress. This finds such entries (a name that does not decipher beside a value that does),
// keeps the damaged file aside, puts each value back under its right name, taken from the last good copy kept
// beside the store or matched when the game asks for the key, and keeps that copy up to date.
class StoreRepair {
public:
    StoreRepair() = default;
    // Checks the store once, as it was loaded; repairs what the last good copy allows.
    StoreRepair(engine::PlayerPrefs& prefs, const platform::Crypto::TripleDesKey& key, engine::Log& log);

    // The game asks for key, stored under storedName, which is absent: when a damaged entry's name is that
    // name with a few characters changed, its value moves under storedName. True when one did.
    bool Recover(engine::PlayerPrefs& prefs, const std::string& key, const std::string& storedName);

    // The entries whose name no longer deciphers, by damaged name.
    const std::map<std::string, std::string>& Damaged() const { return damaged_; }

    // How many characters differ between two names (insertions, deletions and changes); stops counting
    // past limit.
    static int Distance(const std::string& a, const std::string& b, int limit);
    // Names this close are taken to be one name damaged.
    static constexpr int MaxDistance = 2;

private:
    // The damaged name closest to storedName, when one is close and no other is as close.
    std::string Match(const std::string& storedName) const;
    void Move(engine::PlayerPrefs& prefs, const std::string& damagedName, const std::string& storedName,
              const std::string& what);

    engine::Log* log_ = nullptr;
    std::map<std::string, std::string> damaged_;
};
