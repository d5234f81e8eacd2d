/*
 * Keeps a table from scene objects to doors, so that a blast that knows just the object it touched
 * can hit the right door. The table is filled on the first frame from the scene's tagged objects.
 */
#include "game/combat/DoorManager.h"

#include "engine/core/FieldVisitor.h"
#include "game/combat/CombatLimits.h"
#include "game/combat/Door.h"
#include "game/core/Tags.h"

void DoorManager::Fields(engine::FieldVisitor& v) {
    v.Field("doors", doors);
    v.Field("doorHP", doorHP, CombatLimits::kStartHitPoints);
}

void DoorManager::OnWake() {
    ClaimOrDeactivate(*this);
}

void DoorManager::OnFirstFrame() {
    SceneryLookup::Register(scene(), Tags::Door, doors, doorsDict);
}

Door* DoorManager::Find(const engine::SceneObject* obj) const {
    return SceneryLookup::Find(doorsDict, obj);
}

void DoorManager::DamageDoor(engine::SceneObject* door, glm::vec3 from) {
    if (Door* d = Find(door)) d->Damage(from);
}
