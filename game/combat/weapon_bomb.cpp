/*
 * Runs a cycle of charge, hold and throw from OnFrame, with `charged` choosing which timer runs.
 * Charging ends in CreateBomb, which puts a bomb in the hand; the hold timer then counts down
 * until a release, a marked target or the timer itself ends the hold. Those three ways out finish
 * with ResetParameters, which starts the next charge. Death, game over, runes and pickups arrive
 * as events and act on the same state. `bomb` and `bombScript` describe one held bomb and are set
 * and cleared together.
 */
#include "game/combat/weapon_bomb.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/VectorMath.h"
#include "engine/data/Template.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioEvent.h"
#include "game/audio/AudioManager.h"
#include "game/combat/Bomb.h"
#include "game/combat/BombMagazine.h"
#include "game/combat/Hitpoints.h"
#include "game/combat/Weapon_autoTarget.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/player/Man_move.h"

namespace {

// The speed rune's bonus at which a throw goes twice as far.
constexpr float kSpeedBonusForDoublePower = 2.4f;
constexpr float kAutoThrowRise = 0.7f;

}  // namespace

void weapon_bomb::Fields(engine::FieldVisitor& v) {
    v.Field("chargeCooldown", chargeCooldown, engine::field::AtLeast(0).Units("s"));
    v.Field("explodeCooldown", explodeCooldown, engine::field::AtLeast(0).Units("s"));
    v.Field("throwPower", throwPower, engine::field::AtLeast(0));
    v.Field("bombCharges", bombCharges, engine::field::AtLeast(0));
    v.Field("bombChargesMAX", bombChargesMAX, engine::field::AtLeast(0));
    v.Field("createSound", createSound);
    v.Field("trhowSound", trhowSound);
    v.Field("autoThrow", autoThrow);
    v.Field("autoThrowRequireStopMove", autoThrowRequireStopMove);
    v.Field("autoThrowDetonateFaster", autoThrowDetonateFaster, engine::field::Range(0, 1));
    v.Field("manualThrow", manualThrow);
    v.Field("vibrate", vibrate);
    v.Field("camFarALittle", camFarALittle);
    v.Field("camInBombDir", camInBombDir);
    v.Field("flashingAtThrow", flashingAtThrow);
    v.Field("chargeImg", chargeImg);
    v.Field("chargeClr", chargeClr, engine::field::Range(0, 1));
    v.Field("doneClr", doneClr, engine::field::Range(0, 1));
    v.Field("stunFX", stunFX);
    v.Field("camShakeAtSTun", camShakeAtSTun);
    v.Field("main", main, engine::field::Required());
    v.Field("bombPrefab", bombPrefab, engine::field::Required());
    v.Field("bombPrefabRed", bombPrefabRed);
    v.Field("move", move, engine::field::Required());
    v.Field("spawnPos", spawnPos, engine::field::Required());
    v.Field("autoTarget", autoTarget);
    v.Field("magazineUI", magazineUI);
    v.Field("bomb", bomb);
    v.Field("bombIsHot", bombIsHot);
    v.Field("bombCanStunMe", bombCanStunMe);
    v.Field("stunDuration", stunDuration, engine::field::AtLeast(0).Units("s"));
}

void weapon_bomb::OnFirstFrame() {
    const GameSettings* settings = GameSettings::Instance();
    // Read before Subscribe, which uses it to decide whether to listen for pickups.
    requireCharges = settings && settings->bombsRequireCharges;
    Subscribe();
    ListenForDeath();
    if (requireCharges && magazineUI) magazineUI->Setup(bombCharges, bombChargesMAX);
    ResetParameters();
    // Set after ResetParameters, which zeroes it: the weapon starts fully charged, so the first
    // bomb does not wait for the cooldown.
    timerCharge = chargeCooldown;
    if (!autoThrow && autoTarget) autoTarget->useAim = false;
}

void weapon_bomb::Subscribe() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->OnArcaneRune.Subscribe(this, &weapon_bomb::ArcaneRune);
    bus->OnRuneRedBomb.Subscribe(this, &weapon_bomb::RedBombRune);
    bus->OnGameOver.Subscribe(this, &weapon_bomb::GameOverEvent);
    if (!requireCharges) return;
    bus->OnBombItemPickup.Subscribe(this, &weapon_bomb::BombItemPickup);
    bus->OnBombRuneCheckRequest.Subscribe(this, &weapon_bomb::BombItemRequest);
}

void weapon_bomb::ListenForDeath() {
    Hitpoints* hp = main ? main->GetComponent<Hitpoints>() : nullptr;
    if (!hp) return;
    hp->OnDeath.Subscribe(this, &weapon_bomb::DropBomb);
    hp->OnExplode.Subscribe(this, &weapon_bomb::DropBomb);
}

// The stickman is gone: its held bomb would otherwise hang in the air where the hand was (and be thrown from
// there at game over). It falls instead, and goes off where it lands.
void weapon_bomb::DropBomb() {
    if (!bomb || !bombScript) return;
    bombScript->Activate();
    bomb = nullptr;
    bombScript = nullptr;
    charged = false;
}

// Only lets go of the bomb, without destroying it, so a thrown one flies on. The hold timer must
// be full again here because MakeBomb hands it to the next bomb as its fuse.
void weapon_bomb::ResetParameters() {
    bomb = nullptr;
    bombScript = nullptr;
    charged = false;
    moveDone = false;
    timerCharge = 0.0f;
    timerExlpode = explodeCooldown;
    ShowIndicator(chargeClr, 0.0f);
    Play(trhowSound);
}

void weapon_bomb::Play(AudioEvent* sound) {
    AudioManager* audio = AudioManager::Instance();
    if (sound && audio) audio->PlaySimpleEvent(sound);
}

void weapon_bomb::ShowIndicator(const glm::vec4& colour, float fill) {
    if (!chargeImg) return;
    chargeImg->SetColor(colour);
    chargeImg->SetFillAmount(fill);
}

void weapon_bomb::OnFrame() {
    if (!move || !spawnPos || !move->startGame || gameOver) return;
    const float dt = scene().time().deltaTime;
    bombHand.RunRuneTimers(dt);
    RunTimers(dt);
    const bool steering = move->direction != glm::vec3(0.0f);
    // Steering counts only once a bomb is ready, so letting go of the stick during the charge
    // throws nothing.
    if (!moveDone && charged && steering) moveDone = true;
    // Kept from the last steering frame, because the direction is already zero when the stick is
    // released.
    if (steering) lastDir = move->direction;
    // At most one throw a frame: after a release throw ResetParameters has cleared `charged`, and
    // ThrowAtTarget returns.
    ThrowOnRelease(!steering);
    ThrowAtTarget(!steering);
    // Comes last so that a bomb thrown this frame, already let go of, is not pulled back to the
    // hand.
    if (bomb) bomb->transform().SetPosition(spawnPos->position());
}

void weapon_bomb::RunTimers(float dt) {
    if (!charged) {
        Charge(dt);
        return;
    }
    // The timer may drop below zero here; the bomb goes off on the following frame, when this test
    // fails. It counts as hot once less than its own threshold is left: with a threshold of 1 and
    // a hold of 4 seconds, after 3.
    if (timerExlpode > 0.0f) {
        timerExlpode -= dt;
        if (timerExlpode < flashingBombAfter) bombIsHot = true;
    } else {
        Explode();
        ResetParameters();
    }
    if (chargeImg) chargeImg->SetFillAmount(explodeCooldown > 0.0f ? timerExlpode / explodeCooldown : 1.0f);
}

// With charges required and none left the weapon stays full and waits for a pickup.
void weapon_bomb::Charge(float dt) {
    // Time is added until the timer reaches the cooldown, and the bomb is made on a later frame.
    // At a charge rate of 2 a 3-second cooldown fills in 1.5 seconds.
    if (timerCharge < chargeCooldown) {
        timerCharge += dt * bombHand.chargeRate();
    } else if (!requireCharges || bombCharges > 0) {
        if (requireCharges) {
            // Paid when the bomb is made, so one that explodes in the hand costs a charge too.
            --bombCharges;
            if (magazineUI) magazineUI->RemoveCharge();
        }
        ChargeDone();
        CreateBomb();
    }
    if (chargeImg) chargeImg->SetFillAmount(chargeCooldown > 0.0f ? timerCharge / chargeCooldown : 1.0f);
}

void weapon_bomb::ChargeDone() {
    charged = true;
    if (chargeImg) chargeImg->SetColor(doneClr);
}

void weapon_bomb::CreateBomb() {
    const engine::Template* prefab = bombHand.NextPrefab(bombPrefab, bombPrefabRed);
    if (prefab) MakeBomb(*prefab);
    // Played here and not in MakeBomb, so swapping a held bomb for a red one is silent.
    Play(createSound);
}

// A new held bomb at the hand, burning its fuse for the hold time that is left, owned by the player.
void weapon_bomb::MakeBomb(const engine::Template& prefab) {
    bombScript = bombHand.MakeBomb(prefab, spawnPos->position(), timerExlpode, main, BotsTeam::PlayerTeam);
    bomb = bombScript ? &bombScript->object() : nullptr;
    if (!bombScript) return;
    bombIsHot = false;
    flashingBombAfter = bombScript->detonaetTrheshold;
}

void weapon_bomb::ThrowOnRelease(bool released) {
    if (!manualThrow || !moveDone || !released) return;
    if (autoThrow && autoTarget && autoTarget->closestTarget) return;
    ThrowBomb(false);
    ResetParameters();
}

void weapon_bomb::ThrowAtTarget(bool released) {
    if (!autoThrow || !charged || !autoTarget || !autoTarget->closestTarget) return;
    // When stopping is required, the player must have steered with the bomb ready and then let go.
    // When it is not, the throw comes as soon as there is a charge and a target.
    if (autoThrowRequireStopMove && !(moveDone && released)) return;
    const glm::vec3 me = main ? main->transform().position() : transform().position();
    const glm::vec3 target = autoTarget->closestTarget->position();
    // The target's height is ignored and the rise is fixed, so near targets get a steeper
    // direction: about 35 degrees at 1 unit, about 4 degrees at 10.
    lastDir = engine::SafeNormalize({target.x - me.x, kAutoThrowRise, target.z - me.z});
    ThrowBomb(true);
    ResetParameters();
}

// A manual throw goes as hard as the weapon throws (harder with the speed rune); an automatic one exactly as
// hard as it takes to come down at the marked target.
void weapon_bomb::ThrowBomb(bool automatic) {
    if (!bomb || !bombScript || !bomb->activeInHierarchy()) return;
    if (automatic && autoTarget && autoTarget->closestTarget) {
        const float power = bombScript->AimedPower(autoTarget->closestTarget->position());
        bombScript->ThrowMe(lastDir, power, true, autoThrowDetonateFaster);
    } else {
        // With throwPower 10, a bonus of 0 gives 10, 1.2 gives 15 and 2.4 gives 20.
        bombScript->ThrowMe(lastDir, throwPower * (move->movSpdBonus / kSpeedBonusForDoublePower + 1.0f), true);
    }
    if (flashingAtThrow) bombScript->StartFlashingBomb();
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    if (vibrate) bus->VibrateCreate();
    if (camFarALittle) bus->CameraFarLittle();
    if (camInBombDir) bus->CameraInBombDirection(lastDir);
}

// The bomb goes off in the hand.
void weapon_bomb::Explode() {
    if (bombScript) bombScript->Detonate();
    if (!bombCanStunMe) return;
    EventManager* bus = EventManager::Instance();
    if (camShakeAtSTun && bus) bus->CameraShake(transform().position(), false);
    bombHand.Stun(stunFX, stunDuration, [](bool state) {
        if (EventManager* bus = EventManager::Instance()) bus->PlayerStunned(state);
    });
}

void weapon_bomb::GameOverEvent() {
    // Stops OnFrame for good, so no charging or further throw follows the one made here, which
    // goes in the last stored direction at manual power.
    gameOver = true;
    ThrowBomb(false);
}

void weapon_bomb::RedBombRune(engine::SceneObject* unit, float, float, float dur) {
    if (unit == main) bombHand.RedBombRune(dur);
}

// The bomb swapped into the hand gets the same set-up as a made one, so it still belongs to the player.
void weapon_bomb::ArcaneRune(engine::SceneObject* unit, float red, float dur) {
    if (unit != main) return;
    // The rune call stands first in the condition so that it is made even with an empty hand.
    if (bombHand.ArcaneRune(red, dur) && bomb && bombPrefabRed && spawnPos) {
        // The old bomb has to be hidden first, since MakeBomb overwrites `bomb`. The new fuse gets
        // the hold time left, so a swap with 1.5 seconds to go does not restart the hold.
        bomb->SetActive(false);
        MakeBomb(*bombPrefabRed);
    }
}

void weapon_bomb::BombItemRequest(engine::SceneObject* unit) {
    if (unit == main) BombHand::AnswerChargeRequest(main, bombCharges, bombChargesMAX);
}

void weapon_bomb::BombItemPickup(engine::SceneObject* unit, int charge) {
    if (unit != main) return;
    bombCharges = BombHand::Refilled(bombCharges, charge, bombChargesMAX);
    if (magazineUI) magazineUI->AddCharge();
}
