#include "game/bots/Bot_move_order.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "engine/data/Template.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavQuery.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "game/bots/Bot.h"
#include "game/bots/Bot_bomb.h"
#include "game/bots/Levels_boss.h"
#include "game/combat/CombatLimits.h"
#include "game/combat/Hitpoints.h"
#include "game/core/Colliseum.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/pickups/Bomb_item.h"
#include "game/pickups/Bomb_item_spawner.h"
#include "game/pickups/RuneManager.h"
#include "game/pickups/Rune_Health.h"
#include "game/player/PlayerManager.h"

namespace {

constexpr float kDegToRad = 3.1415927f / 180.0f;
constexpr float kSearchBound = 9999.0f;
// How far past the walkable radius a bot counts as out of the arena.
constexpr float kOutOfMapMargin = 0.6f;
// Ordinary destinations stay this far inside the walkable radius, so that reaching one never takes a bot out.
constexpr float kInsideMargin = 0.5f;
// A bot out of the arena or off the mesh that has stood on something this long, neither rising nor falling,
// walks back in.
constexpr float kStandingSeconds = 1.0f;
constexpr float kStandingVerticalSpeed = 0.1f;
// A bot off the mesh looks along this many headings, as far as this, in strides of this, for the nearest mesh
// it can walk to in a straight line, at its feet's height or as far below as this (where stepping off a top
// lands it); the agent joins the mesh once within this of it.
constexpr int kMeshSearchHeadings = 16;
constexpr float kMeshSearchReach = 4.0f;
constexpr float kMeshSearchStride = 0.25f;
constexpr float kMeshSearchDrop = 3.0f;
constexpr float kMeshJoinReach = 0.3f;
// The way found is kept this long while the bot walks it (a search is 16 rays and up to 256 mesh queries).
constexpr float kMeshSearchSeconds = 0.25f;
// Scenery stands in a bot's way from knee height up (higher than a step it walks up).
constexpr float kKneeHeight = 0.5f;
constexpr std::uint32_t kSceneryLayers = engine::PhysicsLayers::Mask(engine::PhysicsLayers::Default) |
                                         engine::PhysicsLayers::Mask(engine::PhysicsLayers::Floor) |
                                         engine::PhysicsLayers::Mask(engine::PhysicsLayers::Wall);
// Free roaming favours the middle: a draw below this share of the radius is usually roughly halved again.
constexpr float kInnerShare = 0.3f;
constexpr int kHalveBelowPercent = 65;

// The horizontal offset of `point` from the floor's centre: a centre lower or higher than the bot must not
// tilt a run or a destination along the radius.
glm::vec3 FlatFromCentre(const glm::vec3& centre, const glm::vec3& point) {
    return {point.x - centre.x, 0.0f, point.z - centre.z};
}

// The mesh point nearest to `point` in a box `reach` to each side, from a little above `point` down to
// kMeshSearchDrop below it (where stepping off a top lands a bot).
std::optional<glm::vec3> NearestMeshBelow(const engine::NavQuery& query, const glm::vec3& point, float reach) {
    const float halfHeight = (kMeshSearchDrop + kMeshJoinReach) * 0.5f;
    const glm::vec3 middle{point.x, point.y + kMeshJoinReach - halfHeight, point.z};
    return query.FindNearest(middle, {reach, halfHeight, reach});
}

// Whether the mesh passes within an agent's reach of `point` along the floor, at its height or below.
bool MeshAtOrBelow(const engine::NavQuery& query, const glm::vec3& point) {
    const std::optional<glm::vec3> found = NearestMeshBelow(query, point, kMeshJoinReach);
    return found && std::hypot(found->x - point.x, found->z - point.z) <= kMeshJoinReach;
}

// The pickups of a spawner's map that carry a `Kind` component, in the map's order, into `out`.
template <class Kind>
void Refill(const PickupSpawner* spawner, std::vector<engine::SceneObject*>& out) {
    if (!spawner) return;
    out.clear();
    for (const PlacedPickup& entry : spawner->runeInPlaces)
        if (entry.rune && entry.rune->GetComponent<Kind>()) out.push_back(entry.rune);
}

}  // namespace

void Bot_move_order::Fields(engine::FieldVisitor& v) {
    v.Field("refreshRate", refreshRate, engine::field::AtLeast(0).Units("s"));
    v.Field("seekHealRune", seekHealRune);
    v.Field("seekHealChance", seekHealChance, engine::field::Range(0, 100).Units("%"));
    v.Field("suicideCheckHp", suicideCheckHp);
    v.Field("hps", hps, engine::field::Required());
    v.Field("agent", agent, engine::field::Required());
    v.Field("rb", rb, engine::field::Required());
    v.Field("bombScript", bombScript);
    v.Field("orderTimer", orderTimer, engine::field::AtLeast(0).Units("s"));
    v.Field("orderRadius", orderRadius, engine::field::AtLeast(0).Units("world units"));
    v.Field("rotPart", rotPart);
    v.Field("main", main, engine::field::Required());
    v.Field("pointerPrefab", pointerPrefab);
    v.Field("botScript", botScript, engine::field::Required());
    v.Field("suicide", suicide);
    v.Field("iAmSucider", iAmSucider);
    v.Field("requireBombCharges", requireBombCharges);
    v.Field("seekBombCharges", seekBombCharges);
    v.Field("boss", boss);
    v.Field("mapCenter", mapCenter, engine::field::Units("world units"));
    v.Field("hater", hater);
    v.Field("dead", dead);
    v.Field("stunned", stunned);
    v.Field("started", started);
    v.Field("iWanHealRefresh", iWanHealRefresh, engine::field::AtLeast(0).Units("s"));
    v.Field("iWanHealTimer", iWanHealTimer, engine::field::Units("s"));
    v.Field("wantHealHPtriger", wantHealHPtriger, CombatLimits::kHitPoints);
    v.Field("patrolMode", patrolMode);
    v.Field("patrolPoint", patrolPoint);
    v.Field("patrolRaduis", patrolRaduis, engine::field::AtLeast(0).Units("world units"));
    v.Field("iWantToHeal", iWantToHeal);
    v.Field("closetRune", closetRune);
    v.Field("closetBombItem", closetBombItem);
    v.Field("imChild", imChild);
    v.Field("childModeWaitForPlayer", childModeWaitForPlayer);
    v.Field("imOutMap", imOutMap);
    v.Field("childMaxRangeWalk", childMaxRangeWalk, engine::field::AtLeast(0).Units("world units"));
    v.Field("movPos", movPos, engine::field::Units("world units"));
}

// ---- set-up ----

void Bot_move_order::OnFirstFrame() {
    if (!LinksSet()) {
        SetEnabled(false);
        return;
    }
    if (const Colliseum* arena = Colliseum::Instance()) {
        mapCenter = arena->transform().position();
        if (orderRadius == 0.0f) orderRadius = arena->aiMoveRaduis;
    }
    Subscribe();
    // A boss that announced itself before this bot's first frame was heard by the level's singleton.
    if (engine::SceneObject* announced = Levels_boss::Boss()) boss = announced;
    if (seekHealChance < static_cast<float>(scene().random().Percent())) seekHealRune = false;
    if (const GameSettings* settings = GameSettings::Instance()) requireBombCharges = settings->bombsRequireCharges;
    if (requireBombCharges && !bombScript)
        engine::Log::Error("Bot_move_order on " + object().Path() +
                               ": field 'bombScript' is not set; the bot will not look for bomb charges",
                           &object());
}

bool Bot_move_order::LinksSet() const {
    return agent && hps && rb && main && botScript;
}

void Bot_move_order::Subscribe() {
    EventManager* bus = EventManager::Instance();
    if (!bus) {
        engine::Log::Error("Bot_move_order on " + object().Path() + ": the scene has no EventManager", &object());
        return;
    }
    bus->OnGameStarted.Subscribe(this, &Bot_move_order::GameStarted);
    bus->OnGameOver.Subscribe(this, &Bot_move_order::GameOverEvent);
    bus->OnBotStunned.Subscribe(this, &Bot_move_order::Stunned);
    bus->OnBowlBall_Kill.Subscribe(this, &Bot_move_order::BowlKilled);
    bus->OnThisIsBossLevel.Subscribe(this, &Bot_move_order::BossLevel);
}

// ---- operations ----

void Bot_move_order::MoveOrder() {
    movPos = KeptInside(orderPos());
    MoveToPosition(movPos);
}

void Bot_move_order::MoveToPosition(glm::vec3 pos) {
    if (agent && agent->isActiveAndEnabled()) agent->SetDestination(pos);
}

void Bot_move_order::Sucide() {
    const Colliseum* arena = Colliseum::Instance();
    if (!arena) {
        engine::Log::Error("Bot_move_order on " + object().Path() + ": a suicide run needs the scene's Colliseum",
                           &object());
        return;
    }
    suicide = true;
    const glm::vec3 centre = arena->GetMapCenter();
    // Along the floor, so the run is not tilted into a point short of the edge.
    glm::vec3 direction = engine::SafeNormalize(FlatFromCentre(centre, Position()));
    if (direction == glm::vec3(0.0f)) direction = {0.0f, 0.0f, 1.0f};
    runPoint = centre + direction * arena->GetSuicideRange();
    MoveToPosition(runPoint);
}

void Bot_move_order::GoOnAfterThrow() {
    if (suicide)
        Sucide();
    else
        MoveOrder();
}

void Bot_move_order::PatrolMode(engine::Transform* point, float patrolRadius) {
    patrolPoint = point;
    patrolMode = true;
    patrolRaduis = patrolRadius;
}

void Bot_move_order::IAmSucider() {
    if (botScript && botScript->childMode) return;
    iAmSucider = true;
}

void Bot_move_order::iAmHater() {
    hater = true;
}

// ---- bus handlers ----

void Bot_move_order::GameStarted() {
    if (botScript->childMode) {
        imChild = true;
        childModeWaitForPlayer = true;
        return;
    }
    Activate();
}

void Bot_move_order::Activate() {
    started = true;
    agent->SetEnabled(true);
    MoveOrder();
}

void Bot_move_order::GameOverEvent() {
    matchOver = true;
    agent->SetEnabled(false);
}

void Bot_move_order::Stunned(engine::SceneObject* bot, bool state) {
    if (bot != main) return;
    stunned = state;
    // The end of a stun gives the legs back only to a bot that may still walk.
    agent->SetEnabled(!state && !dead && !imOutMap && !matchOver);
}

void Bot_move_order::BowlKilled(engine::SceneObject* bot) {
    if (bot != main) return;
    dead = true;
    agent->SetEnabled(false);
    rb->SetVelocity(glm::vec3(0.0f));
    rb->SetIsKinematic(true);
}

void Bot_move_order::BossLevel(engine::SceneObject* obj) {
    boss = obj;
}

// ---- the frame ----

void Bot_move_order::OnFrame() {
    if (childModeWaitForPlayer && !botScript->childMode) {
        childModeWaitForPlayer = false;
        Activate();
    }
    if (!started || stunned) return;
    if (dead) {
        rb->SetVelocity(glm::vec3(0.0f));
        return;
    }
    const float dt = scene().time().deltaTime;
    if (imOutMap) {
        OutOfMap(dt);
        return;
    }
    if (!agent->isActiveAndEnabled()) return;
    CallOffSuicide();
    CheckMapInside();
    RunOnPastTheMesh();
    if (imOutMap || suicide) return;
    if (!agent->isOnNavMesh()) {
        StepOntoMesh(dt);
        return;
    }
    standingTimer = 0.0f;
    if (SuicideTrigger()) return;
    HealSearch(dt);
    if (HealWalk()) return;
    if (ChargeSearch()) return;
    OrdinaryOrders(dt);
}

void Bot_move_order::CallOffSuicide() {
    if (!suicideCheckHp || !suicide || hps->hp < 2) return;
    suicide = false;
    MoveOrder();
}

// A bot walking back in from outside is left to reach the walkable radius first.
void Bot_move_order::CheckMapInside() {
    const Colliseum* arena = Colliseum::Instance();
    if (!arena) return;
    const float fromCentre = glm::distance(Position(), arena->GetMapCenter());
    if (walkingBack) {
        walkingBack = fromCentre >= arena->aiMoveRaduis;
        return;
    }
    if (fromCentre < arena->aiMoveRaduis + kOutOfMapMargin) return;
    LeaveTheMap();
}

// Where the mesh ends short of the out-of-arena radius (an arm's end, the side of a square floor), a suicider's
// agent stops at the mesh's edge on the way to the run's point: from there the bot runs on by itself.
void Bot_move_order::RunOnPastTheMesh() {
    if (imOutMap || !suicide || !agent->isOnNavMesh() || agent->destination() != runPoint) return;
    if (agent->remainingDistance() <= agent->stoppingDistance()) LeaveTheMap();
}

// Legs off: OutOfMap takes over.
void Bot_move_order::LeaveTheMap() {
    agent->SetEnabled(false);
    imOutMap = true;
    standingTimer = 0.0f;
}

// Out of the arena the legs are off: a suicider runs on over the rim into the water; any other bot is left to
// physics while it flies or falls, and once it stands again (knocked out onto the floor's edge rather than off
// it) walks back onto the mesh by itself until its agent finds it underfoot, then on the mesh.
void Bot_move_order::OutOfMap(float dt) {
    if (suicide) {
        agent->SetEnabled(false);
        RunAlongRadius(1.0f);
        return;
    }
    if (!Stood(dt)) {
        agent->SetEnabled(false);
        return;
    }
    agent->SetEnabled(true);
    if (!agent->isOnNavMesh()) {
        WalkOntoMesh(dt);
        return;
    }
    imOutMap = false;
    walkingBack = true;
    MoveOrder();
}

// Legs on but no mesh underfoot (thrown onto a wall's top, say): once it has stood a moment the bot walks by
// itself until its agent finds the mesh.
void Bot_move_order::StepOntoMesh(float dt) {
    if (Stood(dt)) WalkOntoMesh(dt);
}

// Towards the nearest mesh it can walk to, so that it goes round whatever stands between it and the middle (a
// platform's back with too narrow a strip behind it for the mesh, a door beside the block it was thrown onto);
// of ways equally short the one nearest to the middle's; with no mesh in reach, towards the middle.
void Bot_move_order::WalkOntoMesh(float dt) {
    meshSearchTimer -= dt;
    if (meshSearchTimer <= 0.0f) {
        meshWay = WayOntoMesh();
        meshSearchTimer = kMeshSearchSeconds;
    }
    if (meshWay)
        RunAlong(*meshWay);
    else
        RunAlongRadius(-1.0f);
}

std::optional<glm::vec3> Bot_move_order::WayOntoMesh() const {
    const engine::NavSystem* nav = scene().system<engine::NavSystem>();
    const engine::NavSurface* surface = nav ? nav->firstSurface() : nullptr;
    const engine::NavQuery* query = surface ? nav->query(*surface) : nullptr;
    if (!query) return std::nullopt;
    const glm::vec3 at = Position();
    // Far from any mesh (a bot walking back from beyond the rim) no heading can reach one: a query over a box
    // holding every point the headings test says so at once.
    if (!NearestMeshBelow(*query, at, kMeshSearchReach + kMeshJoinReach)) return std::nullopt;
    const Colliseum* arena = Colliseum::Instance();
    const glm::vec3 inward = arena ? FlatFromCentre(at, arena->GetMapCenter()) : glm::vec3(0.0f);
    const float first = inward == glm::vec3(0.0f) ? 0.0f : std::atan2(inward.x, inward.z);
    std::optional<glm::vec3> best;
    float nearest = kMeshSearchReach;
    for (int i = 0; i < kMeshSearchHeadings; ++i) {
        const float angle = first + 360.0f * kDegToRad * static_cast<float>(i) / kMeshSearchHeadings;
        const glm::vec3 heading{std::sin(angle), 0.0f, std::cos(angle)};
        const float free = std::min(FreeWalk(heading) - agent->radius(), nearest);
        for (float walked = kMeshSearchStride; walked < free; walked += kMeshSearchStride) {
            if (!MeshAtOrBelow(*query, at + heading * walked)) continue;
            nearest = walked;
            best = heading;
            break;
        }
    }
    return best;
}

float Bot_move_order::FreeWalk(const glm::vec3& heading) const {
    engine::PhysicsSystem* physics = scene().system<engine::PhysicsSystem>();
    engine::RaycastHit hit;
    const glm::vec3 knee = Position() + glm::vec3(0.0f, kKneeHeight, 0.0f);
    if (physics && physics->Raycast(knee, heading, kMeshSearchReach, kSceneryLayers, hit)) return hit.distance;
    return kMeshSearchReach;
}

// Whether the bot has stood on something, neither rising nor falling, for a while now. Until it has, a search
// for the way onto the mesh stays due, so the walk that follows looks from where the bot came to stand.
bool Bot_move_order::Stood(float dt) {
    standingTimer = std::abs(rb->velocity().y) < kStandingVerticalSpeed ? standingTimer + dt : 0.0f;
    if (standingTimer < kStandingSeconds) meshSearchTimer = 0.0f;
    return standingTimer >= kStandingSeconds;
}

// Straight away from the floor's centre (`away` 1) or towards it (-1).
void Bot_move_order::RunAlongRadius(float away) {
    const Colliseum* arena = Colliseum::Instance();
    if (!arena) return;
    const glm::vec3 centre = arena->GetMapCenter();
    RunAlong(engine::SafeNormalize(FlatFromCentre(centre, Position())) * away);
}

// At walking speed along the flat unit `direction`, falling freely.
void Bot_move_order::RunAlong(const glm::vec3& direction) {
    const glm::vec3 fall{0.0f, rb->velocity().y, 0.0f};
    rb->SetVelocity(direction * agent->speed() + fall);
}

// The run's destination stands: the later steps of this frame would send the bot elsewhere, and from the
// next frame on nothing would send it back.
bool Bot_move_order::SuicideTrigger() {
    if (!iAmSucider || hps->hp != 1 || suicide) return false;
    const PlayerManager* players = PlayerManager::Instance();
    const engine::SceneObject* player = Player();
    if (!player || glm::distance(Position(), player->transform().position()) >= players->sucideBotsActivateRange)
        return false;
    Sucide();
    return suicide;
}

void Bot_move_order::HealSearch(float dt) {
    if (!seekHealRune || hps->hp > wantHealHPtriger || iWantToHeal) return;
    if (iWanHealTimer > 0.0f) {
        iWanHealTimer -= dt;
        return;
    }
    iWanHealTimer = iWanHealRefresh;
    if (!FindHealthRune()) return;
    iWantToHeal = true;
    MoveToPosition(closetRune->transform().position());
}

bool Bot_move_order::HealWalk() {
    if (!iWantToHeal) return false;
    if (hps->hp > wantHealHPtriger) {
        iWantToHeal = false;
        return false;
    }
    if (closetRune && !closetRune->destroyed() && closetRune->activeInHierarchy()) {
        const glm::vec3 runePos = closetRune->transform().position();
        if (agent->destination() != runePos) MoveToPosition(runePos);
        return true;
    }
    if (FindHealthRune())
        MoveToPosition(closetRune->transform().position());
    else
        iWantToHeal = false;
    return true;
}

bool Bot_move_order::ChargeSearch() {
    if (!requireBombCharges || !bombScript || bombScript->bombCharges > 0 || !FindBombItem()) return false;
    MoveToPosition(closetBombItem->transform().position());
    return true;
}

void Bot_move_order::OrdinaryOrders(float dt) {
    orderTimer += dt;
    if (orderTimer >= refreshRate) {
        orderTimer = 0.0f;
        MoveOrder();
        return;
    }
    const engine::SceneObject* player = Player();
    if (!imChild || !player) return;
    const glm::vec3 reference = movPos == glm::vec3(0.0f) ? Position() : movPos;
    if (glm::distance(reference, player->transform().position()) > childMaxRangeWalk) MoveOrder();
}

// ---- destinations ----

glm::vec3 Bot_move_order::orderPos() {
    const float angle = static_cast<float>(scene().random().Range(0, 360)) * kDegToRad;
    const float r = OrderDistance();
    return OrderCentre() + glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * r;
}

float Bot_move_order::OrderDistance() {
    engine::Random& random = scene().random();
    if (boss || imChild) {
        if (imChild) return random.Range(1.5f, childMaxRangeWalk);
        return static_cast<float>(random.Range(2, 5));
    }
    if (hater) return random.Range(1.5f, 3.0f);
    if (patrolMode) return random.Range(0.0f, patrolRaduis);
    float r = random.Range(0.0f, orderRadius);
    if (r < kInnerShare * orderRadius && random.Percent() < kHalveBelowPercent) r *= random.Range(0.45f, 0.55f);
    return std::min(r, orderRadius);
}

glm::vec3 Bot_move_order::OrderCentre() const {
    const engine::SceneObject* player = Player();
    if (boss && !imChild) return boss->transform().position();
    if ((boss || imChild || hater) && player) return player->transform().position();
    if (patrolMode && patrolPoint) return patrolPoint->position();
    return mapCenter;
}

// `point` pulled in, along the line from the floor's centre, to within the walkable radius.
glm::vec3 Bot_move_order::KeptInside(const glm::vec3& point) const {
    const Colliseum* arena = Colliseum::Instance();
    if (!arena) return point;
    const glm::vec3 centre = arena->GetMapCenter();
    const glm::vec3 offset = FlatFromCentre(centre, point);
    const float reach = std::max(arena->aiMoveRaduis - kInsideMargin, 0.0f);
    if (glm::length(offset) <= reach) return point;
    const glm::vec3 inside = centre + engine::SafeNormalize(offset) * reach;
    return {inside.x, point.y, inside.z};
}

bool Bot_move_order::FindHealthRune() {
    Refill<Rune_Health>(RuneManager::Instance(), healthRunes);
    return FindNearest(healthRunes, closetRune);
}

bool Bot_move_order::FindBombItem() {
    Refill<Bomb_item>(Bomb_item_spawner::Instance(), bombItems);
    return FindNearest(bombItems, closetBombItem);
}

bool Bot_move_order::FindNearest(const std::vector<engine::SceneObject*>& candidates,
                                 engine::SceneObject*& closest) const {
    bool found = false;
    float nearest = kSearchBound;
    for (engine::SceneObject* candidate : candidates) {
        if (!candidate || candidate->destroyed() || !candidate->activeInHierarchy()) continue;
        found = true;
        const float distance = glm::distance(candidate->transform().position(), Position());
        if (distance < nearest) {
            nearest = distance;
            closest = candidate;
        }
    }
    return found;
}

const engine::SceneObject* Bot_move_order::Player() const {
    const PlayerManager* players = PlayerManager::Instance();
    if (!players || !players->player || players->player->destroyed()) return nullptr;
    return players->player;
}

glm::vec3 Bot_move_order::Position() const {
    return main->transform().position();
}
