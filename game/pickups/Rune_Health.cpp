/*
 * Offers healing by question and answer over the event bus: a fighter's touch calls Ask, and the
 * overrides supply the question, the gift and the sound.
 */
#include "game/pickups/Rune_Health.h"

#include "engine/core/FieldVisitor.h"
#include "game/audio/AudioEvent.h"
#include "game/combat/CombatLimits.h"
#include "game/core/EventManager.h"

// Tells the base which bus event carries the answer to this rune's question.
Rune_Health::Rune_Health() : AskingPickup(&EventManager::OnHealthRuneCheckAnswer) {}

void Rune_Health::Fields(engine::FieldVisitor& v) {
    v.Field("heal", heal, engine::field::Range(1, CombatLimits::kMaxHitPoints));
    v.Field("sound", sound);
    // The declared name differs from the member's, so data must use waitForHeal.
    v.Field("waitForHeal", waitingFor);
    flash.DeclareFields(v);
}

void Rune_Health::OnTriggerEnter(const engine::Collider& other) {
    if (engine::SceneObject* taker = PickupKit::Taker(other, false)) Ask(taker);
}

void Rune_Health::RaiseQuestion(const EventManager& bus, engine::SceneObject* fighter) const {
    bus.HealthRuneCheckRequest(fighter);
}

void Rune_Health::RaiseGift(const EventManager& bus, engine::SceneObject* fighter) const {
    bus.HealTarget(fighter, heal);
}

void Rune_Health::PlayTakenSound() const {
    PickupKit::Play(sound);
}
