#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "bench/CrowdedMatch.h"
#include "bench/ThreadTime.h"

namespace {

using bench::Median;
using bench::ThreadMicros;

// The fight's first busy seconds: the bots have set off and carry their first bombs.
constexpr int kWarmUp = 60, kTimedFrames = 120, kRounds = 5;
constexpr std::array<int, 4> kSweep{8, 16, 32, 64};

using Arena = CrowdedMatch::Arena;

// Mean CPU cost of one frame in microseconds over the timed frames of one fresh match.
double FrameMicros(int fighters, unsigned seed, Arena arena) {
    CrowdedMatch match(fighters, seed, arena);
    for (int i = 0; i < kWarmUp; ++i) match.Frame();
    const double start = ThreadMicros();
    for (int i = 0; i < kTimedFrames; ++i) match.Frame();
    return (ThreadMicros() - start) / kTimedFrames;
}

// Median cost of a frame per fighter at each size of the sweep. The sizes take turns, round after round, so a
// change in the machine's load falls on all of them alike, and a smaller size plays more matches (64 / size a
// round, each with its own seed) so every size is timed for about as long.
std::array<double, kSweep.size()> PerFighterMicros(Arena arena) {
    std::array<std::vector<double>, kSweep.size()> samples;
    unsigned seed = 1;
    for (int round = 0; round < kRounds; ++round)
        for (std::size_t i = 0; i < kSweep.size(); ++i)
            for (int m = 0; m < kSweep.back() / kSweep[i]; ++m)
                samples[i].push_back(FrameMicros(kSweep[i], seed++, arena) / kSweep[i]);
    std::array<double, kSweep.size()> medians{};
    for (std::size_t i = 0; i < kSweep.size(); ++i) medians[i] = Median(samples[i]);
    return medians;
}

// The busiest level with 8, 16, 32 and 64 fighters in one run: CPU cost per fighter per frame at each size
// ("usPerFighterN", the median over the matches of five rounds) and "ratio64to8", which stays near 1 while the frame
// grows linearly with the fighters. In the level's own arena the fighters stand eight times as densely at 64 as at
// 8, so each one has eight times as many others in its throwing range and around it in the crowd; the same sweep in
// an arena grown with the fighters ("...SameDensity") keeps each fighter's surroundings as they are at 8.
void BM_FighterSweep(benchmark::State& state) {
    std::array<double, kSweep.size()> perFighter{}, sameDensity{};
    for (auto _ : state) {
        perFighter = PerFighterMicros(Arena::Shipped);
        sameDensity = PerFighterMicros(Arena::SameDensity);
    }
    for (std::size_t i = 0; i < kSweep.size(); ++i) {
        state.counters["usPerFighter" + std::to_string(kSweep[i])] = perFighter[i];
        state.counters["usPerFighter" + std::to_string(kSweep[i]) + "SameDensity"] = sameDensity[i];
    }
    state.counters["ratio64to8"] = perFighter.back() / perFighter.front();
    state.counters["ratio64to8SameDensity"] = sameDensity.back() / sameDensity.front();
}
BENCHMARK(BM_FighterSweep)->Unit(benchmark::kMillisecond)->Iterations(1);

// One match of the sweep at one size, for profiling a single size (callgrind with a filter on the name).
void BM_FighterSweepMatch(benchmark::State& state) {
    const auto fighters = static_cast<int>(state.range(0));
    for (auto _ : state) state.counters["usPerFighter"] = FrameMicros(fighters, 1, Arena::Shipped) / fighters;
}
BENCHMARK(BM_FighterSweepMatch)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
