#include "app/CameraFit.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace app {

void CameraFit::Apply(engine::Scene& scene, int width, int height) {
    for (engine::Component* c : scene.components())
        if (auto* camera = dynamic_cast<engine::Camera*>(c))
            if (!camera->targetTexture()) camera->SetScreenSize(width, height);
}

}  // namespace app
