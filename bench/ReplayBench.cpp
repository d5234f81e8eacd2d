#include <benchmark/benchmark.h>

#include "app/ReplayRecorder.h"

namespace {

// One recorded frame as the window loop writes it: the stick moving every frame (the busiest input), a check line
// every second, each line written to the file at once.
void BM_RecordFrame(benchmark::State& state) {
    const app::Replay::Header header{"bench", "new_lvl_1", 1, false, {1280, 720}, nullptr};
    app::ReplayRecorder recorder("/dev/null", header);
    app::Replay::Frame frame = app::Replay::Start(header);
    std::uint64_t n = 0;
    for (auto _ : state) {
        ++n;
        frame.dt = 0.016 + 1e-6 * static_cast<double>(n % 7);
        frame.input.joystick = {0.5f + 1e-4f * static_cast<float>(n % 100), -0.25f};
        frame.check.reset();
        if (n % app::Replay::kCheckEvery == 0) frame.check = app::Replay::Check{n, n * 31};
        recorder.Frame(frame);
    }
    recorder.Close();
}
BENCHMARK(BM_RecordFrame);

}  // namespace
