/*
 * Sorts what enters the water's trigger by tag. Fighters go to the event bus to be killed and stay
 * active here, while bowling balls and bombs are deactivated on the spot. Both branches play their
 * sound first through Play.
 */
#include "game/core/LoseCollider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/audio/AudioEvent.h"
#include "game/audio/AudioManager.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"

void LoseCollider::Fields(engine::FieldVisitor& v) {
    v.Field("fallInWaterHuman", fallInWaterHuman);
    v.Field("fallInWaterBomb", fallInWaterBomb);
}

void LoseCollider::OnTriggerEnter(const engine::Collider& other) {
    engine::SceneObject& obj = other.object();
    if (obj.CompareTag(Tags::Bot) || obj.CompareTag(Tags::BOSS) || obj.CompareTag(Tags::Player)) {
        Play(fallInWaterHuman);
        // Without a bus the splash still sounds, but no kill is requested.
        if (EventManager* bus = EventManager::Instance()) bus->KiilTargetInstantly(&obj);
    } else if (obj.CompareTag(Tags::BowlBall) || obj.CompareTag(Tags::Bomb)) {
        Play(fallInWaterBomb);
        obj.SetActive(false);
    }
}

// Either a missing sound or a missing manager means silence.
void LoseCollider::Play(AudioEvent* sound) {
    AudioManager* audio = AudioManager::Instance();
    if (sound && audio) audio->PlaySimpleEvent(sound);
}
