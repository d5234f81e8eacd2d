#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/CameraFit.h"
#include "app/Game.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/ConeOfSightRenderer.h"
#include "tests/support/FrameStepper.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION \
    do {                                \
    } while (0)
#define CALLGRIND_STOP_INSTRUMENTATION \
    do {                               \
    } while (0)
#define RUNNING_ON_VALGRIND 0
#endif

namespace {

const std::filesystem::path kFont = std::filesystem::path(STICKBLAST_ASSET_DIR) / "fonts" / "DejaVuSans-Bold.ttf";

// The busiest scene the game draws: 30 running, outlined stickmen, 200 particles, 20 trails and 50 interface
// elements over a floor and a ring of walls, at 1280 x 720; optionally the player's cone of sight, whose eye
// renders depth once more each frame.
class BusyScene {
  public:
    explicit BusyScene(bool viewCone = false) {
        floor_.SetColor({0.93f, 0.87f, 0.72f, 1});
        floor_.SetTexture("checker");
        wall_.SetColor({0.85f, 0.42f, 0.32f, 1});
        wall_.SetTexture("bricks");
        man_.SetColor({0.2f, 0.55f, 1, 1});
        auto owned = std::make_unique<engine::Scene>(runtime_, "busy");
        engine::Scene& s = *owned;
        engine::SceneObject& cam = s.CreateStagedObject("Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 11, -8});
        cam.transform().SetEulerAngles({55, 0, 0});
        cam.AddComponent<engine::Camera>();
        Box(s, floor_, {0, -0.5f, 0}, {20, 1, 20});
        for (int i = 0; i < 16; ++i) {
            const float a = static_cast<float>(i) / 16.0f * 6.2831853f;
            Box(s, wall_, {9.5f * std::sin(a), 0.75f, 9.5f * std::cos(a)}, {1.5f, 1.5f, 1.5f});
        }
        for (int i = 0; i < 30; ++i) {
            engine::SceneObject& m = s.CreateStagedObject("Man");
            m.transform().SetPosition({static_cast<float>(i % 6) * 2.5f - 6, 0, static_cast<float>(i / 6) * 2.5f - 5});
            auto& r = m.AddComponent<engine::MeshRenderer>();
            r.SetMesh("stickman");
            r.SetMaterial(&man_);
            m.AddComponent<engine::Outline>();
            m.AddComponent<engine::Animator>().SetInteger("condition", i % 3 == 0 ? 2 : 1);
            if (i < 20) m.AddComponent<engine::TrailRenderer>().SetTime(0.5f);
            if (i < 4) m.AddComponent<engine::ParticleSystem>();
        }
        if (viewCone) AddViewCone(s);
        engine::SceneObject& canvas = s.CreateStagedObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        for (int i = 0; i < 25; ++i) {
            engine::SceneObject& icon = s.CreateStagedObject("Icon", &canvas);
            icon.AddComponent<engine::RectTransform>().SetAnchoredPosition({-600.0f + 48.0f * i, 320});
            icon.AddComponent<engine::Image>();
            engine::SceneObject& label = s.CreateStagedObject("Label", &canvas);
            label.AddComponent<engine::RectTransform>().SetAnchoredPosition({-600.0f + 48.0f * i, 280});
            label.AddComponent<engine::Text>().SetText("Noname" + std::to_string(i));
        }
        runtime_.AdoptScene(std::move(owned));
        Walk(1.0);  // the trails get a second of points
    }

    engine::Scene& scene() { return *runtime_.scene(); }
    engine::Runtime& runtime() { return runtime_; }

    // Moves every stickman a little each frame so trails keep laying points; each of the four effects is kept
    // at 50 particles.
    void Walk(double seconds) {
        for (double t = 0; t < seconds; t += test::kFrame) {
            for (engine::ParticleSystem* ps : Particles()) ps->Emit(50 - static_cast<int>(ps->particles().size()));
            for (engine::SceneObject* o : scene().roots())
                if (o->name() == "Man") o->transform().Translate({0.02f, 0, 0.03f});
            runtime_.Frame(test::kFrame);
        }
    }

  private:
    // Set up as on the player's stickman: a 256 x 256 eye a little above the floor and a cone reaching 6 units.
    void AddViewCone(engine::Scene& s) {
        cone_.SetColor({1, 1, 1, 0.3f});
        cone_.SetUnlit(true);
        cone_.SetTransparent(true);
        cone_.SetShader("viewCone");
        engine::SceneObject& eye = s.CreateStagedObject("ViewEye");
        eye.transform().SetPosition({0, 0.3f, -2});
        auto& camera = eye.AddComponent<engine::Camera>();
        camera.SetScreenSize(256, 256);
        camera.SetNearClip(0.35f);
        engine::SceneObject& cone = s.CreateStagedObject("ViewIndicator");
        cone.transform().SetPosition({0, 0.02f, -2});
        auto& mesh = cone.AddComponent<engine::MeshRenderer>();
        mesh.SetMesh("halfDisc");
        mesh.SetMaterial(&cone_);
        mesh.SetCastShadows(false);
        auto& sight = cone.AddComponent<ConeOfSightRenderer>();
        sight.ViewCamera = &camera;
        sight.ViewDistance = 6;
        sight.ViewAngle = 70;
    }

    std::vector<engine::ParticleSystem*> Particles() {
        std::vector<engine::ParticleSystem*> out;
        for (engine::Component* c : scene().components())
            if (auto* ps = dynamic_cast<engine::ParticleSystem*>(c)) out.push_back(ps);
        return out;
    }
    void Box(engine::Scene& s, engine::Material& m, glm::vec3 at, glm::vec3 size) {
        engine::SceneObject& o = s.CreateStagedObject("Box");
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(size);
        o.AddComponent<engine::MeshRenderer>().SetMaterial(&m);
    }

    engine::Runtime runtime_;
    engine::Material floor_, wall_, man_, cone_;
};

std::unique_ptr<engine::OffscreenContext> OpenGl(benchmark::State& state, int w, int h) {
    std::string why;
    auto context = engine::OffscreenContext::Create(w, h, &why);
    if (!context) state.SkipWithError(("no OpenGL context: " + why).c_str());
    return context;
}

// CPU time to gather one frame of the busiest scene: scene walk, stickman poses, particles, trails, interface.
void BM_BuildBusyFrame(benchmark::State& state) {
    BusyScene busy;
    engine::UiAtlas atlas(kFont);
    engine::FrameBuilder frames(atlas);
    engine::UiBuilder ui(atlas);
    engine::DrawList list;
    std::vector<engine::UiBuilder::Vertex> vertices;
    for (auto _ : state) {
        frames.Build(busy.scene(), list);
        ui.Build(busy.scene(), busy.runtime().input(), vertices);
        benchmark::DoNotOptimize(list.batches.data());
    }
    state.counters["instances"] = static_cast<double>(list.InstanceCount());
    state.counters["particles"] = static_cast<double>(list.particles.size());
}
BENCHMARK(BM_BuildBusyFrame)->Unit(benchmark::kMicrosecond);

// CPU time to build and submit one frame to OpenGL (no wait for the GPU), and the draw calls it takes.
void BM_SubmitBusyFrame(benchmark::State& state) {
    auto context = OpenGl(state, 1280, 720);
    if (!context) return;
    BusyScene busy;
    engine::Renderer renderer(kFont);
    context->Bind();
    renderer.Render(busy.scene(), busy.runtime().input(), 1280, 720);
    glFinish();
    for (auto _ : state) {
        renderer.Render(busy.scene(), busy.runtime().input(), 1280, 720);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["drawn"] = static_cast<double>(renderer.stats().drawnInstances);
    state.counters["shadowCasters"] = static_cast<double>(renderer.stats().shadowInstances);
}
BENCHMARK(BM_SubmitBusyFrame)->Unit(benchmark::kMicrosecond);

// Whole frames at 1280 x 720, game logic included, waiting for the (software) GPU each frame: median and worst
// over 600 frames after a short start-up, with soft (0) or fast (1) shadows, without (0) or with (1) the
// player's cone of sight.
void BM_FrameTime720p(benchmark::State& state) {
    auto context = OpenGl(state, 1280, 720);
    if (!context) return;
    BusyScene busy(state.range(1) != 0);
    engine::Renderer renderer(kFont);
    using Quality = engine::Renderer::ShadowQuality;
    renderer.SetShadowQuality(state.range(0) ? Quality::Fast : Quality::Soft);
    context->Bind();
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (int frame = 0; frame < 630; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            busy.Walk(test::kFrame);
            renderer.Render(busy.scene(), busy.runtime().input(), 1280, 720);
            glFinish();
            if (frame >= 30)
                ms.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
}
BENCHMARK(BM_FrameTime720p)
    ->ArgNames({"fastShadows", "viewCone"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The value with `share` of all values at or below it, as `play --frame-times` counts it.
double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

// A shipped level as the window shows it: played by the autopilot at 60 Hz from its load and drawn at
// 1280 x 720, waiting for the (software) rasteriser each frame. Every frame after the first counts, so the
// first use of each kind of draw shows in the 99th percentile as it does in `play --frame-times`. Wall-clock
// median and 99th percentile, and the process's CPU time per frame over all the rasteriser's threads.
// Under callgrind started with --instr-atstart=no, only frames 10 to 39 are counted: the instructions of 30
// settled frames, whatever the machine's load (with LP_NUM_THREADS=0 the rasteriser's too); under valgrind
// the run ends there.
void BM_LevelFrame720p(benchmark::State& state, const char* level) {
    constexpr int kWidth = 1280, kHeight = 720, kFirstCounted = 10, kCounted = 30;
    const int frames = RUNNING_ON_VALGRIND ? kFirstCounted + kCounted : 480;
    auto context = OpenGl(state, kWidth, kHeight);
    if (!context) return;
    app::Game::RegisterComponents();
    app::Game game(STICKBLAST_ASSET_DIR);
    const app::Autopilot pilot;
    std::vector<double> ms;
    double cpuMs = 0.0;
    for (auto _ : state) {
        engine::Runtime runtime(1);
        game.Install(runtime);
        runtime.LoadScene(level);
        engine::Renderer renderer(kFont);
        context->Bind();
        ms.clear();
        cpuMs = 0.0;
        for (int frame = 0; frame <= frames && !runtime.pendingScene(); ++frame) {
            if (frame == kFirstCounted) CALLGRIND_START_INSTRUMENTATION;
            if (frame == kFirstCounted + kCounted) CALLGRIND_STOP_INSTRUMENTATION;
            const double cpuStart = ProcessCpuMs();
            const auto start = std::chrono::steady_clock::now();
            app::CameraFit::Apply(*runtime.scene(), kWidth, kHeight);
            runtime.input().joystick = pilot.Steer(*runtime.scene(), frame * test::kFrame);
            runtime.Frame(test::kFrame, [&](engine::Scene& scene) {
                renderer.Render(scene, runtime.input(), kWidth, kHeight);
                glFinish();
            });
            if (frame == 0) continue;
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            cpuMs += ProcessCpuMs() - cpuStart;
        }
    }
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["cpu_ms_per_frame"] = cpuMs / static_cast<double>(ms.size());
}
BENCHMARK_CAPTURE(BM_LevelFrame720p, new_lvl_5, "new_lvl_5")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
