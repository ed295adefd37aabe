#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's one uniform random source; seeded so that a test or a driver run repeats exactly.
class Random {
public:
    explicit Random(uint64_t seed = std::random_device{}()) : generator_(seed) {}
    void Seed(uint64_t seed) { generator_.seed(seed); }
    // A whole number with min <= n < maxExclusive; min itself when the range is empty.
    int Range(int min, int maxExclusive);
    // A number with min <= x <= max.
    float Range(float min, float max);

private:
    std::mt19937_64 generator_;
};

} // namespace engine
