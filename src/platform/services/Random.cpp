#include "platform/services/Random.h"

#include <random>

namespace wag {

int Random::nextInt(int lo, int hi) {
    if (hi <= lo) return lo;
    // The span can exceed int (lo = INT_MIN, hi = INT_MAX); work in 64 bits.
    int64_t span = static_cast<int64_t>(hi) - lo + 1;
    int64_t pick = static_cast<int64_t>(next() * static_cast<double>(span));
    // Guards the rounding of next() close to 1, and injected sources that stray outside [0, 1).
    if (pick >= span) pick = span - 1;
    if (pick < 0) pick = 0;
    return static_cast<int>(lo + pick);
}

SeededRandom::SeededRandom() {
    std::random_device rd;
    state_ = (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

uint64_t SeededRandom::nextBits() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double SeededRandom::next() {
    // The top 53 bits give every double in [0, 1) on a grid of 2^-53; never 1.
    return static_cast<double>(nextBits() >> 11) * 0x1.0p-53;
}

}  // namespace wag
