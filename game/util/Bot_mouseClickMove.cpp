/*
 * Steers a navigation agent by pointer, setting a new destination on each frame of a drag that
 * hits something.
 */
#include "game/util/Bot_mouseClickMove.h"

#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/Input.h"
#include "game/util/ScreenRay.h"

void Bot_mouseClickMove::Fields(engine::FieldVisitor& v) {
    v.Field("agent", agent, engine::field::Required());
    v.Field("layerMask", layerMask);
}

void Bot_mouseClickMove::OnFrame() {
    const engine::Input& in = scene().runtime().input();
    glm::vec3 point;
    // The cast turns a layerMask of -1 into 32 set bits. The point is used only after a reported
    // hit.
    if (agent && in.dragging &&
        ScreenRay::PointUnder(scene(), in.dragPoint, static_cast<std::uint32_t>(layerMask), point))
        agent->SetDestination(point);
}
