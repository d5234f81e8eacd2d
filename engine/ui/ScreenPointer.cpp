/*
 * Works out how a pointer should look for a world point and puts that on the interface. Show
 * projects the target through the camera, Aim turns the screen points into a Pose without touching
 * an object, and Apply writes the pose to whichever parts of the Look are set. Show does nothing
 * while there is no camera.
 */
#include "engine/ui/ScreenPointer.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/VectorMath.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

// Degrees per radian, 180 / pi.
constexpr float kDegrees = 57.29578f;

bool NearEdge(glm::vec3 s, glm::vec2 size, float margin) {
    return s.x <= margin || s.x >= size.x - margin || s.y <= margin || s.y >= size.y - margin;
}

// Lower bound first, then upper, so a screen narrower than two margins pins the point to the upper bound.
float Pin(float v, float margin, float extent) {
    if (v < margin) v = margin;
    if (v > extent - margin) v = extent - margin;
    return v;
}

}  // namespace

void ScreenPointer::Fields(FieldVisitor& v) {
    v.Field("camera", camera);
    v.Field("pointer", pointer);
    v.Field("image", image);
    v.Field("shadow", shadow);
    v.Field("arrowSprite", arrowSprite);
    v.Field("crossSprite", crossSprite);
    v.Field("margin", margin, field::AtLeast(0).Units("reference pixels"));
}

void ScreenPointer::OnWake() {
    // A camera chosen beforehand wins over the scene's main camera.
    if (camera) return;
    if (SceneObject* main = scene().mainCamera()) camera = main->GetComponent<Camera>();
}

ScreenPointer::Pose ScreenPointer::Aim(glm::vec3 to, glm::vec3 from, glm::vec2 size, float margin) {
    Pose pose;
    const bool behind = to.z < 0.0f;
    // On an 800 pixel wide screen, x 700 behind the camera becomes 100.
    if (behind) to = glm::vec3(size.x - to.x, size.y - to.y, -to.z);
    pose.to = to;
    pose.from = from;
    pose.offScreen = behind || NearEdge(to, size, margin);
    if (!pose.offScreen) {
        // dir and angle keep their zero defaults here, as the cross is not turned.
        pose.at = to;
        return pose;
    }
    // dir includes the depth difference, but the angle below uses only x and y: straight up gives
    // 90.
    pose.dir = SafeNormalize(to - from);
    pose.angle = std::fmod(std::atan2(pose.dir.y, pose.dir.x) * kDegrees, 360.0f);
    pose.at = {Pin(to.x, margin, size.x), Pin(to.y, margin, size.y), to.z};
    return pose;
}

void ScreenPointer::Apply(const Pose& pose, const Look& look) {
    if (look.place) look.place->SetScreenPosition({pose.at.x, pose.at.y});
    if (look.shadow) look.shadow->SetActive(pose.offScreen);
    if (look.image) look.image->SetSprite(pose.offScreen ? look.arrowSprite : look.crossSprite);
    // Writing 0 for the cross clears the turn left by an earlier arrow.
    if (look.pointer)
        look.pointer->object().transform().SetLocalEulerAngles({0.0f, 0.0f, pose.offScreen ? pose.angle : 0.0f});
}

ScreenPointer::Look ScreenPointer::MyLook() {
    return {object().GetComponent<RectTransform>(), pointer, image, shadow, arrowSprite, crossSprite};
}

void ScreenPointer::Show(const glm::vec3& target) {
    if (!camera) return;
    const glm::vec2 size(camera->pixelWidth(), camera->pixelHeight());
    // The centre is given depth 0, which does not affect the arrow's angle.
    Apply(Aim(camera->WorldToScreenPoint(target), glm::vec3(0.5f * size, 0.0f), size, margin), MyLook());
}

void ScreenPointer::Show(const glm::vec3& target, const glm::vec3& from) {
    if (!camera) return;
    const glm::vec2 size(camera->pixelWidth(), camera->pixelHeight());
    Apply(Aim(camera->WorldToScreenPoint(target), camera->WorldToScreenPoint(from), size, margin), MyLook());
}

}  // namespace engine
