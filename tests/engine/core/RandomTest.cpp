/*
 * Holds the random generator to exact numbers and to the limits of its ranges. Draws collects raw
 * outputs so that generators can be compared by whole sequences, and the seed tests show how a run
 * seed and a level name together choose a sequence. The integer ranges leave out their upper bound
 * while the float ranges include both, so the two parameterised suites check their ends
 * differently. Seeds are constants throughout, so the statistical checks give the same result on
 * each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "tests/support/TestName.h"

namespace {

using engine::Random;

// Takes the generator by reference, so drawing moves the caller's generator on: a second call
// continues the sequence instead of repeating it.
std::vector<std::uint32_t> Draws(Random& random, int count) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(random.Next());
    return out;
}

// Pinned outputs: traces and saved inputs replay only if the generator never changes on any platform.
TEST(RandomSequenceTest, SeedGivesThePinnedSequence) {
    Random random(42);
    EXPECT_EQ(Draws(random, 4), (std::vector<std::uint32_t>{3508393247u, 2846903365u, 3050928809u, 2850731726u}));
    // The mixing of run seed and name is pinned too: changing it would give each level another
    // sequence even with the generator itself untouched.
    EXPECT_EQ(Random::SeedFor(7, "Level_1"), 8675704923133347867ull);
}

TEST(RandomSequenceTest, ReseedingRestartsTheSequence) {
    Random random(1234);
    const std::vector<std::uint32_t> first = Draws(random, 16);
    random.Seed(1234);
    EXPECT_EQ(Draws(random, 16), first);
    // A new generator must agree with the reseeded one, so Seed may leave no trace of the 16 draws
    // made before it.
    Random copy(1234);
    EXPECT_EQ(Draws(copy, 16), first);
}

TEST(RandomSequenceTest, NeighbouringSeedsGiveDifferentSequences) {
    Random a(0);
    Random b(1);
    EXPECT_NE(Draws(a, 8), Draws(b, 8));
}

TEST(RandomSeedForTest, LevelNameAndRunSeedBothChangeTheSeed) {
    const std::uint64_t base = Random::SeedFor(5, "Level_1");
    EXPECT_EQ(Random::SeedFor(5, "Level_1"), base);
    EXPECT_NE(Random::SeedFor(5, "Level_2"), base);
    // Names differ by case: "level_1" is another level than "Level_1".
    EXPECT_NE(Random::SeedFor(5, "level_1"), base);
    EXPECT_NE(Random::SeedFor(6, "Level_1"), base);
    // The run seed must still count when the name adds nothing to the mix.
    EXPECT_NE(Random::SeedFor(5, ""), Random::SeedFor(6, ""));
}

TEST(RandomSeedForTest, DifferentLevelsDrawDifferentSequences) {
    Random a(Random::SeedFor(99, "Arena"));
    Random b(Random::SeedFor(99, "Arena2"));
    EXPECT_NE(Draws(a, 8), Draws(b, 8));
}

struct IntRangeCase {
    int a;
    int b;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// struct. A failing case then reads "0 to 10" instead of a dump of bytes.
void PrintTo(const IntRangeCase& c, std::ostream* os) {
    *os << c.a << " to " << c.b;
}

class RandomIntRangeTest : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRangeTest, DrawsEveryValueFromAToBelowB) {
    const auto [a, b] = GetParam();
    Random random(77);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        const int v = random.Range(a, b);
        ASSERT_GE(v, a);
        ASSERT_LT(v, b);
        seen.insert(v);
    }
    // Each draw was already shown to lie in [a, b), so b - a distinct values means that none is
    // missing: -5 to 5 needs 10. The widest span has 100 values, about 40 draws for each.
    // Subtracting as long long keeps a wide span from overflowing int.
    EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(b) - a);
}

INSTANTIATE_TEST_SUITE_P(SmallSpans, RandomIntRangeTest,
                         ::testing::Values(IntRangeCase{0, 10}, IntRangeCase{-5, 5}, IntRangeCase{3, 4},
                                           IntRangeCase{-100, -97}, IntRangeCase{0, 100}),
                         [](const auto& i) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so a raw "-5" could not be used.
                             return test::NumberName(i.param.a) + "_to_" + test::NumberName(i.param.b);
                         });

TEST(RandomIntRangeEdgeTest, EmptyOrReversedRangeGivesA) {
    Random random(3);
    // The result is a even when a is the larger bound: Range(7, 2) gives 7. In the last pair b - a
    // does not fit an int, so the check for an empty range cannot rest on that subtraction.
    for (const auto& [a, b] : {std::pair{5, 5}, std::pair{7, 2}, std::pair{INT_MAX, INT_MIN}}) {
        EXPECT_EQ(random.Range(a, b), a) << a << ".." << b;
    }
}

TEST(RandomIntRangeEdgeTest, FullIntSpanDoesNotOverflow) {
    Random random(11);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 200; ++i) {
        // The span is 4294967295, twice what an int holds. Seeing both signs in 200 draws shows
        // that it was not cut down to one half.
        const int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomPercentTest, DrawsZeroToNinetyNineEvenly) {
    Random random(2024);
    std::vector<int> counts(100, 0);
    constexpr int kDraws = 200000;
    for (int i = 0; i < kDraws; ++i) {
        const int v = random.Percent();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 99);
        ++counts[static_cast<std::size_t>(v)];
    }
    for (int v = 0; v < 100; ++v) {
        // 200000 draws over 100 values give 2000 each, and 200 either way is allowed. Chance alone
        // strays by about 45, so the margin is wide for an even generator but catches a value
        // favoured by a tenth.
        EXPECT_NEAR(counts[static_cast<std::size_t>(v)], kDraws / 100, kDraws / 100 / 10) << "value " << v;
    }
}

struct FloatRangeCase {
    float a;
    float b;
};
void PrintTo(const FloatRangeCase& c, std::ostream* os) {
    *os << c.a << " to " << c.b;
}

class RandomFloatRangeTest : public ::testing::TestWithParam<FloatRangeCase> {};

TEST_P(RandomFloatRangeTest, StaysWithinBothBoundsAndCoversTheSpan) {
    const auto [a, b] = GetParam();
    // The bounds may come in falling order, as in 10 to -10, so they are sorted for the checks but
    // passed to Range as given.
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    Random random(5);
    // Each extreme starts at the opposite bound, so the first draw can replace it.
    float least = hi;
    float most = lo;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.Range(a, b);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
        least = std::min(least, v);
        most = std::max(most, v);
    }
    // For 0 to 1 the least draw must be below 0.01 and the greatest above 0.99. About 200 of the
    // 20000 draws are expected in each of these end strips.
    EXPECT_LT(least, lo + (hi - lo) * 0.01f);
    EXPECT_GT(most, hi - (hi - lo) * 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Spans, RandomFloatRangeTest,
                         ::testing::Values(FloatRangeCase{0.0f, 1.0f}, FloatRangeCase{-3.5f, 8.25f},
                                           FloatRangeCase{10.0f, -10.0f}, FloatRangeCase{1e-10f, 1e30f}),
                         [](const auto& i) {
                             return test::NumberName(i.param.a) + "_to_" + test::NumberName(i.param.b);
                         });

// Seeds found to draw the lowest and the highest grid point first: both bounds are reachable exactly.
TEST(RandomFloatRangeEdgeTest, BothBoundsAreDrawnExactly) {
    for (const auto& [seed, a, b, expected] :
         {std::tuple{3692204ull, 0.0f, 1.0f, 0.0f}, std::tuple{1379584ull, 0.0f, 1.0f, 1.0f},
          std::tuple{3692204ull, -3.5f, 8.25f, -3.5f}, std::tuple{1379584ull, -3.5f, 8.25f, 8.25f}}) {
        Random random(seed);
        // Compared without tolerance: scaling to -3.5 to 8.25 must land on the bound itself, not
        // on a float beside it.
        EXPECT_EQ(random.Range(a, b), expected) << "seed " << seed;
    }
}

TEST(RandomFloatRangeEdgeTest, EqualBoundsGiveThatValue) {
    Random random(8);
    // Equal bounds are compared exactly as well, so blending 2.5 with 2.5 may not bring in a
    // rounding error.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
