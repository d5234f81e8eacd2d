#include "app/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/NavQuery.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/RigidBody.h"
#include "game/bots/Bot.h"
#include "game/bots/Bot_childMode.h"
#include "game/bots/Levels_boss.h"
#include "game/combat/Bomb.h"
#include "game/combat/Hitpoints.h"
#include "game/combat/Weapon_autoTarget.h"
#include "game/combat/weapon_bomb.h"
#include "game/core/Colliseum.h"
#include "game/core/Tags.h"
#include "game/pickups/Bomb_item_spawner.h"
#include "game/player/Man_move.h"

namespace app {
namespace {

// How far round a point the navigation mesh is searched for it, and how near a path corner counts as reached.
constexpr glm::vec3 kMeshReach{1.0f, 2.0f, 1.0f};
constexpr float kCornerReached = 0.3f;
// How far from the mesh a point may lie and still count as floor: the mesh keeps half a unit from the floor's
// edges, and a point half a unit over the edge two units ahead still leaves room to turn.
constexpr float kFloorReach = 1.0f;
// How far ahead a dodge or a lap is checked against the arena's edge.
constexpr float kLookAhead = 2.0f;
// The idle lap: its radius at most, and its turning speed in radians per second (slower than a run).
constexpr float kWanderRing = 6.0f;
constexpr float kWanderTurn = 0.4f;

glm::vec2 Flat(const engine::SceneObject& o) {
    const glm::vec3 p = o.transform().position();
    return {p.x, p.z};
}

glm::vec2 Unit(glm::vec2 v, glm::vec2 fallback) {
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : fallback;
}

// Toward `target` by way of `way` (the next corner of the walkable way to it, or the target itself), straight
// at the target when the corner is where the pilot stands.
glm::vec2 Along(glm::vec2 me, glm::vec2 target, glm::vec2 way) {
    return Unit(way - me, Unit(target - me, {0.0f, 1.0f}));
}

// A quarter turn to the left (counter-clockwise seen from above) and to the right.
glm::vec2 Left(glm::vec2 v) {
    return {-v.y, v.x};
}
glm::vec2 Right(glm::vec2 v) {
    return {v.y, -v.x};
}

bool IsFriend(const engine::SceneObject& o) {
    const Bot* bot = o.GetComponent<Bot>();
    return bot && bot->team == BotsTeam::PlayerTeam;
}

// A child still tied up whose rescue nobody has started: the player's touch frees it.
bool IsWaitingChild(const engine::SceneObject& o) {
    const Bot* bot = o.GetComponent<Bot>();
    if (!bot || !bot->childMode) return false;
    const Bot_childMode* rope = o.GetComponentInChildren<Bot_childMode>();
    return rope && !rope->rescueStarted();
}

void LookAtBall(const engine::SceneObject& o, Autopilot::Situation& s) {
    const engine::RigidBody* rb = o.GetComponent<engine::RigidBody>();
    const glm::vec3 v = rb ? rb->velocity() : glm::vec3(0.0f);
    s.balls.push_back({Flat(o), {v.x, v.z}});
}

bool IsAlive(const engine::SceneObject& o) {
    const Hitpoints* points = o.GetComponent<Hitpoints>();
    return !points || points->hp > 0;
}

// Objects the pilot looks at whole: their parts hold no other fighter, ball or bomb it looks for (a bomb in a hand,
// the player's or a bot's, is set going only when it is thrown or dropped).
constexpr std::array<std::string_view, 5> kWholeTags{Tags::BOSS, Tags::Bot, Tags::BowlBall, Tags::Bomb, Tags::Player};

bool InsideWhole(const engine::SceneObject& o) {
    for (const engine::SceneObject* up = o.parent(); up; up = up->parent())
        for (const std::string_view tag : kWholeTags)
            if (up->CompareTag(tag)) return true;
    return false;
}

// The active objects of a tag the pilot looks at, in hierarchy order (the scene keeps each tag's find).
std::vector<const engine::SceneObject*> Seen(const engine::Scene& scene, std::string_view tag) {
    std::vector<const engine::SceneObject*> seen;
    for (const engine::SceneObject* o : scene.FindAllWithTag(tag))
        if (!InsideWhole(*o)) seen.push_back(o);
    return seen;
}

// The object's place in the hierarchy: its index among the roots, then among each parent's children.
std::vector<std::size_t> Place(const engine::Scene& scene, const engine::SceneObject& o) {
    std::vector<std::size_t> place;
    const engine::SceneObject* at = &o;
    for (; at->parent(); at = at->parent()) {
        const auto& siblings = at->parent()->children();
        place.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), at) - siblings.begin()));
    }
    const auto& roots = scene.roots();
    place.push_back(static_cast<std::size_t>(std::find(roots.begin(), roots.end(), at) - roots.begin()));
    std::reverse(place.begin(), place.end());
    return place;
}

// Bosses and bots together, in hierarchy order.
std::vector<const engine::SceneObject*> Fighters(const engine::Scene& scene) {
    std::vector<const engine::SceneObject*> fighters = Seen(scene, Tags::BOSS);
    std::vector<const engine::SceneObject*> bots = Seen(scene, Tags::Bot);
    if (fighters.empty()) return bots;
    if (bots.empty()) return fighters;
    fighters.insert(fighters.end(), bots.begin(), bots.end());
    std::stable_sort(fighters.begin(), fighters.end(), [&](const engine::SceneObject* a, const engine::SceneObject* b) {
        return Place(scene, *a) < Place(scene, *b);
    });
    return fighters;
}

// What the pilot looks at: active, alive fighters not on the player's side (on a boss level only the boss), tied-up
// children, rolling balls and lit bombs, each in hierarchy order.
void ReadField(const engine::Scene& scene, Autopilot::Situation& s) {
    const bool bossLevel = Levels_boss::IsBossLevel();
    for (const engine::SceneObject* o : Fighters(scene)) {
        if ((o->CompareTag(Tags::BOSS) || !bossLevel) && IsAlive(*o) && !IsFriend(*o)) s.enemies.push_back(Flat(*o));
        if (IsWaitingChild(*o)) s.children.push_back(Flat(*o));
    }
    for (const engine::SceneObject* o : Seen(scene, Tags::BowlBall)) LookAtBall(*o, s);
    for (const engine::SceneObject* o : Seen(scene, Tags::Bomb)) {
        const Bomb* bomb = o->GetComponent<Bomb>();
        if (bomb && bomb->active() && !bomb->exploded()) s.litBombs.push_back(Flat(*o));
    }
}

// The scene's navigation mesh to ask about ways and floor; null on a scene without one.
const engine::NavQuery* MeshQuery(const engine::Scene& scene) {
    const engine::NavSystem* nav = scene.system<engine::NavSystem>();
    const engine::NavSurface* surface = nav ? nav->firstSurface() : nullptr;
    return surface ? nav->query(*surface) : nullptr;
}

// The first corner of the walkable way from the player to `goal` that is not already reached.
std::optional<glm::vec2> NextCorner(const engine::Scene& scene, const engine::SceneObject& player, glm::vec2 goal) {
    const engine::NavQuery* query = MeshQuery(scene);
    if (!query) return std::nullopt;
    const glm::vec3 from = player.transform().position();
    const auto path = query->FindPath(from, {goal.x, from.y, goal.y}, kMeshReach);
    if (!path) return std::nullopt;
    const glm::vec2 me = Flat(player);
    for (const glm::vec3& corner : path->corners)
        if (glm::distance(me, glm::vec2(corner.x, corner.z)) > kCornerReached) return glm::vec2(corner.x, corner.z);
    return std::nullopt;
}

Autopilot::Way WayTo(const engine::Scene& scene, const engine::SceneObject& player, glm::vec2 goal) {
    return Autopilot::Way([&scene, &player, goal] { return NextCorner(scene, player, goal); });
}

// Whether letting go of the stick now throws at an enemy close enough to be caught in the blast: the
// auto-aim's pick when the weapon throws at it, else the nearest enemy (the throw goes along the last push,
// toward it).
bool EnemyInReach(const weapon_bomb& weapon, const Autopilot::Situation& s) {
    if (weapon.autoThrow && weapon.autoTarget) {
        const engine::Transform* target = weapon.autoTarget->closestTarget;
        return target && glm::distance(s.me, Flat(target->object())) <= Autopilot::kThrowReach;
    }
    return Autopilot::Nearest(s.me, s.enemies, Autopilot::kThrowReach).has_value();
}

// Whether a point at the player's height has navigation mesh under it; empty on a scene without a mesh.
std::function<bool(glm::vec2)> Floor(const engine::Scene& scene, float height) {
    const engine::NavQuery* query = MeshQuery(scene);
    if (!query) return {};
    return [query, height](glm::vec2 p) { return query->IsOnMesh({p.x, height, p.y}, kFloorReach); };
}

void ReadWeapon(const weapon_bomb& weapon, Autopilot::Situation& s) {
    s.bombReady = weapon.isCharged() && weapon.heldBomb() != nullptr;
    s.moving = weapon.move && weapon.move->direction != glm::vec3(0.0f);
    if (s.bombReady) s.holdTimeLeft = weapon.holdTimeLeft();
    s.enemyInReach = EnemyInReach(weapon, s);
}

// An empty weapon on a level where bombs need charges looks for the nearest pickup lying in the arena.
void ReadPickup(const engine::Scene& scene, const engine::SceneObject& player, const weapon_bomb& weapon,
                Autopilot::Situation& s) {
    const Bomb_item_spawner* spawner = Bomb_item_spawner::Instance();
    if (!spawner || !weapon.chargesRequired() || weapon.bombCharges > 0 || s.bombReady) return;
    std::vector<glm::vec2> lying;
    for (const PlacedPickup& entry : spawner->runeInPlaces)
        if (entry.rune && entry.rune->activeInHierarchy()) lying.push_back(Flat(*entry.rune));
    s.pickup = Autopilot::Nearest(s.me, lying, std::numeric_limits<float>::infinity());
    if (s.pickup) s.wayToPickup = WayTo(scene, player, *s.pickup);
}

}  // namespace

glm::vec2 Autopilot::Steer(const engine::Scene& scene, double t) const {
    const std::optional<Situation> s = Read(scene, t);
    return s ? Decide(*s) : glm::vec2(0.0f);
}

std::optional<Autopilot::Situation> Autopilot::Read(const engine::Scene& scene, double t) {
    const engine::SceneObject* player = scene.FindWithTag(Tags::Player);
    if (!player) return std::nullopt;
    Situation s;
    s.t = t;
    s.me = Flat(*player);
    ReadField(scene, s);
    if (const auto enemy = Nearest(s.me, s.enemies, std::numeric_limits<float>::infinity()))
        s.wayToEnemy = WayTo(scene, *player, *enemy);
    if (const auto child = Nearest(s.me, s.children, std::numeric_limits<float>::infinity()))
        s.wayToChild = WayTo(scene, *player, *child);
    const weapon_bomb* weapon = player->GetComponent<weapon_bomb>();
    if (weapon) {
        ReadWeapon(*weapon, s);
        ReadPickup(scene, *player, *weapon, s);
    }
    if (const Colliseum* arena = Colliseum::Instance()) {
        const glm::vec3 c = arena->GetMapCenter();
        s.arena = {{c.x, c.z}, arena->aiMoveRaduis, Floor(scene, player->transform().position().y)};
    }
    return s;
}

glm::vec2 Autopilot::Decide(const Situation& s) {
    if (ShouldRelease(s)) return glm::vec2(0.0f);
    if (const auto bomb = Nearest(s.me, s.litBombs, kDodgeRadius)) return Dodge(s.me, *bomb, s.arena);
    if (const auto away = DodgeBalls(s.me, s.balls, s.arena)) return *away;
    if (s.pickup) return FetchCharges(s);
    if (const auto child = Nearest(s.me, s.children, std::numeric_limits<float>::infinity()))
        return FreeChild(s.me, *child, s.wayToChild.value_or(*child));
    if (const auto enemy = Nearest(s.me, s.enemies, std::numeric_limits<float>::infinity()))
        return Approach(s.me, *enemy, s.wayToEnemy.value_or(*enemy), s.arena);
    return Wander(s.me, s.arena, s.t);
}

std::optional<glm::vec2> Autopilot::Nearest(glm::vec2 me, const std::vector<glm::vec2>& points, float within) {
    std::optional<glm::vec2> best;
    float bestDistance = within;
    for (const glm::vec2& p : points) {
        const float d = glm::distance(me, p);
        if (d <= bestDistance && (!best || d < bestDistance)) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

// The weapon throws on a release only after it saw the stick pushed while the bomb was ready; letting go
// only after a frame of pushing keeps the pilot from standing still with a bomb that never leaves.
bool Autopilot::ShouldRelease(const Situation& s) {
    return s.bombReady && s.moving && (s.enemyInReach || s.holdTimeLeft <= kLastMoment);
}

glm::vec2 Autopilot::Dodge(glm::vec2 me, glm::vec2 bomb, const Arena& arena) {
    const glm::vec2 away = Unit(me - bomb, Unit(arena.centre - me, {0.0f, 1.0f}));
    return StayInside(me, {away, Left(away), Right(away)}, arena);
}

glm::vec2 Autopilot::Approach(glm::vec2 me, glm::vec2 enemy, glm::vec2 way, const Arena& arena) {
    if (glm::distance(me, enemy) > kCloseIn) return Along(me, enemy, way);
    const glm::vec2 toward = Unit(enemy - me, {0.0f, 1.0f});
    return StayInside(me, {Left(toward), Right(toward)}, arena);
}

glm::vec2 Autopilot::FetchCharges(const Situation& s) {
    return Along(s.me, *s.pickup, s.wayToPickup.value_or(*s.pickup));
}

std::optional<glm::vec2> Autopilot::DodgeBalls(glm::vec2 me, const std::vector<Ball>& balls, const Arena& arena) {
    for (const Ball& ball : balls) {
        const float speed = glm::length(ball.velocity);
        if (speed < 1e-3f) continue;
        const glm::vec2 heading = ball.velocity / speed;
        const glm::vec2 toMe = me - ball.at;
        const float ahead = glm::dot(toMe, heading);
        if (ahead <= 0.0f || ahead > speed * kBallLookOut) continue;
        const float side = heading.x * toMe.y - heading.y * toMe.x;
        if (std::abs(side) >= kBallClearance) continue;
        const glm::vec2 out = side >= 0.0f ? Left(heading) : Right(heading);
        return StayInside(me, {out, -out}, arena);
    }
    return std::nullopt;
}

glm::vec2 Autopilot::FreeChild(glm::vec2 me, glm::vec2 child, glm::vec2 way) {
    return Along(me, child, way);
}

glm::vec2 Autopilot::Wander(glm::vec2 me, const Arena& arena, double t) {
    const float ring = std::min(kWanderRing, 0.5f * arena.radius);
    const auto angle = static_cast<float>(t) * kWanderTurn;
    const glm::vec2 spoke(std::cos(angle), std::sin(angle));
    // Chase the point going round the ring; near it, the lap's own direction takes over.
    return Unit(arena.centre + ring * spoke - me + Left(spoke), Left(spoke));
}

glm::vec2 Autopilot::StayInside(glm::vec2 me, const std::vector<glm::vec2>& choices, const Arena& arena) {
    glm::vec2 best = choices.front();
    float bestFromCentre = std::numeric_limits<float>::infinity();
    std::optional<glm::vec2> onFloor;
    for (const glm::vec2& c : choices) {
        const glm::vec2 end = me + kLookAhead * c;
        const bool floor = !arena.walkable || arena.walkable(end);
        const float fromCentre = glm::distance(end, arena.centre);
        if (floor && fromCentre <= arena.radius) return c;
        if (floor && !onFloor) onFloor = c;
        if (fromCentre < bestFromCentre) {
            best = c;
            bestFromCentre = fromCentre;
        }
    }
    return onFloor.value_or(best);
}

}  // namespace app
