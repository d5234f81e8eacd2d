#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/data/JsonFile.h"

namespace {

// The largest shipped level, as loading reads it.
const std::string& LevelText() {
    static const std::string text = [] {
        std::ostringstream read;
        read << std::ifstream(std::string(STICKBLAST_ASSET_DIR) + "/levels/new_lvl_3.json").rdbuf();
        return read.str();
    }();
    return text;
}

// What loading uses: the parse that bounds nesting and knows the path of every container.
void BM_ParseLevelBounded(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::JsonFile::Parse(LevelText(), "bench"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LevelText().size()));
}
BENCHMARK(BM_ParseLevelBounded)->Unit(benchmark::kMicrosecond);

// The library's own parse without a bound, for comparison.
void BM_ParseLevelUnbounded(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(LevelText()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LevelText().size()));
}
BENCHMARK(BM_ParseLevelUnbounded)->Unit(benchmark::kMicrosecond);

}  // namespace
