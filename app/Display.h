#pragma once

#include <filesystem>

#include "app/PlayLoop.h"

namespace engine {
class KeyValueStore;
class Scene;
struct Input;
}  // namespace engine

namespace app {

class Game;

// The window, the input, sound and vibration devices and everything drawn with OpenGL live in a module of their
// own beside the program, the only code that links SDL2 and OpenGL: a headless run that draws nothing never loads
// it, so it starts without those libraries.
class Display {
  public:
    static constexpr const char* kModuleFile = "libstickblast_display.so";
    static constexpr const char* kEntryPoint = "stickblast_display";

    Display() = default;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    virtual ~Display() = default;

    // The windowed game (PlayLoop::Run).
    virtual bool Play(Game& game, engine::KeyValueStore& store, const PlayLoop::Settings& settings) = 0;
    // A headless frame drawn off screen into a PNG (FrameShooter::Shoot).
    virtual void Shoot(engine::Scene& scene, const engine::Input& input, const std::filesystem::path& fontFile,
                       const std::filesystem::path& file) = 0;

    // The module beside the running program, loaded on first use and kept for the process.
    static Display& Load();
    // Throws std::runtime_error naming the file when it cannot be loaded or is not the display module.
    static Display& Load(const std::filesystem::path& module);
};

}  // namespace app
