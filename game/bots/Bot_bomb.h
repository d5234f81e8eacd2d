#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/combat/BombHand.h"

namespace engine {
class Collider;
class SceneObject;
class Template;
class Transform;
}  // namespace engine

class Bomb;
class Bot;
class Bot_move_order;
class Hitpoints;

// A bot's bomb brain. It charges a bomb after a cooldown, holds it at the hand while the fuse burns and
// throws it at the first suitable fighter its trigger volume (the throwing range) reports. A bomb held too
// long goes off in the hand and stuns the bot. Charges may be limited; runes change the bomb and the charging
// speed.
class Bot_bomb : public engine::Component {
  public:
    bool wallBlockedVision = true;
    float chargeCooldown = 7.0f;
    float explodeCooldown = 10.0f;
    float throwPower = 0.0f;
    int bombCharges = 0;
    int bombChargesMAX = 0;
    bool bombCanStunMe = true;
    float stunDuration = 2.0f;
    engine::SceneObject* stunFX = nullptr;
    int prioritizeUntilBotsCount = 4;
    bool moveToBombTrhowDirection = false;
    float throwDelay = 0.65f;
    float moveThrowDistance = 1.0f;
    engine::SceneObject* main = nullptr;
    const engine::Template* bombPrefab = nullptr;
    const engine::Template* bombPrefabRed = nullptr;
    engine::Transform* spawnPos = nullptr;
    Hitpoints* hps = nullptr;
    Bot* botScript = nullptr;
    Bot_move_order* moveBot = nullptr;
    engine::SceneObject* bomb = nullptr;
    engine::SceneObject* boss = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    // From now on the bot bombs only the player (unless it plays on the player's team).
    void iAmHater();

    // Offers the body of `other` as a target; throws the held bomb at it if the target rules accept it.
    void ColliderCheck(const engine::Collider& other);
    // Whether the first collider on the way from the bot to `to` (both raised by half a unit) is a wall.
    bool IsWallAtMyWay(const glm::vec3& to) const;

    // Bus handlers.
    void GameStarted();
    void GameOverEvent();
    void BowledToFloor(engine::SceneObject* bot);
    void BossLevel(engine::SceneObject* bossObject);
    void ArcaneRune(engine::SceneObject* unit, float red, float dur);
    void RedBombRune(engine::SceneObject* unit, float dmgBonus, float raduisBonus, float dur);
    void BombItemRequest(engine::SceneObject* unit);
    void BombItemPickup(engine::SceneObject* unit, int charge);
    // Handler of the bot's own death notifications.
    void Death();

    void OnTriggerEnter(const engine::Collider& other) override { ColliderCheck(other); }
    void OnTriggerStay(const engine::Collider& other) override { ColliderCheck(other); }

    Bomb* heldBomb() const { return bomb ? bombScript : nullptr; }
    bool isCharged() const { return charged; }
    bool isStarted() const { return started; }
    bool isDead() const { return death; }
    bool isHater() const { return hater; }
    bool isThrowDelayed() const { return delayedThrow; }
    bool chargesRequired() const { return requireCharges; }
    float chargeProgress() const { return timerCharge; }
    float holdTimeLeft() const { return timerExlpode; }
    // The fighter the last throw went at (null before the first).
    const engine::SceneObject* throwTarget() const { return target; }

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    void Subscribe();
    void ListenForDeath();
    void Think();
    void KeepRangeWithBomb();
    void Charge(float dt);
    bool IsAirborne() const;
    static glm::vec3 Pace(const engine::SceneObject& fighter);
    void Hold(float dt);
    void CreateBomb();
    void MakeBomb(const engine::Template& prefab);
    void ResetParameters();
    void ThrowBomb();
    void Throw();
    void Explode();
    // Whether the target rules let the bomb go at `other`, by level kind; and the way to throw when they do.
    std::optional<glm::vec3> TargetDirection(const engine::SceneObject& other) const;
    bool ChoiceOnOrdinaryLevel(const engine::SceneObject& other) const;
    bool ChoiceAgainstBoss(const engine::SceneObject& other) const;
    bool ChoiceOfBoss(const engine::SceneObject& other) const;
    engine::Routine DelayedThrow(glm::vec3 throwDir, float delay);

    float timerExlpode = 0.0f;
    bool requireCharges = false;
    bool delayedThrow = false;
    Bomb* bombScript = nullptr;
    bool death = false;
    bool started = false;
    bool charged = false;
    bool hater = false;
    float timerCharge = 0.0f;
    bool childModeWaitForPlayer = false;
    const engine::SceneObject* target = nullptr;
    // The throwing range: the trigger volume on this object, in the world only while a bomb is at hand.
    engine::Collider* range = nullptr;
    // The rune effects (`redBomb`, `redBombRuneTimer`, `arcaneRuneTimer`, `arcaneRuneReduction`), bomb making
    // and the stun, shared with the player's weapon.
    BombHand bombHand{*this};
};
