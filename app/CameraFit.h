#pragma once

namespace engine {
class Scene;
}

namespace app {

// Gives the camera that draws to the screen (the main camera, unless it draws into a texture) the screen's
// size, so screen positions, the interface and the projection follow the window. Other cameras keep the size
// their settings give: an eye gets the texture it draws into only at its first frame, at that size.
class CameraFit {
  public:
    static void Apply(engine::Scene& scene, int width, int height);
};

}  // namespace app
