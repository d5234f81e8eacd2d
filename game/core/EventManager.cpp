/*
 * Sets up the scene's single bus, exposes its self-damage switch and one manual trigger, and
 * filters damage before it is raised.
 */
#include "game/core/EventManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationList.h"

void EventManager::OnWake() {
    ClaimOrDeactivate(*this);
}

void EventManager::Fields(engine::FieldVisitor& v) {
    v.Field("UnitCanDmgHimself", UnitCanDmgHimself);
}

// The game never raises OnWIN itself; a scene control may.
void EventManager::Operations(engine::OperationList& ops) {
    ops.Add("WIN", [this] { WIN(); });
}

void EventManager::DamageTarget(engine::SceneObject* target, int dmg, engine::SceneObject* bombOwner) const {
    // With the switch off, a blast by A on A is dropped, while A hit by B, or by a null owner,
    // still goes out.
    if (UnitCanDmgHimself || target != bombOwner) OnDamageTarget.Raise(target, dmg, bombOwner);
}
