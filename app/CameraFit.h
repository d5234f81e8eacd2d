#pragma once

namespace engine {
class Scene;
}

namespace app {

// Gives the scene's screen cameras (those drawing to the screen, not to a texture) the screen's size, so
// screen positions, the interface and the projection follow the window.
class CameraFit {
  public:
    static void Apply(engine::Scene& scene, int width, int height);
};

}  // namespace app
