/*
 * Takes a bomb from the hand to its explosion. It wakes with its blast volumes hidden, and is
 * armed by `Activate`, either on the first frame or through a throw. From then on contacts count,
 * and a delayed call may be running. `Detonate` gives the damage to the blast volumes that are set
 * and shows them; it does not call `Explode`, the separate step that detaches the effects and
 * hides the bomb. Fuse, flashing and flight damping run beside this as frame-by-frame routines.
 */
#include "game/combat/Bomb.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/OperationList.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Vibrator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioEvent.h"
#include "game/audio/AudioManager.h"
#include "game/bots/Bot_manager.h"
#include "game/combat/Bomb4ways_col.h"
#include "game/combat/Bomb_4ways_colliders.h"
#include "game/combat/Bomb_boss_expl_collider.h"
#include "game/combat/Bomb_explode_collider.h"
#include "game/combat/Bomb_explosion_decal.h"
#include "game/combat/CombatLimits.h"
#include "game/combat/ThrowReach.h"
#include "game/combat/TrailFadeIn.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/core/Tags.h"
#include "game/player/PlayerManager.h"

namespace {

constexpr float kFitilSoundStartDelay = 0.15f;
// Replaces the y of a player's aim before normalising, so an aim of horizontal length 1 leaves at
// about 22 degrees above level.
constexpr float kPlayerThrowRise = 0.4f;
constexpr float kThrowDrop = -1.0f;
// Aimed throws leave the hand level: any downward slant would cap their reach at the hand's height over it.
constexpr float kAimedThrowSlope = 0.0f;
constexpr float kRaycastReach = 100.0f;
constexpr float kDangerousSparkSpeed = 4.0f;
constexpr float kDangerousSparkSize = 0.15f;

void Show(engine::SceneObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// Effects leave the bomb at the explosion so they stay where it happened.
void DetachAndShow(engine::SceneObject* obj) {
    if (!obj) return;
    obj->SetActive(true);
    obj->SetParent(nullptr);
}

}  // namespace

void Bomb::Fields(engine::FieldVisitor& v) {
    v.Field("damage", damage, CombatLimits::kDamage);
    v.Field("detonateDelay", detonateDelay, engine::field::AtLeast(0).Units("s"));
    v.Field("explodeDisable", explodeDisable);
    v.Field("outlinesEnable", outlinesEnable);
    v.Field("useTeamOutline", useTeamOutline);
    v.Field("fitilFireSound", fitilFireSound);
    v.Field("fitilFireSoundStart", fitilFireSoundStart);
    v.Field("tickSound", tickSound);
    v.Field("rb", rb, engine::field::Required());
    v.Field("explodeSound", explodeSound);
    v.Field("useTouchFloorSound", useTouchFloorSound);
    v.Field("touchFloorSound", touchFloorSound);
    v.Field("activateAtStart", activateAtStart);
    v.Field("trail", trail);
    v.Field("trailFade", trailFade);
    v.Field("bombOwner", bombOwner);
    v.Field("team", team, engine::field::Range(0, 2));
    v.Field("useFitilFireSound", useFitilFireSound);
    v.Field("useFitilFireSndFrmStrt", useFitilFireSndFrmStrt);
    v.Field("useTickSound", useTickSound);
    v.Field("vibrate", vibrate);
    v.Field("camShakeExplosion", camShakeExplosion);
    v.Field("shakeCamAtPlayerBomb", shakeCamAtPlayerBomb);
    v.Field("explodeWallContacts", explodeWallContacts);
    v.Field("pushTarget", pushTarget);
    v.Field("pushPower", pushPower, engine::field::AtLeast(0));
    v.Field("detonateAtFloor", detonateAtFloor);
    v.Field("detonateAtWall", detonateAtWall);
    v.Field("useFitil", useFitil);
    v.Field("fitilYdrop", fitilYdrop, engine::field::Units("world units"));
    v.Field("fitil", fitil);
    v.Field("fitilPS", fitilPS);
    v.Field("colorDangerous", colorDangerous, engine::field::Range(0, 1));
    v.Field("detonaetTrheshold", detonaetTrheshold, engine::field::AtLeast(0).Units("s"));
    v.Field("norm", norm);
    v.Field("explodeReady", explodeReady);
    v.Field("modelMesh", modelMesh);
    v.Field("flashTime", flashTime, engine::field::AtLeast(0).Units("s"));
    v.Field("fx", fx);
    v.Field("fx2", fx2);
    v.Field("hitFX", hitFX);
    v.Field("decal", decal);
    v.Field("outline", outline);
    v.Field("exlpodeColider", exlpodeColider);
    v.Field("exlpodeColiderBOSS", exlpodeColiderBOSS);
    v.Field("explode_4ways_colliders", explode_4ways_colliders);
}

void Bomb::Operations(engine::OperationList& ops) {
    // These names are the same ones the `Invoke` calls use, so a rename has to be made in both
    // places.
    ops.Add("Detonate", [this] { Detonate(); });
    ops.Add("delaySndFitilStart", [this] { delaySndFitilStart(); });
}

void Bomb::OnWake() {
    Show(fitilFireSound, false);
    if (fitilFireSoundStart) {
        Show(fitilFireSoundStart, false);
        if (useFitilFireSndFrmStrt)
            Invoke("delaySndFitilStart", kFitilSoundStartDelay, [this] { delaySndFitilStart(); });
    }
    Show(tickSound, false);
    // The volumes stay hidden until `Detonate` shows them, so they do not take part while the bomb
    // is held or flying.
    if (exlpodeColider) Show(&exlpodeColider->object(), false);
    if (exlpodeColiderBOSS) Show(&exlpodeColiderBOSS->object(), false);
    if (explode_4ways_colliders) Show(&explode_4ways_colliders->object(), false);
    if (outline) outline->SetEnabled(outlinesEnable);
}

void Bomb::OnFirstFrame() {
    if (EventManager* bus = EventManager::Instance()) bus->OnGameOver.Subscribe(this, &Bomb::GameOVerEvent);
    // Without this flag the bomb stays unarmed until one of the throws activates it.
    if (!activateAtStart) return;
    Activate();
    if (useFitil)
        FitilFire(detonateDelay);
    else if (fitil)
        fitil->object().SetActive(false);
}

void Bomb::delaySndFitilStart() {
    Show(fitilFireSoundStart, true);
}

void Bomb::GameOVerEvent() {
    gameOver = true;
}

void Bomb::SetupOutline() {
    if (!outline || !useTeamOutline) return;
    const GameSettings* settings = GameSettings::Instance();
    if (!settings) return;
    // A bomb of neither team keeps the outline colour it already has.
    if (team == BotsTeam::PlayerTeam) outline->SetColor(settings->friendlyHpColor);
    if (team == BotsTeam::Enemies) outline->SetColor(settings->enemyHpColor);
}

// --- Fuse and flashing

void Bomb::FitilFire(float _timer) {
    // The routine divides by the timer, so zero or less must not reach it.
    if (_timer > 0.0f) StartRoutine(FuseRoutine(_timer));
}

engine::Routine Bomb::FuseRoutine(float timer) {
    // Spreads the whole drop evenly over the fuse: 0.5 units over 2 s sinks 0.25 units per second,
    // along the fuse's own down direction.
    const float sinkSpeed = fitilYdrop / timer;
    float elapsed = 0.0f;
    bool colourChanged = false;
    while (elapsed < timer) {
        const float dt = scene().time().deltaTime;
        elapsed += dt;
        if (fitil) fitil->Translate(-fitil->up() * sinkSpeed * dt);
        // With a 3 s timer and a threshold of 1 s this fires on the first frame past 2 s. A
        // threshold longer than the timer fires on the first frame. The flag keeps it to one time.
        if (timer - elapsed < detonaetTrheshold && !colourChanged) {
            colourChanged = true;
            TurnDangerous();
        }
        co_await engine::NextFrame();
    }
}

// The last stretch of the fuse: the sparks burn faster, smaller and in the danger colour, and the bomb flashes.
void Bomb::TurnDangerous() {
    if (fitilPS) {
        fitilPS->SetStartColor(colorDangerous);
        fitilPS->SetSimulationSpeed(kDangerousSparkSpeed);
        fitilPS->SetStartSize(kDangerousSparkSize);
    }
    StartFlashingBomb();
}

void Bomb::StartFlashingBomb() {
    // A second routine would advance the shared `flashTimer` as well and double the flashing rate.
    // Without a mesh the tick sound stays off too, since it is switched on below this test.
    if (flashing || !modelMesh) return;
    if (useTickSound) Show(tickSound, true);
    StartRoutine(FlashRoutine());
}

engine::Routine Bomb::FlashRoutine() {
    flashing = true;
    for (;;) {
        flashTimer += scene().time().deltaTime;
        if (flashTimer >= flashTime) {
            // The remainder is dropped, so swaps fall on whole frames: a `flashTime` of 0.25 s at
            // 0.1 s frames swaps every third frame, 0.3 s apart.
            flashTimer = 0.0f;
            // The material is chosen before the flag flips: from false, the first swap puts on
            // `norm` and the next one `explodeReady`.
            modelMesh->SetMaterial(flashMatChanged ? explodeReady : norm);
            flashMatChanged = !flashMatChanged;
        }
        co_await engine::NextFrame();
    }
}

// --- Throw

void Bomb::ThrowMe(glm::vec3 dir, float power, bool _isPlayer) {
    ShowThrowSounds();
    // Only the player's direction is normalised. For others the length of `dir` also scales the
    // push: a horizontal length of 1 with the drop of 1 gives about 1.41 times `power`, at 45
    // degrees downwards.
    const glm::vec3 direction =
        _isPlayer ? engine::SafeNormalize({dir.x, kPlayerThrowRise, dir.z}) : glm::vec3(dir.x, kThrowDrop, dir.z);
    Launch(direction, power, _isPlayer);
}

void Bomb::ThrowMe(glm::vec3 dir, float power, bool _isPlayer, float detonateFaster) {
    ShowThrowSounds();
    // Has to come before `Launch`, because `Activate` reads the delay there to schedule the
    // detonation. A factor of 0.5 turns 3 s into 1.5 s; a factor of 0 leaves no timed detonation.
    detonateDelay *= detonateFaster;
    Launch(engine::SafeNormalize({dir.x, kAimedThrowSlope, dir.z}), power, _isPlayer);
}

// The throw's push lasts one physics step, so the launch speed is the power times that step.
float Bomb::AimedPower(const glm::vec3& landing) const {
    const glm::vec3 from = transform().position();
    // Height is left out of the distance and handed over separately as the drop.
    const glm::vec3 way{landing.x - from.x, 0.0f, landing.z - from.z};
    const float speed = ThrowReach::SpeedFor(engine::SafeNormalize({way.x, kAimedThrowSlope, way.z}), glm::length(way),
                                             DropTo(landing));
    // Undoes the one-step push: a speed of 10 with a 0.02 s step needs a power of 500.
    return speed / scene().time().fixedDeltaTime;
}

// Launched level, the bomb comes down as soon as if it were dropped, however hard it goes; its blast lands its
// check time later.
float Bomb::AimedSecondsToBlast(const glm::vec3& landing) const {
    // Without a standard blast volume there is no check time, and the answer is the fall time
    // alone.
    const float check = exlpodeColider ? exlpodeColider->checkTime : 0.0f;
    return ThrowReach::FallSeconds(DropTo(landing)) + check;
}

// From the bomb's lowest point down to `landing`.
float Bomb::DropTo(const glm::vec3& landing) const {
    const auto* body = object().GetComponent<engine::SphereCollider>();
    // A radius of 0.5 at y scale 2 puts the lowest point 1 unit under the centre; from height 5 to
    // a landing at 1 the drop is 3. Without a sphere collider the centre itself counts as the
    // lowest point.
    const float lowest = body ? body->radius() * transform().lossyScale().y : 0.0f;
    return transform().position().y - lowest - landing.y;
}

void Bomb::ShowThrowSounds() {
    if (useFitilFireSound) Show(fitilFireSound, true);
    // The tick is silenced for the flight's start; `StartFlashingBomb` turns it on when the fuse
    // runs low.
    if (useTickSound) Show(tickSound, false);
}

void Bomb::Launch(glm::vec3 direction, float power, bool _isPlayer) {
    // Arming comes first and does not depend on `rb`: the detonation delay counts from the throw,
    // and a bomb without a body still goes off.
    Activate();
    if (rb)
        rb->AddForce(direction * power, engine::ForceMode::Acceleration);
    else
        engine::Log::Error("Bomb: field 'rb' (RigidBody) is not set, so the bomb cannot fly", &object());
    StartRoutine(DampingRoutine());
    isPlayer = _isPlayer;
    Show(trail, true);
}

engine::Routine Bomb::DampingRoutine() {
    for (;;) {
        if (rb) {
            const glm::vec3 v = rb->velocity();
            // Only the horizontal speed is damped. The vertical speed is left alone, which
            // `AimedSecondsToBlast` relies on when it treats the flight as a plain fall.
            rb->SetVelocity({v.x * ThrowReach::kFlightDamping, v.y, v.z * ThrowReach::kFlightDamping});
        }
        co_await engine::NextFrame();
    }
}

// A bomb made at a hand sits on the held-bomb layer so it never shoves its holder; once activated it flies
// on the bomb layer and meets fighters.
void Bomb::Activate() {
    if (rb) rb->SetUseGravity(true);
    // A bomb on any layer other than the held one keeps its layer.
    if (object().layer() == engine::PhysicsLayers::HeldBomb) object().SetLayer(engine::PhysicsLayers::Bomb);
    active_ = true;
    // A delay of 0 means no timed detonation at all, not an immediate one; such a bomb waits for a
    // contact or a direct call.
    if (detonateDelay != 0.0f) Invoke("Detonate", detonateDelay, [this] { Detonate(); });
}

// --- Contacts

void Bomb::OnContact(const engine::Contact& contact) {
    // Touches before arming, such as those in the hand, are ignored.
    if (!active_ || !contact.other) return;
    const engine::SceneObject& other = *contact.other;
    PlayFloorSoundOnce(other);
    if (!DetonatesOn(other)) return;
    // The hit effect belongs to contact detonations; one that comes from the timer does not show
    // it.
    DetachAndShow(hitFX);
    Detonate();
}

void Bomb::PlayFloorSoundOnce(const engine::SceneObject& other) {
    if (!useTouchFloorSound || !touchFloorSound || touchFloorSoundInCd || !other.CompareTag(Tags::Floor)) return;
    // Once set, further floor contacts such as bounces stay silent.
    touchFloorSoundInCd = true;
    PlayHere(touchFloorSound);
}

// Heard from the bomb by the player, within the player's hearing radius.
void Bomb::PlayHere(AudioEvent* sound) const {
    AudioManager* audio = AudioManager::Instance();
    const PlayerManager* players = PlayerManager::Instance();
    if (!sound || !audio || !players || !players->player) return;
    audio->PlaySimpleEvent(sound, transform().position(), players->player->transform().position(),
                           players->hearSoundRadius);
}

bool Bomb::DetonatesOn(const engine::SceneObject& other) const {
    const GameSettings* settings = GameSettings::Instance();
    // Missing settings count as friendly fire switched off.
    const bool friendlyFire = settings && settings->friendlyFire;
    const bool notOwner = &other != bombOwner;
    if (other.CompareTag(Tags::Wall)) return explodeWallContacts || detonateAtWall;
    if (other.CompareTag(Tags::Floor)) return detonateAtFloor;
    // The boss is judged by ownership alone: neither team nor friendly fire matters, and only its
    // own bomb passes it by.
    if (other.CompareTag(Tags::BOSS)) return notOwner;
    if (other.CompareTag(Tags::Player)) return notOwner && (friendlyFire || team != BotsTeam::PlayerTeam);
    if (other.CompareTag(Tags::Bot)) {
        if (!notOwner) return false;
        if (friendlyFire) return true;
        const Bot_manager* bots = Bot_manager::Instance();
        // Without a bot manager the bot counts as `NoTeam`, so a bomb of either side still goes
        // off on it, while a `NoTeam` bomb does not.
        const BotsTeam otherTeam = bots ? bots->GetBotTeam(&other) : BotsTeam::NoTeam;
        return otherTeam != team;
    }
    return false;
}

// --- Detonation and explosion

void Bomb::Detonate() {
    if (exlpodeColider) {
        // The damage is set before the volume is shown, so the volume never starts with an old
        // value.
        exlpodeColider->damage = damage;
        exlpodeColider->object().SetActive(true);
    }
    if (exlpodeColiderBOSS) {
        exlpodeColiderBOSS->damage = damage;
        exlpodeColiderBOSS->object().SetActive(true);
    }
    if (explode_4ways_colliders) {
        for (Bomb4ways_col* arm : explode_4ways_colliders->scripts)
            if (arm) arm->damage = damage;
        explode_4ways_colliders->object().SetActive(true);
        // A four-way bomb plays its effects here, and `Explode` skips them for it; otherwise they
        // would run twice.
        Effects();
    }
}

void Bomb::Explode() {
    // Repeated calls end here, so the explosion is shown and heard once.
    if (onceTime) return;
    onceTime = true;
    // With `explodeDisable` set the bomb stays active and shows no explosion effects or decal, but
    // the sound, shake and trail steps below still run.
    if (!explodeDisable) ShowExplosion();
    if (!explode_4ways_colliders) Effects();
    if (trail) trail->SetParent(nullptr);
    if (trailFade) trailFade->FadeOut();
}

void Bomb::ShowExplosion() {
    DetachAndShow(fx);
    DetachAndShow(fx2);
    if (decal) decal->CreateDecal();
    // Comes last: the effects have to be detached first, or they would be hidden along with the
    // bomb.
    object().SetActive(false);
}

void Bomb::Effects() {
    PlayHere(explodeSound);
    // `isPlayer` is set by `Launch`, so only a bomb the player threw vibrates the device.
    if (vibrate && isPlayer) engine::Vibrator::Device().Pop();
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    const glm::vec3 here = transform().position();
    // Both requests ask for the distance test, so a far explosion leaves the view still. With both
    // flags on, a player's bomb sends two.
    if (shakeCamAtPlayerBomb && isPlayer) bus->CameraShake(here, true);
    if (camShakeExplosion) bus->CameraShake(here, true);
}

engine::SceneObject* Bomb::RaycastDownObject(const engine::Transform& cube) const {
    engine::PhysicsSystem* physics = scene().system<engine::PhysicsSystem>();
    engine::RaycastHit hit;
    // Gives the first object hit within 100 units below, on any layer, or null when nothing is hit
    // or the scene has no physics. `hit` is read only after a successful cast.
    if (!physics ||
        !physics->Raycast(cube.position(), {0.0f, -1.0f, 0.0f}, kRaycastReach, engine::PhysicsLayers::kAll, hit))
        return nullptr;
    return &hit.collider->object();
}
