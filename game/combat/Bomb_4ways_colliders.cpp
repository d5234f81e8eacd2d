/*
 * Times a blast made of several arms and lands it as one. The arms gather their own targets while
 * the timer here runs; when it ends, their hits come first, then the bomb's Explode, and last this
 * object hides itself. Without a bomb in `script` nothing is hit, but the object still hides.
 */
#include "game/combat/Bomb_4ways_colliders.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/combat/Bomb.h"
#include "game/combat/Bomb4ways_col.h"

void Bomb_4ways_colliders::Fields(engine::FieldVisitor& v) {
    v.Field("checkTime", checkTime, engine::field::AtLeast(0).Units("s"));
    v.Field("size", size, engine::field::AtLeast(0).Units("world units"));
    v.Field("script", script);
    v.Field("objsToOff", objsToOff);
    v.Field("collidersCubes", collidersCubes);
    v.Field("scripts", scripts);
}

void Bomb_4ways_colliders::OnWake() {
    for (engine::SceneObject* arm : collidersCubes) {
        if (!arm) continue;
        // Scaling comes before showing, so an arm is never active at its old size.
        arm->transform().SetLocalScale(size);
        arm->SetActive(true);
    }
    for (engine::SceneObject* obj : objsToOff)
        if (obj) obj->SetActive(false);
}

void Bomb_4ways_colliders::OnFrame() {
    if (!timer.RunOut(scene().time().deltaTime)) return;
    if (script)
        for (const Bomb4ways_col* arm : scripts)
            if (arm) arm->ApplyBlast(*script);
    if (script) script->Explode();
    object().SetActive(false);
}
