#include "app/PlayLoop.h"

#include <chrono>

#include "app/Autopilot.h"
#include "app/CameraFit.h"
#include "app/Game.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "engine/platform/FocusPause.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace app {

void PlayLoop::Run(const Settings& s) {
    engine::Window window({"Stickblast", s.width, s.height, s.fullscreen, true});
    engine::Renderer renderer(game_->assets().root() / "fonts" / "DejaVuSans-Bold.ttf");
    engine::Runtime runtime(s.seed);
    runtime.SetStore(*store_);
    game_->OpenDevices();
    game_->Install(runtime);
    runtime.LoadScene(s.level);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    engine::FocusPause focusPause(runtime.time());
    bool done = false;
    double played = 0.0;
    const Autopilot pilot;
    engine::Device::ClearQuit();
    while (!done) {
        const engine::Window::Events events = window.Poll(runtime.input());
        if (events.quit || engine::Device::quitRequested()) break;
        window.KeepScreenAwake(engine::Device::screenNeverSleeps());
        if (events.focused) focusPause.SetFocused(*events.focused);
        focusPause.Hold();
        const auto now = Clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        if (runtime.scene()) FitCameras(*runtime.scene(), window.width(), window.height());
        if (s.autoplay && runtime.scene()) runtime.input().joystick = pilot.Steer(*runtime.scene(), played);
        runtime.Frame(dt, [&](engine::Scene& scene) {
            renderer.Render(scene, runtime.input(), window.width(), window.height());
            played += static_cast<double>(scene.time().deltaTime);
            if (s.screenshotFile && played + 1e-9 >= s.screenshotAt) {
                engine::Renderer::ReadPixels(window.width(), window.height()).WritePng(*s.screenshotFile);
                done = true;
            }
        });
        window.Swap();
    }
}

}  // namespace app
