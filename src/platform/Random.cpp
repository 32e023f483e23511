/*
 * Draws uniform numbers from a generator held by each object, while the seeds come from state
 * shared by the whole program. FixSeed affects only the seeds taken after it, so it has to run
 * before the generators that must repeat.
 */
#include "platform/Random.hpp"

#include <chrono>

namespace lk {
namespace {
std::optional<std::mt19937_64> g_seeds;  // set when the run fixed a seed
}

Random::Random() : gen_(NextSeed()) {}

double Random::NextDouble() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(gen_);
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // The distribution includes both ends, hence b - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(a, b - 1)(gen_);
}

float Random::Range(float a, float b) {
    if (b <= a) return a;
    float v = static_cast<float>(a + (b - a) * NextDouble());
    return v < b ? v : a;  // rounding to float may reach b
}

uint64_t Random::NextSeed() {
    if (g_seeds) return (*g_seeds)();
    // Seeded once and then advanced, so generators made within one clock tick still get different
    // seeds.
    static std::mt19937_64 clockSeeds(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return clockSeeds();
}

void Random::FixSeed(std::optional<uint64_t> seed) {
    if (seed) g_seeds.emplace(*seed);
    else g_seeds.reset();
}

}  // namespace lk
