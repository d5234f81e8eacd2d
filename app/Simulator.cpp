/*
 * Runs one level frame by frame and reports on it. Each pass sets the input and time step, from a
 * recording or from the settings, then stamps the trace clock, runs the frame and samples the bot
 * watches. The runtime, trace and hooks live for one Run, while the game and the store are
 * borrowed from the caller. The state file is written after the loop and the summary last, so an
 * exception on the way leaves no summary line.
 */
#include "app/Simulator.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/BotIdleWatch.h"
#include "app/BotThrowWatch.h"
#include "app/CameraFit.h"
#include "app/Display.h"
#include "app/Game.h"
#include "app/ReplayPlayer.h"
#include "app/StateFile.h"
#include "app/TraceHooks.h"
#include "app/TraceWriter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/KeyValueStore.h"

namespace app {

bool Simulator::Run(const Settings& s, std::ostream& out) {
    engine::Runtime runtime(s.seed);
    runtime.SetStore(*store_);
    runtime.SetCacheDir(s.cacheDir);
    game_->Install(runtime);
    TraceWriter trace(s.traceFile);
    // Attached before the level loads, so whatever the load raises is traced too, at time 0 and
    // frame 0.
    TraceHooks hooks(trace, runtime, *store_);

    runtime.LoadScene(s.level);
    // Rounds to the nearest whole frame, so 0.5 s gives 30 even if the division lands just below
    // it.
    const auto frames =
        s.replay ? s.replay->frames().size() : static_cast<std::uint64_t>(std::llround(s.seconds / kFrameSeconds));
    const Autopilot pilot;
    BotIdleWatch idle;
    BotThrowWatch throws;
    std::optional<ReplayPlayer> replay;
    if (s.replay) replay.emplace(*s.replay);
    std::optional<std::string> nextLevel;
    std::uint64_t frame = 0;
    double t = 0.0;
    // The screenshot is drawn inside the frame whose end first reaches its time, or the last frame run. Only a
    // run that draws loads the display module, before its first frame so a missing module stops it at once.
    bool shot = s.screenshotFile.empty();
    Display* display = shot ? nullptr : &Display::Load();
    const auto shoot = [&](engine::Scene& scene) {
        display->Shoot(scene, runtime.input(), game_->assets().root() / "fonts" / "DejaVuSans-Bold.ttf",
                       s.screenshotFile);
    };
    while (frame < frames) {
        ++frame;
        double dt = kFrameSeconds;
        if (replay) {
            dt = replay->Prepare(runtime);
            t += dt;
        } else {
            // Multiplied from the frame number rather than summed, so rounding errors do not build
            // up over a long run. A replay has to sum, as its recorded steps may differ.
            t = static_cast<double>(frame) * kFrameSeconds;
            if (s.screen) CameraFit::Apply(*runtime.scene(), s.screen->x, s.screen->y);
            runtime.input().joystick = s.autoplay ? pilot.Steer(*runtime.scene(), t) : s.input.JoystickAt(t);
            runtime.input().menu = s.input.PressesIn(t - kFrameSeconds, t);
        }
        trace.SetClock(t, frame);
        // The small tolerance lets a time of 0.5 s match frame 30 even when t comes out a hair
        // under it. A time of 0 picks frame 1.
        const bool shootNow = !shot && (t + 1e-9 >= s.screenshotAt || frame == frames);
        runtime.Frame(dt, [&](engine::Scene& scene) {
            if (shootNow) shoot(scene);
        });
        if (replay) replay->Verify(trace);
        shot = shot || shootNow;
        idle.Sample(*runtime.scene(), dt);
        throws.Sample(*runtime.scene(), dt);
        // Keeps the first level asked for; later requests do not change the summary.
        if (!nextLevel && runtime.pendingScene()) {
            nextLevel = runtime.pendingScene();
            if (s.untilNextLevel) break;
        }
    }

    // A run that stopped at the next level before the screenshot's time shows where it stopped.
    if (!shot) shoot(*runtime.scene());
    if (!s.stateFile.empty()) WriteStateFile(s.stateFile, *runtime.scene());
    // Closed before the summary is printed, so a failed trace write throws instead of reporting a
    // finished run.
    trace.Close();
    nlohmann::json summary = {{"level", s.level},
                              {"scene", runtime.scene()->name()},
                              {"seconds", t},
                              {"frames", frame},
                              {"events", trace.eventCount()},
                              {"unheardEvents", trace.unheard()},
                              {"nextLevel", nextLevel ? nlohmann::json(*nextLevel) : nlohmann::json(nullptr)},
                              {"longestBotIdle", {{"bot", idle.longest().bot}, {"seconds", idle.longest().seconds}}},
                              {"botThrows", throws.Summary()}};
    if (replay) {
        const auto diverged = replay->divergedAt();
        summary["replay"] = {{"frames", s.replay->frames().size()},
                             {"divergedAt", diverged ? nlohmann::json(*diverged) : nlohmann::json(nullptr)}};
    }
    out << summary.dump() << "\n";
    return !replay || !replay->divergedAt();
}

}  // namespace app
