#pragma once

namespace engine {
class Scene;
}

namespace app {

// Screen cameras (those not drawing into a texture) take the screen's size, so screen positions, the interface
// and the projection follow it.
void FitCameras(engine::Scene& scene, int width, int height);

}  // namespace app
