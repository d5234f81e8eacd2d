#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/BotsTeam.h"

namespace engine {
class Material;
class MeshRenderer;
class Outline;
class ParticleSystem;
class RigidBody;
class SceneObject;
class Transform;
}  // namespace engine

class AudioEvent;
class Bomb_4ways_colliders;
class Bomb_boss_expl_collider;
class Bomb_explode_collider;
class Bomb_explosion_decal;
class TrailFadeIn;

// A bomb from making to explosion: the fuse that sinks and sparks, the flashing of its last second, the two
// throws, the contacts that detonate it, and the explosion's effects. It never damages anything itself:
// detonating shows its blast volumes, which gather, hit and then call Explode.
class Bomb : public engine::Component {
  public:
    int damage = 1;
    float detonateDelay = 0.0f;
    bool explodeDisable = false;
    bool outlinesEnable = false;
    bool useTeamOutline = false;
    engine::SceneObject* fitilFireSound = nullptr;
    engine::SceneObject* fitilFireSoundStart = nullptr;
    engine::SceneObject* tickSound = nullptr;
    engine::RigidBody* rb = nullptr;
    AudioEvent* explodeSound = nullptr;
    bool useTouchFloorSound = false;
    AudioEvent* touchFloorSound = nullptr;
    bool activateAtStart = false;
    engine::SceneObject* trail = nullptr;
    TrailFadeIn* trailFade = nullptr;
    engine::SceneObject* bombOwner = nullptr;
    BotsTeam team = BotsTeam::NoTeam;
    bool useFitilFireSound = true;
    bool useFitilFireSndFrmStrt = true;
    bool useTickSound = true;
    bool vibrate = true;
    bool camShakeExplosion = false;
    bool shakeCamAtPlayerBomb = true;
    bool explodeWallContacts = true;
    bool pushTarget = true;
    float pushPower = 200.0f;
    bool detonateAtFloor = true;
    bool detonateAtWall = true;
    bool useFitil = true;
    float fitilYdrop = 0.0f;
    engine::Transform* fitil = nullptr;
    engine::ParticleSystem* fitilPS = nullptr;
    glm::vec4 colorDangerous{0.0f};
    float detonaetTrheshold = 1.0f;
    engine::Material* norm = nullptr;
    engine::Material* explodeReady = nullptr;
    engine::MeshRenderer* modelMesh = nullptr;
    float flashTime = 0.2f;
    engine::SceneObject* fx = nullptr;
    engine::SceneObject* fx2 = nullptr;
    engine::SceneObject* hitFX = nullptr;
    Bomb_explosion_decal* decal = nullptr;
    engine::Outline* outline = nullptr;
    Bomb_explode_collider* exlpodeColider = nullptr;
    Bomb_boss_expl_collider* exlpodeColiderBOSS = nullptr;
    Bomb_4ways_colliders* explode_4ways_colliders = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void Operations(engine::OperationList& ops) override;

    // Colours the outline by `team` (when the bomb uses team outlines).
    void SetupOutline();
    void StartFlashingBomb();
    // Throws along `dir` (only x and z count): the player's bombs rise at first, everyone else's drop.
    void ThrowMe(glm::vec3 dir, float power, bool _isPlayer);
    // The auto-aimed throw: level for every thrower, and a timed detonation sooner by `detonateFaster`.
    void ThrowMe(glm::vec3 dir, float power, bool _isPlayer, float detonateFaster);
    // The power with which the auto-aimed throw carries the bomb from where it is to `landing`.
    float AimedPower(const glm::vec3& landing) const;
    // How long after that throw its blast lands.
    float AimedSecondsToBlast(const glm::vec3& landing) const;
    void Activate();
    // Burns the fuse for `_timer` seconds; its end alone never detonates the bomb.
    void FitilFire(float _timer);
    // Shows the blast volumes (again, if called again).
    void Detonate();
    // Called by the blast volumes once their blast is applied; only the first call does anything.
    void Explode();
    // The object whose collider a ray from `cube` straight down meets within 100 units, or null.
    engine::SceneObject* RaycastDownObject(const engine::Transform& cube) const;

    // Bus handler.
    void GameOVerEvent();

    bool active() const { return active_; }
    bool exploded() const { return onceTime; }
    bool isFlashing() const { return flashing; }
    bool thrownByPlayer() const { return isPlayer; }
    bool gameOverHeard() const { return gameOver; }

    void OnContact(const engine::Contact& contact) override;

  protected:
    void OnWake() override;
    void OnFirstFrame() override;

  private:
    void delaySndFitilStart();
    void ShowThrowSounds();
    void Launch(glm::vec3 direction, float power, bool _isPlayer);
    float DropTo(const glm::vec3& landing) const;
    bool DetonatesOn(const engine::SceneObject& other) const;
    void PlayFloorSoundOnce(const engine::SceneObject& other);
    void PlayHere(AudioEvent* sound) const;
    void ShowExplosion();
    void Effects();
    void TurnDangerous();
    engine::Routine FuseRoutine(float timer);
    engine::Routine FlashRoutine();
    engine::Routine DampingRoutine();

    bool touchFloorSoundInCd = false;
    float flashTimer = 0.0f;
    bool flashMatChanged = false;
    bool active_ = false;
    bool onceTime = false;
    bool gameOver = false;
    bool flashing = false;
    bool isPlayer = false;
};
