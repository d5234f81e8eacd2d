#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Runtime.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LoadedLevel.h"

namespace {

// One headless 60 Hz frame of a shipped level with the player running.
void BM_HeadlessFrame(benchmark::State& state, const char* level) {
    test::LoadedLevel loaded(level, 1);
    loaded.runtime().input().joystick = {0.0f, 1.0f};
    for (auto _ : state) loaded.runtime().Frame(test::kFrame);
}
BENCHMARK_CAPTURE(BM_HeadlessFrame, new_lvl_1, "new_lvl_1");

// Loading a shipped level scene, assets already cached.
void BM_LoadLevel(benchmark::State& state, const char* level) {
    test::LoadedLevel loaded(level, 1);
    for (auto _ : state) loaded.Load(level);
}
BENCHMARK_CAPTURE(BM_LoadLevel, new_lvl_2, "new_lvl_2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLevel, new_lvl_5, "new_lvl_5")->Unit(benchmark::kMillisecond);

// The same with the baked navigation mesh read from the cache folder instead of built.
void BM_LoadLevelBakeCached(benchmark::State& state, const char* level) {
    const std::filesystem::path cache = std::filesystem::temp_directory_path() / "stickblast-bench-cache";
    test::LoadedLevel loaded(1);
    loaded.runtime().SetCacheDir(cache);
    loaded.Load(level);
    for (auto _ : state) loaded.Load(level);
    std::filesystem::remove_all(cache);
}
BENCHMARK_CAPTURE(BM_LoadLevelBakeCached, new_lvl_2, "new_lvl_2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLevelBakeCached, new_lvl_5, "new_lvl_5")->Unit(benchmark::kMillisecond);

}  // namespace
