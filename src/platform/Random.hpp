#pragma once
// Pseudo-random numbers. Seeded from the clock unless the run fixed a seed (--seed), in which case
// every generator made after that draws from a reproducible sequence of seeds.
#include <cstdint>
#include <optional>
#include <random>

namespace lk {

class Random {
public:
    Random();  ///< seeded by NextSeed()
    explicit Random(uint64_t seed) : gen_(seed) {}
    /// Uniform in [0, 1).
    double NextDouble();
    /// Uniform integer in [a, b); a when b <= a.
    int Range(int a, int b);
    /// Uniform float in [a, b).
    float Range(float a, float b);

    /// Clock-based, or from the fixed seed's sequence.
    static uint64_t NextSeed();
    static void FixSeed(std::optional<uint64_t> seed);

private:
    std::mt19937_64 gen_;
};

}  // namespace lk
