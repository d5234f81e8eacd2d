/*
 * Trigger callbacks keep a list of enemy objects, and each physics step turns that list into one
 * nearest target and the marker to show. TakeIn runs on both enter and stay, so an enemy first
 * refused, for example behind a wall, is tried again while it stays in the volume. The list can
 * fill before the game starts, but targets are picked only after GameStart has set `started`.
 * closestTarget is refreshed in the step, not in the callbacks, so it can lag behind the list.
 */
#include "game/combat/Weapon_autoTarget.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/bots/Bot_manager.h"
#include "game/bots/Levels_boss.h"
#include "game/combat/WallCheck.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"
#include "game/util/ColliderBody.h"

namespace {

constexpr float kFarthest = 999.0f;
// How far beyond the volume's radius a listed target may stray before it is dropped.
constexpr float kStrayMargin = 2.0f;

void Show(engine::Transform* marker, bool shown) {
    if (marker) marker->object().SetActive(shown);
}

}  // namespace

void Weapon_autoTarget::Fields(engine::FieldVisitor& v) {
    v.Field("useAim", useAim);
    v.Field("autoThrowBlockedByWalls", autoThrowBlockedByWalls);
    v.Field("closestTarget", closestTarget);
    v.Field("targetsInRange", targetsInRange);
    v.Field("aim", aim);
    v.Field("aimManual", aimManual);
    v.Field("main", main, engine::field::Required());
    v.Field("col", col);
    v.Field("aimYoffset", aimYoffset, engine::field::Units("world units"));
}

void Weapon_autoTarget::OnFirstFrame() {
    Show(aim, false);
    if (EventManager* bus = EventManager::Instance()) bus->OnGameStarted.Subscribe(this, &Weapon_autoTarget::GameStart);
}

void Weapon_autoTarget::GameStart() {
    started = true;
}

bool Weapon_autoTarget::Listed(const engine::SceneObject& obj) const {
    return std::find(targetsInRange.begin(), targetsInRange.end(), &obj) != targetsInRange.end();
}

// A boss counts on any level, while ordinary bots stop counting on a boss level. Without a
// Bot_manager no team can be looked up, and on other levels every object tagged Bot is then a
// target.
bool Weapon_autoTarget::IsTarget(const engine::SceneObject& obj) const {
    if (obj.CompareTag(Tags::BOSS)) return true;
    if (!obj.CompareTag(Tags::Bot) || Levels_boss::IsBossLevel()) return false;
    const Bot_manager* bots = Bot_manager::Instance();
    return !bots || bots->GetBotTeam(&obj) != BotsTeam::PlayerTeam;
}

void Weapon_autoTarget::TakeIn(const engine::Collider& other) {
    engine::SceneObject& obj = ColliderBody::ObjectOf(other);
    if (!main || Listed(obj) || !IsTarget(obj)) return;
    // Walls are checked only on the way in: a target already listed stays listed when a wall comes
    // between.
    if (autoThrowBlockedByWalls && IsWallAtMyWay(obj.transform().position())) return;
    targetsInRange.push_back(&obj);
}

void Weapon_autoTarget::OnTriggerLeave(const engine::Collider& other) {
    const engine::SceneObject& obj = ColliderBody::ObjectOf(other);
    if (!obj.CompareTag(Tags::Bot) && !obj.CompareTag(Tags::BOSS)) return;
    targetsInRange.erase(std::remove(targetsInRange.begin(), targetsInRange.end(), &obj), targetsInRange.end());
}

bool Weapon_autoTarget::IsWallAtMyWay(const glm::vec3& to) const {
    return main && WallCheck::IsWallBetween(scene(), main->transform().position(), to);
}

void Weapon_autoTarget::OnPhysicsStep() {
    if (!started || !main) return;
    if (targetsInRange.empty()) {
        closestTarget = nullptr;
        ShowMarkers(false);
        return;
    }
    ShowMarkers(true);
    PickNearest();
    if (aim && closestTarget) {
        const glm::vec3 target = closestTarget->position();
        aim->SetPosition({target.x, aimYoffset, target.z});
    }
    DropOneStraggler();
}

// The two conditions are exact opposites, so one marker is hidden whenever the other is shown.
void Weapon_autoTarget::ShowMarkers(bool targetFound) {
    Show(aim, targetFound && useAim);
    Show(aimManual, !targetFound || !useAim);
}

// Measures in three dimensions; on a tie the earlier entry wins because the comparison is strict.
void Weapon_autoTarget::PickNearest() {
    const glm::vec3 me = main->transform().position();
    float best = kFarthest;
    for (engine::SceneObject* target : targetsInRange) {
        const float distance = glm::distance(me, target->transform().position());
        if (distance < best) {
            best = distance;
            closestTarget = &target->transform();
        }
    }
}

// Catches targets still listed though far away, measuring on the floor plane so that height does
// not count. With a radius of 6 the reach is 8. The erase invalidates the iterator, so the loop
// ends after one removal and further strays wait for later steps.
void Weapon_autoTarget::DropOneStraggler() {
    const glm::vec3 me = main->transform().position();
    const float reach = (col ? col->radius() : 0.0f) + kStrayMargin;
    for (auto it = targetsInRange.begin(); it != targetsInRange.end(); ++it) {
        const glm::vec3 there = (*it)->transform().position();
        if (glm::distance(glm::vec2(me.x, me.z), glm::vec2(there.x, there.z)) > reach) {
            targetsInRange.erase(it);
            return;
        }
    }
}
