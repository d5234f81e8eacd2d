/*
 * Finds the barrel that belongs to a touched scene object and passes the hit on. That hit counts
 * like any other, so a barrel with 2 hit points needs two before it detonates and can reach
 * others.
 */
#include "game/combat/ExplosivesManager.h"

#include "engine/core/FieldVisitor.h"
#include "game/combat/Explosive.h"
#include "game/core/Tags.h"

void ExplosivesManager::Fields(engine::FieldVisitor& v) {
    v.Field("exlposives", exlposives);
}

void ExplosivesManager::OnWake() {
    ClaimOrDeactivate(*this);
}

void ExplosivesManager::OnFirstFrame() {
    SceneryLookup::Register(scene(), Tags::Explosive, exlposives, exlposivesDict);
}

Explosive* ExplosivesManager::Find(const engine::SceneObject* obj) const {
    return SceneryLookup::Find(exlposivesDict, obj);
}

void ExplosivesManager::DamageExplosive(engine::SceneObject* obj) {
    if (Explosive* barrel = Find(obj)) barrel->Damage();
}
