#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The game's one random generator: PCG32 (XSH-RR output of a 64-bit LCG) seeded through splitmix64. Every
// draw is computed with integer arithmetic, so a seed gives the same sequence on every platform and library.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed);
    // The seed of a level: the run's seed mixed with an FNV-1a hash of the level's name.
    static std::uint64_t SeedFor(std::uint64_t runSeed, std::string_view levelName);

    // The next raw 32-bit output.
    std::uint32_t Next();
    // A whole number in a..b-1, uniformly; a when b <= a.
    int Range(int a, int b);
    // A number between a and b with both bounds included, uniformly (on a grid of 2^24 steps).
    float Range(float a, float b);
    // A whole number in 0..99, uniformly.
    int Percent() { return Range(0, 100); }

  private:
    // A whole number in 0..n-1 without modulo bias (n >= 1).
    std::uint32_t Below(std::uint32_t n);

    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

}  // namespace engine
