#pragma once

namespace engine {
class Scene;
}

namespace app {

// Screen cameras take the window's size, so screen positions, the interface and the projection follow resizes.
// Replays apply the recorded size the same way, so everything measured on screen matches the recorded run.
void FitCameras(engine::Scene& scene, int width, int height);

}  // namespace app
