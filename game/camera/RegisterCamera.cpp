/*
 * Ties the camera component types to string names in the shared component registry.
 */
#include "game/camera/RegisterCamera.h"

#include "engine/core/ComponentRegistry.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/ConeOfSightRenderer.h"
#include "game/camera/DrovikCameraShake.h"
#include "game/camera/PlayerCamShakeAtDmg.h"
#include "game/camera/TransformShake.h"

void RegisterCameraComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The string is separate from the C++ type, so renaming a class does not by itself change its
    // registered name.
    registry.Register<CameraFollow>("CameraFollow");
    registry.Register<DrovikCameraShake>("DrovikCameraShake");
    registry.Register<PlayerCamShakeAtDmg>("PlayerCamShakeAtDmg");
    registry.Register<TransformShake>("TransformShake");
    registry.Register<ConeOfSightRenderer>("ConeOfSightRenderer");
}
