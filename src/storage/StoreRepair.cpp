/*
 * Repairs a preference store in two stages that share damaged_, the entries whose name fails to
 * decipher while their value does. The constructor collects them, then walks the last good copy
 * and fills in each readable name the store lacks, from a matching damaged entry or else from the
 * copy. Recover later does the same for a single absent key, from damaged entries alone. A match
 * goes through Move, which drops the entry from damaged_, so one value is not handed out twice.
 */
#include "storage/StoreRepair.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

// Tests by trying. Empty text counts as not deciphering, so an entry with an empty value is not
// marked as damaged.
bool Deciphers(const std::string& text, const platform::Crypto::TripleDesKey& key) {
    if (text.empty()) return false;
    try {
        (void)platform::Crypto::DecipherText(text, key);
        return true;
    } catch (const platform::CryptoError&) {
        return false;
    }
}

// The entries of the last good copy; none when it is missing or unreadable.
std::map<std::string, std::string> ReadLastGood(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    try {
        return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}))
            .get<std::map<std::string, std::string>>();
    } catch (const nlohmann::json::exception&) {
        return {};
    }
}

} // namespace

StoreRepair::StoreRepair(engine::PlayerPrefs& prefs, const platform::Crypto::TripleDesKey& key, engine::Log& log)
    : log_(&log) {
    // An empty store is left alone: nothing is restored into it, and SaveLastGood is not reached,
    // so the copy is not renewed from it.
    if (prefs.Size() == 0) return;
    // Plain entries (the level shuffle key) decipher neither way; only a protected value marks its name.
    for (const auto& [name, value] : prefs.Entries()) {
        if (!Deciphers(name, key) && Deciphers(value, key)) damaged_[name] = value;
    }
    const auto lastGood = ReadLastGood(prefs.LastGoodFile());
    const std::string where = prefs.File().string();
    // Only a damaged name that the last good copy lacks makes the file be kept aside and logged;
    // damage the copy already holds does not repeat this.
    bool newDamage =
        std::any_of(damaged_.begin(), damaged_.end(), [&](const auto& entry) { return !lastGood.count(entry.first); });
    if (newDamage) {
        std::string kept;
        try {
            kept = "kept the file as " + prefs.KeepCopyAside().filename().string();
        } catch (const std::runtime_error& e) {
            kept = e.what();
        }
        log.Line("preferences " + where + " hold " + std::to_string(damaged_.size()) +
                 " entries whose name is damaged; " + kept);
    }

    bool changed = false;
    for (const auto& [name, value] : lastGood) {
        if (prefs.HasKey(name) || !Deciphers(name, key)) continue;
        std::string plainName = platform::Crypto::DecipherText(name, key);
        // A damaged entry is preferred because its value is the store's own, while the one in the
        // copy may be older.
        if (std::string damagedName = Match(name); !damagedName.empty()) {
            Move(prefs, damagedName, name, plainName);
        } else {
            prefs.SetString(name, value);
            log.Line("preferences " + where + " lost the entry \"" + plainName + "\"; restored it from " +
                     prefs.LastGoodFile().filename().string());
        }
        changed = true;
    }
    if (changed) prefs.RequestSave();
    try {
        // Comes after the repairs, since the entries found only in the old copy must be back in
        // the store before that copy is renewed.
        prefs.SaveLastGood();
    } catch (const std::runtime_error& e) {
        log.Line(std::string(e.what()) + "; the last good copy stays as it was");
    }
}

bool StoreRepair::Recover(engine::PlayerPrefs& prefs, const std::string& key, const std::string& storedName) {
    if (damaged_.empty()) return false;
    std::string damagedName = Match(storedName);
    if (damagedName.empty()) return false;
    Move(prefs, damagedName, storedName, key);
    prefs.RequestSave();
    return true;
}

// Distance answers MaxDistance + 1 for a name too far off, which equals the starting bestDistance
// and may set tie; the distance test at the end rejects that case. Distances 3, 2, 1 choose the
// third name, as each closer one clears tie, while 1, 1 gives an empty string instead of a guess.
std::string StoreRepair::Match(const std::string& storedName) const {
    std::string best;
    int bestDistance = MaxDistance + 1;
    bool tie = false;
    for (const auto& [name, value] : damaged_) {
        int d = Distance(name, storedName, MaxDistance);
        if (d < bestDistance) {
            best = name;
            bestDistance = d;
            tie = false;
        } else if (d == bestDistance) {
            tie = true;
        }
    }
    return bestDistance <= MaxDistance && !tie ? best : std::string();
}

void StoreRepair::Move(engine::PlayerPrefs& prefs, const std::string& damagedName, const std::string& storedName,
                       const std::string& what) {
    // damagedName must be a key of damaged_, as Match returns it; at() throws otherwise.
    const std::string value = damaged_.at(damagedName);
    prefs.DeleteKey(damagedName);
    prefs.SetString(storedName, value);
    damaged_.erase(damagedName);
    if (log_)
        log_->Line("preferences " + prefs.File().string() + ": recovered \"" + what + "\" from the entry named \"" +
                   damagedName + "\"");
}

// Edit distance kept in one row: row[j] is the cost of turning the characters of a taken so far
// into the first j of b, and diagonal saves the value about to be overwritten. "abcd" against
// "abxd" gives 1.
int StoreRepair::Distance(const std::string& a, const std::string& b, int limit) {
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    if (std::abs(n - m) > limit) return limit + 1;
    std::vector<int> row(static_cast<std::size_t>(m) + 1);
    for (int j = 0; j <= m; ++j) row[static_cast<std::size_t>(j)] = j;
    for (int i = 1; i <= n; ++i) {
        int diagonal = row[0];
        row[0] = i;
        int smallest = row[0];
        for (int j = 1; j <= m; ++j) {
            const auto J = static_cast<std::size_t>(j);
            int above = row[J];
            int cost = a[static_cast<std::size_t>(i - 1)] == b[static_cast<std::size_t>(j - 1)] ? 0 : 1;
            row[J] = std::min({row[J] + 1, row[J - 1] + 1, diagonal + cost});
            diagonal = above;
            smallest = std::min(smallest, row[J]);
        }
        // The smallest value of a row never falls in later rows, so the result can no longer come
        // back within limit.
        if (smallest > limit) return limit + 1;
    }
    return std::min(row[static_cast<std::size_t>(m)], limit + 1);
}
