#pragma once
#include <optional>
#include <string>

// A count the adverts keep in the protected store as decimal text ("AdAmount", "RewardBasedAd"): read back on
// every use, and a stored text that is not a whole number fails the asking action rather than being guessed.
class StoredCount {
public:
    StoredCount() = delete;

    // Throws std::runtime_error naming the key and the text when it is not a whole number.
    static int Read(const std::string& key);
    // The same for a reader that must not fail (the driver's state): none when absent or unreadable.
    static std::optional<int> TryRead(const std::string& key);
};
