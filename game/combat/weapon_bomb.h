#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/combat/BombHand.h"

namespace engine {
class Image;
class SceneObject;
class Template;
class Transform;
}  // namespace engine

class AudioEvent;
class Bomb;
class BombMagazine;
class Man_move;
class Weapon_autoTarget;

// The player's bomb weapon: charges, makes a bomb at the hand, lets the player hold it for a limited time and
// throws it when the joystick is released after moving, or automatically at the auto-aim target. A bomb held
// too long explodes in the hand and stuns the player. With charges required, every bomb costs one.
class weapon_bomb : public engine::Component {
  public:
    float chargeCooldown = 0.0f;
    float explodeCooldown = 0.0f;
    float throwPower = 0.0f;
    int bombCharges = 0;
    int bombChargesMAX = 0;
    AudioEvent* createSound = nullptr;
    AudioEvent* trhowSound = nullptr;
    bool autoThrow = false;
    bool autoThrowRequireStopMove = false;
    float autoThrowDetonateFaster = 0.65f;
    bool manualThrow = false;
    bool vibrate = true;
    bool camFarALittle = false;
    bool camInBombDir = false;
    bool flashingAtThrow = false;
    engine::Image* chargeImg = nullptr;
    glm::vec4 chargeClr{0.0f};
    glm::vec4 doneClr{0.0f};
    engine::SceneObject* stunFX = nullptr;
    bool camShakeAtSTun = false;
    engine::SceneObject* main = nullptr;
    const engine::Template* bombPrefab = nullptr;
    const engine::Template* bombPrefabRed = nullptr;
    Man_move* move = nullptr;
    engine::Transform* spawnPos = nullptr;
    Weapon_autoTarget* autoTarget = nullptr;
    BombMagazine* magazineUI = nullptr;
    engine::SceneObject* bomb = nullptr;
    bool bombIsHot = false;
    bool bombCanStunMe = true;
    float stunDuration = 1.0f;

    void Fields(engine::FieldVisitor& v) override;

    // Bus handlers.
    void ArcaneRune(engine::SceneObject* unit, float red, float dur);
    void RedBombRune(engine::SceneObject* unit, float dmgBonus, float raduisBonus, float dur);
    void GameOverEvent();
    void BombItemPickup(engine::SceneObject* unit, int charge);
    void BombItemRequest(engine::SceneObject* unit);
    // Handler of the player's own death notifications.
    void DropBomb();

    Bomb* heldBomb() const { return bomb ? bombScript : nullptr; }
    bool isCharged() const { return charged; }
    bool chargesRequired() const { return requireCharges; }
    float chargeProgress() const { return timerCharge; }
    float holdTimeLeft() const { return timerExlpode; }

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    void Subscribe();
    void ListenForDeath();
    void ResetParameters();
    void RunTimers(float dt);
    void Charge(float dt);
    void ChargeDone();
    void CreateBomb();
    void MakeBomb(const engine::Template& prefab);
    void ThrowBomb(bool automatic);
    void ThrowOnRelease(bool released);
    void ThrowAtTarget(bool released);
    void Explode();
    void ShowIndicator(const glm::vec4& colour, float fill);
    void Play(AudioEvent* sound);

    bool requireCharges = false;
    glm::vec3 lastDir{0.0f};
    bool charged = false;
    bool moveDone = false;
    Bomb* bombScript = nullptr;
    float timerCharge = 0.0f;
    float timerExlpode = 0.0f;
    bool gameOver = false;
    float flashingBombAfter = 0.0f;
    // The rune effects (`redBomb`, `redBombRuneTimer`, `arcaneRuneTimer`, `arcaneRuneReduction`), bomb making
    // and the stun, shared with the bots' bomb brains.
    BombHand bombHand{*this};
};
