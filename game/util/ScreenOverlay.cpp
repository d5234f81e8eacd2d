/*
 * Projects a world point through the camera and writes the result to the overlay.
 */
#include "game/util/ScreenOverlay.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

glm::vec3 ScreenOverlay::Follow(engine::Transform& overlay, const engine::Camera& cam, const glm::vec3& world) {
    const glm::vec3 screen = cam.WorldToScreenPoint(world);
    // A RectTransform takes x and y alone; the depth still reaches the caller.
    if (auto* rect = overlay.object().GetComponent<engine::RectTransform>())
        rect->SetScreenPosition({screen.x, screen.y});
    else
        overlay.SetPosition(screen);
    return screen;
}
