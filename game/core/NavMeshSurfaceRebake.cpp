/*
 * Turns rebuild requests into one delayed build of the navigation surface. Rebake, called directly
 * at the start and by the bus afterwards, only sets the timer and a flag; OnPhysicsStep counts
 * down and builds.
 */
#include "game/core/NavMeshSurfaceRebake.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavSurface.h"
#include "game/core/EventManager.h"

void NavMeshSurfaceRebake::Fields(engine::FieldVisitor& v) {
    v.Field("rebake", rebake);
    v.Field("surface", surface, engine::field::Required());
    v.Field("timer", timer, engine::field::Units("s"));
    v.Field("rebakePls", rebakePls);
}

void NavMeshSurfaceRebake::OnFirstFrame() {
    if (EventManager* bus = EventManager::Instance())
        bus->OnRebakeNavMesh.Subscribe(this, &NavMeshSurfaceRebake::Rebake);
    // Called directly, so the first build does not depend on a bus.
    Rebake();
}

void NavMeshSurfaceRebake::Rebake() {
    // Each request restarts the full delay, which merges close requests.
    timer = kDelay;
    rebakePls = true;
}

void NavMeshSurfaceRebake::OnPhysicsStep() {
    if (!rebakePls) return;
    // With steps of 0.03 s the timer goes 0.1, 0.07, 0.04, 0.01, -0.02, and the fifth step builds.
    if (timer >= 0.0f) {
        timer -= scene().time().fixedDeltaTime;
        return;
    }
    rebakePls = false;
    if (surface)
        surface->Build();
    else
        engine::Log::Error("NavMeshSurfaceRebake on " + object().Path() + ": field 'surface' is not set", &object());
}
