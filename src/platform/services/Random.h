#pragma once
// Random numbers for game code, injectable so that tests can replay a sequence.
#include <cstdint>

namespace wag {

class Random {
public:
    virtual ~Random() = default;
    // Uniform in [0, 1).
    virtual double next() = 0;
    // Uniform integer in [lo, hi] (both included); lo when hi < lo.
    int nextInt(int lo, int hi);
};

// A seedable generator (64-bit state, splitmix64): the same seed gives the same sequence on
// every machine, which the standard library's distributions do not promise.
class SeededRandom : public Random {
public:
    explicit SeededRandom(uint64_t seed) : state_(seed) {}
    // Seeded from the operating system's entropy source.
    SeededRandom();
    void seed(uint64_t seed) { state_ = seed; }
    double next() override;
    uint64_t nextBits();

private:
    uint64_t state_;
};

}  // namespace wag
