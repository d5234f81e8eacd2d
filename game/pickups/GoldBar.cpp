#include "game/pickups/GoldBar.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/audio/AudioEvent.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"
#include "game/pickups/PickupKit.h"

void GoldBar::Fields(engine::FieldVisitor& v) {
    v.Field("sound", sound);
}

// Taken once, even when the player's colliders touch it twice in one physics step.
void GoldBar::OnTriggerEnter(const engine::Collider& other) {
    if (taken || !other.object().CompareTag(Tags::Player)) return;
    taken = true;
    if (const EventManager* bus = EventManager::Instance()) bus->GoldTaken();
    PickupKit::Play(sound);
    object().SetActive(false);
}
