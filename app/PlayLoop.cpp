/*
 * Runs a windowed game from start-up to its output files. Each frame takes its input and time step
 * either from the window and the clock or from a recording, hands both to the runtime, draws
 * inside the runtime's frame, and then lets the replay check and the recorder see the result
 * before the buffers swap. The trace is shared by these steps: its clock is set before the frame,
 * and its event count and hash are read after it.
 */
#include "app/PlayLoop.h"

#include <chrono>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/Autopilot.h"
#include "app/CameraFit.h"
#include "app/FrameTimes.h"
#include "app/Game.h"
#include "app/PlayDevices.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/StateFile.h"
#include "app/TraceHooks.h"
#include "app/TraceWriter.h"
#include "engine/audio/BuiltinAudioAssets.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace app {
namespace {

// The saved progress as the store's file holds it now, or null when there is none to read.
nlohmann::json ProgressNow(const engine::KeyValueStore& store) {
    if (!store.file()) return nullptr;
    std::ifstream in(*store.file());
    if (!in) return nullptr;
    // With exceptions switched off, a damaged file parses to a discarded value, which the next
    // line turns into null.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    return j.is_discarded() ? nlohmann::json(nullptr) : j;
}

// The built-in sounds are drawn (synthesised) on a thread of their own while the window and the renderer
// start; opening the sound device then waits only for what is left. Each clip draws once, whichever thread
// asks first.
std::future<void> DrawSoundsAhead() {
    // The async policy forces a real thread. The returned future also waits for it when destroyed,
    // so an exception during start-up cannot leave the thread running behind.
    return std::async(std::launch::async, [] { engine::BuiltinAudioAssets::Instance().clips().DrawAll(); });
}

}  // namespace

bool PlayLoop::Run(const Settings& s) {
    FrameTimes times(s.startedAt);
    std::future<void> sounds = DrawSoundsAhead();
    engine::Window window({"Stickblast", s.width, s.height, s.fullscreen, true});
    engine::Renderer renderer(game_->assets().root() / "fonts" / "DejaVuSans-Bold.ttf");
    engine::Runtime runtime(s.seed);
    runtime.SetStore(*store_);
    runtime.SetCacheDir(s.cacheDir);
    std::optional<ReplayRecorder> recorder;
    // The progress is read before the game is installed and the level loaded, so the header holds
    // what the run started from.
    if (s.recordFile)
        recorder.emplace(*s.recordFile, Replay::Header{Replay::GameVersion(),
                                                       s.level,
                                                       s.seed,
                                                       s.autoplay,
                                                       {window.width(), window.height()},
                                                       ProgressNow(*store_)});
    // Waits for the drawing to end, and rethrows here an exception thrown on that thread.
    sounds.get();
    const PlayDevices devices(game_->audio());
    game_->Install(runtime);
    TraceWriter trace(s.traceFile.value_or(""));
    TraceHooks hooks(trace, runtime, *store_);
    runtime.LoadScene(s.level);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    std::optional<ReplayPlayer> replay;
    if (s.replay) replay.emplace(*s.replay);
    bool done = false;
    double played = 0.0;  // scaled game time, for the screenshot and the autopilot
    double t = 0.0;       // the frames' time steps added up, for the trace
    std::uint64_t frame = 0;
    const Autopilot pilot;
    engine::Device::ClearQuit();
    while (!done && !(replay && replay->done())) {
        const engine::Window::Events events = window.Poll(runtime.input());
        if (events.quit || engine::Device::quitRequested()) break;
        window.KeepScreenAwake(engine::Device::screenNeverSleeps());
        double dt = 0.0;
        if (replay) {
            dt = replay->Prepare(runtime);
            // The deadline counts from the start of the run, not from the last frame, so sleeping
            // too long does not add up: with steps of 0.016, frame 10 is due 0.16 seconds after
            // the start however late frame 9 was.
            std::this_thread::sleep_until(start + std::chrono::duration<double>(t + dt));
        } else {
            const auto now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
            if (runtime.scene()) CameraFit::Apply(*runtime.scene(), window.width(), window.height());
            // Must come after Poll, whose joystick it replaces, and before the input is copied for
            // the recorder.
            if (s.autoplay && runtime.scene()) runtime.input().joystick = pilot.Steer(*runtime.scene(), played);
        }
        t += dt;
        trace.SetClock(t, ++frame);
        // Copied once the input is final and before the frame runs. The check is filled in later,
        // as it describes the bus after the frame.
        Replay::Frame recorded{dt, runtime.input(), {window.width(), window.height()}, {}};
        runtime.Frame(dt, [&](engine::Scene& scene) {
            renderer.Render(scene, runtime.input(), window.width(), window.height());
            played += static_cast<double>(scene.time().deltaTime);
            // The small margin absorbs rounding: 0.1 added ten times in double precision gives
            // 0.9999999999999999, which would otherwise miss a target of 1.0 by a frame.
            if (s.screenshotFile && played + 1e-9 >= s.screenshotAt) {
                engine::Renderer::ReadPixels(window.width(), window.height()).WritePng(*s.screenshotFile);
                done = true;
            }
        });
        if (replay) replay->Verify(trace);
        if (recorder) {
            if (frame % Replay::kCheckEvery == 0) recorded.check = Replay::Check{trace.eventCount(), trace.eventHash()};
            recorder->Frame(recorded);
        }
        window.Swap();
        times.FrameShown();
    }
    if (s.stateFile && runtime.scene()) WriteStateFile(*s.stateFile, *runtime.scene());
    trace.Close();
    if (recorder) recorder->Close();
    if (s.frameTimesFile) times.Write(*s.frameTimesFile);
    return !replay || !replay->divergedAt();
}

}  // namespace app
