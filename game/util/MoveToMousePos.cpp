#include "game/util/MoveToMousePos.h"

#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "game/util/ScreenRay.h"

void MoveToMousePos::Fields(engine::FieldVisitor& v) {
    v.Field("target", target, engine::field::Required());
    v.Field("layerMask", layerMask);
}

// The pointer is known only while it is pressed: a touch screen has no hover.
void MoveToMousePos::OnFrame() {
    const engine::Input& in = scene().runtime().input();
    glm::vec3 point;
    if (target && in.dragging &&
        ScreenRay::PointUnder(scene(), in.dragPoint, static_cast<std::uint32_t>(layerMask), point))
        target->SetPosition(point);
}
