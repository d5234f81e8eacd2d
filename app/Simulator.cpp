#include "app/Simulator.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/BotIdleWatch.h"
#include "app/CameraFit.h"
#include "app/FrameShooter.h"
#include "app/Game.h"
#include "app/TraceWriter.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/StateWriter.h"
#include "engine/platform/KeyValueStore.h"

namespace app {
namespace {

// Detaches the trace hooks however the run ends.
struct TraceHooks {
    TraceHooks(TraceWriter& trace, engine::Runtime& runtime, engine::KeyValueStore& store) : store_(&store) {
        engine::EventTrace::Set([&trace](std::string_view name, const std::string& args) { trace.Event(name, args); });
        runtime.SetMilestoneObserver(
            [&trace](std::string_view name, std::string_view detail) { trace.Milestone(name, detail); });
        store.SetWriteObserver([&trace](std::string_view key) { trace.Milestone("StoreWrite", key); });
    }
    ~TraceHooks() {
        engine::EventTrace::Set({});
        store_->SetWriteObserver({});
    }
    engine::KeyValueStore* store_;
};

void WriteState(const std::string& file, const engine::Scene& scene) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) throw std::runtime_error(file + ": cannot write the state file");
    out << engine::DumpState(scene).dump(2) << "\n";
}

}  // namespace

void Simulator::Run(const Settings& s, std::ostream& out) {
    engine::Runtime runtime(s.seed);
    runtime.SetStore(*store_);
    game_->Install(runtime);
    TraceWriter trace(s.traceFile);
    TraceHooks hooks(trace, runtime, *store_);

    runtime.LoadScene(s.level);
    const auto frames = static_cast<std::uint64_t>(std::llround(s.seconds / kFrameSeconds));
    const Autopilot pilot;
    BotIdleWatch idle;
    std::optional<std::string> nextLevel;
    std::uint64_t frame = 0;
    // The screenshot is drawn inside the frame whose end first reaches its time, or the last frame run.
    bool shot = s.screenshotFile.empty();
    FrameShooter shooter(game_->assets().root() / "fonts" / "DejaVuSans-Bold.ttf", s.screenshotFile);
    while (frame < frames) {
        ++frame;
        const double t = static_cast<double>(frame) * kFrameSeconds;
        trace.SetClock(t, frame);
        if (runtime.scene()) FitCameras(*runtime.scene(), s.width, s.height);
        runtime.input().joystick = s.autoplay ? pilot.Steer(*runtime.scene(), t) : s.input.JoystickAt(t);
        const bool shootNow = !shot && (t + 1e-9 >= s.screenshotAt || frame == frames);
        runtime.Frame(kFrameSeconds, [&](engine::Scene& scene) {
            if (shootNow) shooter.Shoot(scene, runtime.input());
        });
        shot = shot || shootNow;
        idle.Sample(*runtime.scene(), kFrameSeconds);
        if (!nextLevel && runtime.pendingScene()) {
            nextLevel = runtime.pendingScene();
            if (s.untilNextLevel) break;
        }
    }

    // A run that stopped at the next level before the screenshot's time shows where it stopped.
    if (!shot) shooter.Shoot(*runtime.scene(), runtime.input());
    if (!s.stateFile.empty()) WriteState(s.stateFile, *runtime.scene());
    nlohmann::json summary = {{"level", s.level},
                              {"scene", runtime.scene()->name()},
                              {"seconds", static_cast<double>(frame) * kFrameSeconds},
                              {"frames", frame},
                              {"events", trace.eventCount()},
                              {"nextLevel", nextLevel ? nlohmann::json(*nextLevel) : nlohmann::json(nullptr)},
                              {"longestBotIdle", {{"bot", idle.longest().bot}, {"seconds", idle.longest().seconds}}}};
    out << summary.dump() << "\n";
}

}  // namespace app
