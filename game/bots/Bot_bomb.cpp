#include "game/bots/Bot_bomb.h"

#include <algorithm>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/VectorMath.h"
#include "engine/data/Template.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "game/bots/Bot.h"
#include "game/bots/Bot_manager.h"
#include "game/bots/Bot_move_order.h"
#include "game/bots/Levels_boss.h"
#include "game/combat/Bomb.h"
#include "game/combat/Hitpoints.h"
#include "game/combat/WallCheck.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/core/Tags.h"
#include "game/util/ColliderBody.h"

namespace {

// A bot makes and picks targets for bombs only while standing on the floor, not on anything higher.
constexpr float kHighestChargingY = 0.3f;
// The first bomb of a match comes 0.3 to 1.0 cooldowns after the start, later ones 0.5 to 1.0 after a throw.
constexpr float kFirstChargeHeadStart = 0.7f;
constexpr float kNextChargeHeadStart = 0.5f;
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
// Aimed throws use the bomb's auto-aimed flight, without hurrying its timed detonation.
constexpr float kAimedDetonateDelayKept = 1.0f;

// The unit vector of the horizontal part of `v`.
glm::vec3 Flat(const glm::vec3& v) {
    return engine::SafeNormalize({v.x, 0.0f, v.z});
}

}  // namespace

void Bot_bomb::Fields(engine::FieldVisitor& v) {
    v.Field("wallBlockedVision", wallBlockedVision);
    v.Field("chargeCooldown", chargeCooldown, engine::field::AtLeast(0).Units("s"));
    v.Field("explodeCooldown", explodeCooldown, engine::field::AtLeast(0).Units("s"));
    v.Field("throwPower", throwPower, engine::field::AtLeast(0));
    v.Field("bombCharges", bombCharges, engine::field::AtLeast(0));
    v.Field("bombChargesMAX", bombChargesMAX, engine::field::AtLeast(0));
    v.Field("bombCanStunMe", bombCanStunMe);
    v.Field("stunDuration", stunDuration, engine::field::AtLeast(0).Units("s"));
    v.Field("stunFX", stunFX);
    v.Field("prioritizeUntilBotsCount", prioritizeUntilBotsCount, engine::field::AtLeast(0));
    v.Field("moveToBombTrhowDirection", moveToBombTrhowDirection);
    v.Field("throwDelay", throwDelay, engine::field::AtLeast(0).Units("s"));
    v.Field("moveThrowDistance", moveThrowDistance, engine::field::AtLeast(0).Units("world units"));
    v.Field("main", main, engine::field::Required());
    v.Field("bombPrefab", bombPrefab, engine::field::Required());
    v.Field("bombPrefabRed", bombPrefabRed);
    v.Field("spawnPos", spawnPos, engine::field::Required());
    v.Field("hps", hps, engine::field::Required());
    v.Field("botScript", botScript, engine::field::Required());
    v.Field("moveBot", moveBot);
    v.Field("bomb", bomb);
    v.Field("boss", boss);
}

void Bot_bomb::iAmHater() {
    hater = true;
}

// --- Start and stop

void Bot_bomb::OnFirstFrame() {
    const GameSettings* settings = GameSettings::Instance();
    requireCharges = settings && settings->bombsRequireCharges;
    Subscribe();
    ListenForDeath();
    // A boss that announced itself before this bot's first frame was heard by the level's singleton.
    if (engine::SceneObject* announced = Levels_boss::Boss()) boss = announced;
    timerCharge = scene().random().Range(0.0f, kFirstChargeHeadStart * chargeCooldown);
    engine::Collider* volume = object().GetComponent<engine::Collider>();
    if (volume && volume->isTrigger() && volume->enabled()) range = volume;
    KeepRangeWithBomb();
}

void Bot_bomb::Subscribe() {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->OnArcaneRune.Subscribe(this, &Bot_bomb::ArcaneRune);
    bus->OnRuneRedBomb.Subscribe(this, &Bot_bomb::RedBombRune);
    bus->OnGameStarted.Subscribe(this, &Bot_bomb::GameStarted);
    bus->OnGameOver.Subscribe(this, &Bot_bomb::GameOverEvent);
    bus->OnBowlBall_Kill.Subscribe(this, &Bot_bomb::BowledToFloor);
    bus->OnThisIsBossLevel.Subscribe(this, &Bot_bomb::BossLevel);
    if (!requireCharges) return;
    bus->OnBombItemPickup.Subscribe(this, &Bot_bomb::BombItemPickup);
    bus->OnBombRuneCheckRequest.Subscribe(this, &Bot_bomb::BombItemRequest);
}

void Bot_bomb::ListenForDeath() {
    if (!hps) return;
    hps->OnDeath.Subscribe(this, &Bot_bomb::Death);
    hps->OnExplode.Subscribe(this, &Bot_bomb::Death);
}

// A tied-up child waits until it is collected.
void Bot_bomb::GameStarted() {
    if (botScript && botScript->childMode)
        childModeWaitForPlayer = true;
    else
        started = true;
}

// Hiding the brain's object also hides the throwing range. A bomb still in the hand goes with it: nobody can
// be hurt any more, and it would otherwise hang in the air by the celebrating bot, fizzing.
void Bot_bomb::GameOverEvent() {
    if (bomb) bomb->SetActive(false);
    bomb = nullptr;
    bombScript = nullptr;
    charged = false;
    object().SetActive(false);
}

void Bot_bomb::BowledToFloor(engine::SceneObject* bot) {
    if (bot == main) Death();
}

void Bot_bomb::BossLevel(engine::SceneObject* bossObject) {
    boss = bossObject;
}

// The held bomb is thrown straight up so that it drops by the body; the hand is empty from then on, so the
// bomb is no longer carried back to the hand and a delayed throw under way has nothing left to throw.
void Bot_bomb::Death() {
    if (bomb && bombScript) bombScript->ThrowMe(kWorldUp, throwPower, false);
    bomb = nullptr;
    bombScript = nullptr;
    charged = false;
    death = true;
}

// --- Every frame

void Bot_bomb::OnFrame() {
    Think();
    KeepRangeWithBomb();
}

// Fighters in the range count only while a bomb is at hand (see ColliderCheck), so the range leaves the world
// meanwhile: a bot charging pays nothing for the fighters around it. Put back as the bomb is made, it finds
// on the next step the same fighters it would have held all along, in the same order.
void Bot_bomb::KeepRangeWithBomb() {
    if (range) range->SetEnabled(charged);
}

void Bot_bomb::Think() {
    if (bomb && spawnPos) bomb->transform().SetPosition(spawnPos->position());
    if (childModeWaitForPlayer && botScript && !botScript->childMode) started = true;
    if (!started || death) return;
    const float dt = scene().time().deltaTime;
    if (charged)
        Hold(dt);
    else
        Charge(dt);
    bombHand.RunRuneTimers(dt);
}

void Bot_bomb::Hold(float dt) {
    if (timerExlpode <= 0.0f) {
        Explode();
        ResetParameters();
    } else if (!delayedThrow) {
        timerExlpode -= dt;
    }
}

// A bot in the air or on anything higher than the floor, or without charges when charges count, keeps
// waiting with a full timer.
void Bot_bomb::Charge(float dt) {
    if (timerCharge < chargeCooldown) {
        timerCharge += dt * bombHand.chargeRate();
        return;
    }
    if (!main || IsAirborne()) return;
    if (requireCharges) {
        if (bombCharges <= 0) return;
        --bombCharges;
    }
    charged = true;
    CreateBomb();
}

// --- Bombs in the hand

void Bot_bomb::CreateBomb() {
    const engine::Template* prefab = bombHand.NextPrefab(bombPrefab, bombPrefabRed);
    timerExlpode = explodeCooldown;
    if (prefab && spawnPos) MakeBomb(*prefab);
}

// A new held bomb at the hand, its fuse burning for the hold time left, owned by the bot and its team.
void Bot_bomb::MakeBomb(const engine::Template& prefab) {
    const BotsTeam team = botScript ? botScript->team : BotsTeam::NoTeam;
    bombScript = bombHand.MakeBomb(prefab, spawnPos->position(), timerExlpode, main, team);
    bomb = bombScript ? &bombScript->object() : nullptr;
}

void Bot_bomb::ResetParameters() {
    bomb = nullptr;
    bombScript = nullptr;
    charged = false;
    timerCharge = scene().random().Range(0.0f, kNextChargeHeadStart * chargeCooldown);
    timerExlpode = explodeCooldown;
}

// Aimed to come down where the target's feet will be when the blast lands, a walking bot led by its pace; as
// hard as that takes but never harder than `throwPower`.
void Bot_bomb::ThrowBomb() {
    if (!bombScript || !target) return;
    const glm::vec3 feet = target->transform().position();
    const glm::vec3 pace = Pace(*target);
    const glm::vec3 landing = feet + glm::vec3(pace.x, 0.0f, pace.z) * bombScript->AimedSecondsToBlast(feet);
    const float power = std::min(bombScript->AimedPower(landing), throwPower);
    bombScript->ThrowMe(landing - bombScript->transform().position(), power, false, kAimedDetonateDelayKept);
}

void Bot_bomb::Throw() {
    ThrowBomb();
    ResetParameters();
}

// The bomb goes off in the hand.
void Bot_bomb::Explode() {
    if (bombScript) bombScript->Detonate();
    if (!bombCanStunMe) return;
    // The brain keeps charging while the bot is stunned.
    bombHand.Stun(stunFX, stunDuration, [this](bool state) {
        if (EventManager* bus = EventManager::Instance()) bus->BotStunned(main, state);
    });
}

// --- Targets

void Bot_bomb::ColliderCheck(const engine::Collider& other) {
    if (!charged || delayedThrow || !main || IsAirborne()) return;
    const engine::SceneObject& candidate = ColliderBody::ObjectOf(other);
    if (&candidate == main) return;
    const std::optional<glm::vec3> dir = TargetDirection(candidate);
    // The wall ray, the dear part, only for a target the bot would throw at.
    if (!dir || (wallBlockedVision && IsWallAtMyWay(candidate.transform().position()))) return;
    target = &candidate;
    if (moveToBombTrhowDirection)
        StartRoutine(DelayedThrow(*dir, throwDelay));
    else
        Throw();
}

// The horizontal way to `other` when the target rules accept it: aimed throws only follow the floor plane.
std::optional<glm::vec3> Bot_bomb::TargetDirection(const engine::SceneObject& other) const {
    const bool accepted = !boss          ? ChoiceOnOrdinaryLevel(other)
                          : main == boss ? ChoiceOfBoss(other)
                                         : ChoiceAgainstBoss(other);
    if (!accepted) return std::nullopt;
    return Flat(other.transform().position() - main->transform().position());
}

bool Bot_bomb::ChoiceOnOrdinaryLevel(const engine::SceneObject& other) const {
    const BotsTeam own = botScript ? botScript->team : BotsTeam::NoTeam;
    const bool player = other.CompareTag(Tags::Player);
    if (hater && own != BotsTeam::PlayerTeam) return player;
    if (other.CompareTag(Tags::Bot)) {
        const Bot_manager* bots = Bot_manager::Instance();
        const BotsTeam theirs = bots ? bots->GetBotTeam(&other) : BotsTeam::NoTeam;
        return own == BotsTeam::NoTeam || theirs != own;
    }
    return player && own != BotsTeam::PlayerTeam;
}

bool Bot_bomb::ChoiceAgainstBoss(const engine::SceneObject& other) const {
    return other.CompareTag(Tags::BOSS);
}

// The boss bombs every bot, and the player only while enough bots are left.
bool Bot_bomb::ChoiceOfBoss(const engine::SceneObject& other) const {
    if (other.CompareTag(Tags::Bot)) return true;
    if (!other.CompareTag(Tags::Player)) return false;
    const Bot_manager* bots = Bot_manager::Instance();
    const auto alive = bots ? static_cast<int>(bots->botsAlive.size()) : 0;
    return alive >= prioritizeUntilBotsCount;
}

// Off the floor: thrown up by a blast, or standing on something higher.
bool Bot_bomb::IsAirborne() const {
    return main->transform().position().y >= kHighestChargingY;
}

// A bot walking on the mesh goes on at its agent's pace. The player is not led: it turns too often for its
// pace of the moment to tell where it will be (measured, leading it loses more throws than it wins).
glm::vec3 Bot_bomb::Pace(const engine::SceneObject& fighter) {
    const auto* legs = fighter.GetComponent<engine::NavAgent>();
    if (legs && legs->isOnNavMesh()) return legs->velocity();
    return glm::vec3(0.0f);
}

bool Bot_bomb::IsWallAtMyWay(const glm::vec3& to) const {
    return main && WallCheck::IsWallBetween(scene(), main->transform().position(), to);
}

// A short step towards the target, then the throw at where the target is by then; the hold timer stands
// still meanwhile.
engine::Routine Bot_bomb::DelayedThrow(glm::vec3 throwDir, float delay) {
    if (moveBot && main) moveBot->MoveToPosition(main->transform().position() + throwDir * moveThrowDistance);
    delayedThrow = true;
    co_await engine::WaitSeconds(delay);
    delayedThrow = false;
    if (!charged) co_return;
    Throw();
    if (moveBot) moveBot->GoOnAfterThrow();
}

// --- Runes and charges

void Bot_bomb::RedBombRune(engine::SceneObject* unit, float, float, float dur) {
    if (unit == main) bombHand.RedBombRune(dur);
}

// The red bomb swapped into the hand is set up like a made one, so it still belongs to the bot and burns.
void Bot_bomb::ArcaneRune(engine::SceneObject* unit, float red, float dur) {
    if (unit != main) return;
    if (bombHand.ArcaneRune(red, dur) && bomb && bombPrefabRed && spawnPos) {
        bomb->SetActive(false);
        MakeBomb(*bombPrefabRed);
    }
}

void Bot_bomb::BombItemRequest(engine::SceneObject* unit) {
    if (unit == main) BombHand::AnswerChargeRequest(main, bombCharges, bombChargesMAX);
}

void Bot_bomb::BombItemPickup(engine::SceneObject* unit, int charge) {
    if (unit == main) bombCharges = BombHand::Refilled(bombCharges, charge, bombChargesMAX);
}
