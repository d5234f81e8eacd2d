#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class OffscreenContext;
class Renderer;
class Scene;
struct Input;
}  // namespace engine

namespace app {

// Draws a headless run's frame off screen and writes it as a PNG, at the size of the scene's main camera.
class FrameShooter {
  public:
    FrameShooter(std::filesystem::path fontFile, std::filesystem::path file);
    ~FrameShooter();

    // Throws std::runtime_error when no off-screen context can be made or the file cannot be written.
    void Shoot(engine::Scene& scene, const engine::Input& input);

  private:
    std::filesystem::path fontFile_;
    std::filesystem::path file_;
};

}  // namespace app
