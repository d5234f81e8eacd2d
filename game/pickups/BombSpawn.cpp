/*
 * Switches a bomb place's effect object, if it has one.
 */
#include "game/pickups/BombSpawn.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"

void BombSpawn::Fields(engine::FieldVisitor& v) {
    v.Field("fx", fx);
}

void BombSpawn::FxEnable(bool state) {
    if (fx) fx->SetActive(state);
}
