#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Collider;
class Component;
class FieldVisitor;
class Material;
class MeshRenderer;
class SceneObject;
}  // namespace engine

class AudioEvent;

// What every pickup of the arena (runes, bomb charges, gold) does alike: deciding who may take it and playing
// its sound.
class PickupKit {
  public:
    // The fighter whose collider touched a pickup, when it is one that takes pickups ("Player" or "Bot", and
    // "BOSS" where `bossToo`); null otherwise.
    static engine::SceneObject* Taker(const engine::Collider& other, bool bossToo);
    // Plays `sound` (when set) through the audio manager.
    static void Play(AudioEvent* sound);
    // Plays `sound` (when set) as made at `from`, heard by the player within the player's hearing radius.
    static void PlayHeardByPlayer(AudioEvent* sound, const glm::vec3& from);
};

// The refusal flash of a pickup a fighter may not take yet: `rend` shows `lightMat` for `flashMaterialTime`
// seconds, then `normMat` again. Its fields are declared flat on the pickup that owns it.
struct RefusalFlash {
    float flashMaterialTime = 0.5f;
    engine::MeshRenderer* rend = nullptr;
    engine::Material* normMat = nullptr;
    engine::Material* lightMat = nullptr;

    void DeclareFields(engine::FieldVisitor& v);
    // Shows the flash look and schedules "ReturnMat" on `owner`.
    void Flash(engine::Component& owner);
    void ReturnMat();
};
