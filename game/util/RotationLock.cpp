#include "game/util/RotationLock.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"

void RotationLock::Fields(engine::FieldVisitor& v) {
    v.Field("lockX", lockX);
    v.Field("lockY", lockY);
    v.Field("lockZ", lockZ);
}

void RotationLock::OnFirstFrame() {
    const glm::vec3 angles = transform().localEulerAngles();
    if (lockX) x = angles.x;
    if (lockY) y = angles.y;
    if (lockZ) z = angles.z;
}

// The angles are written as world angles; for an object without a parent the two coincide.
void RotationLock::OnAfterFrame() {
    if (!lockX && !lockY && !lockZ) return;
    const glm::vec3 angles = transform().localEulerAngles();
    if (!lockX) x = angles.x;
    if (!lockY) y = angles.y;
    if (!lockZ) z = angles.z;
    transform().SetEulerAngles({x, y, z});
}
