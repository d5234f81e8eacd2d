/*
 * Decides which touching objects count as takers, plays pickup sounds through the audio manager
 * and swaps a material briefly to signal a refusal. RefusalFlash has no clock of its own: the
 * owning component calls ReturnMat back after the delay.
 */
#include "game/pickups/PickupKit.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/core/Tags.h"
#include "game/player/PlayerManager.h"

engine::SceneObject* PickupKit::Taker(const engine::Collider& other, bool bossToo) {
    engine::SceneObject& body = other.object();
    // The tags are read from the object that carries the collider, not from a parent.
    const bool fighter =
        body.CompareTag(Tags::Player) || body.CompareTag(Tags::Bot) || (bossToo && body.CompareTag(Tags::BOSS));
    return fighter ? &body : nullptr;
}

void PickupKit::Play(AudioEvent* sound) {
    AudioManager* audio = AudioManager::Instance();
    if (sound && audio) audio->PlaySimpleEvent(sound);
}

void PickupKit::PlayHeardByPlayer(AudioEvent* sound, const glm::vec3& from) {
    AudioManager* audio = AudioManager::Instance();
    const PlayerManager* players = PlayerManager::Instance();
    if (!sound || !audio) return;
    // With no player to measure the distance from, the sound plays without a position instead of
    // being dropped.
    if (!players || !players->player) {
        audio->PlaySimpleEvent(sound);
        return;
    }
    audio->PlaySimpleEvent(sound, from, players->player->transform().position(), players->hearSoundRadius);
}

void RefusalFlash::DeclareFields(engine::FieldVisitor& v) {
    v.Field("flashMaterialTime", flashMaterialTime, engine::field::AtLeast(0).Units("s"));
    v.Field("rend", rend);
    v.Field("normMat", normMat);
    v.Field("lightMat", lightMat);
}

void RefusalFlash::Flash(engine::Component& owner) {
    if (rend && lightMat) rend->SetMaterial(lightMat);
    // The callback holds this struct's address, so the struct must not move or be destroyed while
    // the call is pending.
    owner.Invoke("ReturnMat", flashMaterialTime, [this] { ReturnMat(); });
}

void RefusalFlash::ReturnMat() {
    if (rend && normMat) rend->SetMaterial(normMat);
}
