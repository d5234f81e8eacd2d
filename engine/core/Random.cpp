/*
 * A PCG generator with 64 bits of state and 32-bit outputs, plus the mixing used to seed it. Both
 * Range overloads draw through Below, which draws through Next, so the results depend on the seed
 * and on the order and number of earlier calls.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::uint64_t kPcgMultiplier = 6364136223846793005ULL;
constexpr std::uint32_t kUnitSteps = 1u << 24;  // float draws land on multiples of 1/2^24 of the span

// Advances x in place, so successive calls on one mixer give Seed different values for start and
// increment.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t Fnv1a64(std::string_view text) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    std::uint64_t mixer = seed;
    const std::uint64_t start = SplitMix64(mixer);
    // The low bit is forced on because the generator reaches its full period of 2^64 only with an
    // odd increment.
    increment_ = (SplitMix64(mixer) << 1) | 1u;
    state_ = 0;
    Next();
    state_ += start;
    Next();
}

std::uint64_t Random::SeedFor(std::uint64_t runSeed, std::string_view levelName) {
    std::uint64_t mixer = runSeed ^ Fnv1a64(levelName);
    return SplitMix64(mixer);
}

std::uint32_t Random::Next() {
    const std::uint64_t old = state_;
    state_ = old * kPcgMultiplier + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rotation = static_cast<std::uint32_t>(old >> 59);
    // Rotates right by the top five state bits. The mask turns a left shift of 32, undefined for a
    // 32-bit value, into 0 when rotation is 0.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

std::uint32_t Random::Below(std::uint32_t n) {
    // Lemire's multiply-shift; the few low products that would bias the result are drawn again.
    std::uint64_t product = static_cast<std::uint64_t>(Next()) * n;
    auto low = static_cast<std::uint32_t>(product);
    if (low < n) {
        // This equals 2^32 mod n: for n = 6 it is 4, so low values 0 to 3 are redrawn. Testing low
        // < n first skips the division for most draws when n is small.
        const std::uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(Next()) * n;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

int Random::Range(int a, int b) {
    // b itself is excluded: Range(0, 3) gives 0, 1 or 2. An empty or reversed range returns a
    // without using up a draw.
    if (b <= a) return a;
    // Widened to 64 bits because b - a can overflow an int.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float a, float b) {
    // kUnitSteps + 1 grid points, so both 0 and 1 are drawn; double keeps a + span * t exact for ordinary
    // spans.
    const double t = static_cast<double>(Below(kUnitSteps + 1)) / kUnitSteps;
    const auto value = static_cast<float>(a + (static_cast<double>(b) - a) * t);
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

}  // namespace engine
