/*
 * Turns the shared seeded generator into uniform numbers; an empty range returns min without
 * advancing it, so later draws stay unchanged.
 */
#include "engine/Random.h"

namespace engine {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(generator_);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(generator_);
}

} // namespace engine
