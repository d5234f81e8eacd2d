/*
 * Counts a barrel's hits and then works in two steps with its blast volume. Detonate shows the
 * volume, which gathers what it touches for a moment and then calls Explode. Until that call the
 * barrel stays active.
 */
#include "game/combat/Explosive.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "game/combat/CombatLimits.h"
#include "game/combat/ExplosiveCollider.h"
#include "game/core/EventManager.h"

void Explosive::Fields(engine::FieldVisitor& v) {
    v.Field("customHP", customHP, CombatLimits::kStartHitPoints);
    v.Field("damage", damage, CombatLimits::kDamage);
    v.Field("HP", HP, CombatLimits::kHitPoints);
    v.Field("coliderScript", coliderScript, engine::field::Required());
    v.Field("fx", fx);
    v.Field("pushTarget", pushTarget);
    v.Field("pushPower", pushPower, engine::field::AtLeast(0));
}

// The blast volume stays hidden until the barrel goes off, so the barrel listens for game over on its behalf.
void Explosive::OnFirstFrame() {
    HP = customHP;
    EventManager* bus = EventManager::Instance();
    if (bus && coliderScript)
        bus->OnGameOver.Subscribe(static_cast<BlastCollider*>(coliderScript), &BlastCollider::GameOVerEvent);
}

void Explosive::Damage() {
    if (HP-- == 1) Detonate();
}

void Explosive::Detonate() {
    if (!coliderScript) return;
    // The barrel's damage replaces the volume's own setting before the volume wakes.
    coliderScript->damage = damage;
    coliderScript->object().SetActive(true);
}

void Explosive::Explode() {
    if (fx) {
        // The effect leaves the barrel first, since a child would be hidden along with it.
        fx->SetParent(nullptr);
        fx->SetActive(true);
    }
    object().SetActive(false);
}
