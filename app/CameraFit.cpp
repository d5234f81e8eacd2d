/*
 * Sizes the main camera, and does nothing when the scene has none or its object carries no Camera
 * component.
 */
#include "app/CameraFit.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace app {

void CameraFit::Apply(engine::Scene& scene, int width, int height) {
    engine::SceneObject* o = scene.mainCamera();
    engine::Camera* camera = o ? o->GetComponent<engine::Camera>() : nullptr;
    if (camera && !camera->targetTexture()) camera->SetScreenSize(width, height);
}

}  // namespace app
