/*
 * Turns the first touch by a fighter into bus events, a sound and deactivation, with the effect
 * itself left to the subclass.
 */
#include "game/pickups/EffectRune.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "game/audio/AudioEvent.h"
#include "game/core/EventManager.h"
#include "game/pickups/PickupKit.h"

void EffectRune::SoundFields(engine::FieldVisitor& v) {
    v.Field("sound", sound);
    v.Field("onceTime", onceTime);
}

void EffectRune::OnTriggerEnter(const engine::Collider& other) {
    engine::SceneObject* taker = PickupKit::Taker(other, false);
    if (!taker || onceTime) return;
    onceTime = true;
    // Without an EventManager the rune is still used up, but nobody hears of it.
    if (const EventManager* bus = EventManager::Instance()) {
        RaiseEffect(*bus, taker);
        bus->RuneTakenBy(&object(), taker);
    }
    PickupKit::Play(sound);
    object().SetActive(false);
}
