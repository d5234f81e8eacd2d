/*
 * Collects what a blast volume touches and turns the lists into hits. Trigger callbacks fill and
 * empty the lists while the volume is shown; the hit methods then read them and pass each object
 * to a manager or to the event bus. The game-over flag is set by a bus event and blocks the wall,
 * fighter and hat hits.
 */
#include "game/combat/BlastCollider.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/VectorMath.h"
#include "engine/physics/Collider.h"
#include "game/combat/Bomb.h"
#include "game/combat/DoorManager.h"
#include "game/combat/ExplosivesManager.h"
#include "game/combat/WallManager.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"

namespace {

const glm::vec3 kWorldDown{0.0f, -1.0f, 0.0f};
// Pushes start this far below the bomb, so fighters and hats near it are also thrown upwards.
constexpr float kFighterPushDepth = 5.0f;
constexpr float kHatPushDepth = 2.0f;

// The deeper the starting point, the steeper the push: a fighter 5 units to the side of the bomb
// at the same height is pushed up at 45 degrees, and a hat at 2 units likewise.
glm::vec3 PushDirection(const glm::vec3& origin, float depth, const engine::SceneObject& target) {
    const glm::vec3 from = origin + kWorldDown * depth;
    return engine::SafeNormalize(target.transform().position() - from);
}

}  // namespace

void BlastCollider::SubscribeGameOver() {
    if (EventManager* bus = EventManager::Instance()) bus->OnGameOver.Subscribe(this, &BlastCollider::GameOVerEvent);
}

void BlastCollider::GameOVerEvent() {
    gameOver = true;
}

void BlastCollider::ClearWallsAndHumans() {
    wallsTouched = {};
    humansTouched = {};
}

void BlastCollider::ListOnce(std::vector<engine::SceneObject*>& list, engine::SceneObject& obj) {
    // A body that stays in the volume is gathered again by the stay callback, so without this
    // search it would be listed, and hit, many times.
    if (std::find(list.begin(), list.end(), &obj) == list.end()) list.push_back(&obj);
}

void BlastCollider::Unlist(std::vector<engine::SceneObject*>& list, const engine::SceneObject& obj) {
    list.erase(std::remove(list.begin(), list.end(), &obj), list.end());
}

void BlastCollider::Release(const engine::Collider& other) {
    const engine::SceneObject& obj = other.object();
    if (obj.CompareTag(Tags::Player) || obj.CompareTag(Tags::Bot) || obj.CompareTag(Tags::BOSS))
        Unlist(humansTouched, obj);
    if (obj.CompareTag(Tags::Wall)) Unlist(wallsTouched, obj);
    if (obj.CompareTag(Tags::Hats)) Unlist(hatsTouched, obj);
}

// A blast first shown after game over did not hear it itself; its bomb did.
bool BlastCollider::Silenced(const Bomb& bomb) const {
    return gameOver || bomb.gameOverHeard();
}

// Pushes start from the bomb's own object, not from the blast volume.
BlastCollider::Source BlastCollider::SourceOf(const Bomb& bomb) {
    return {bomb.transform().position(), bomb.bombOwner, bomb.pushTarget, bomb.pushPower};
}

void BlastCollider::HitWallsFightersAndHats(const Bomb& bomb) const {
    if (Silenced(bomb)) return;
    HitWallsFightersAndHats(SourceOf(bomb));
}

void BlastCollider::HitWallsFightersAndHats(const Source& source) const {
    // This overload sees only the volume's own flag. The one taking a bomb also asks the bomb, so
    // a caller that builds its own source has to make that check itself.
    if (gameOver) return;
    HitWalls();
    HitFighters(source);
    PushHats(source);
}

void BlastCollider::HitWalls() const {
    WallManager* manager = WallManager::Instance();
    if (!manager) return;
    const std::vector<engine::SceneObject*> walls = wallsTouched;  // a falling wall leaves the volume
    for (engine::SceneObject* wall : walls) manager->DamageWall(wall);
}

void BlastCollider::HitFighters(const Source& source) const {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    const std::vector<engine::SceneObject*> targets = humansTouched;  // handlers may change the lists
    for (engine::SceneObject* target : targets) {
        // Damage goes out before the push, and the target's position is read only after the damage
        // event.
        bus->DamageTarget(target, damage, source.owner);
        if (source.pushTarget && !target->CompareTag(Tags::BOSS))
            bus->PushTarget(target, PushDirection(source.position, kFighterPushDepth, *target), source.pushPower);
    }
}

void BlastCollider::PushHats(const Source& source) const {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    const std::vector<engine::SceneObject*> hats = hatsTouched;
    // `source.pushTarget` is not consulted here: it holds back the push on fighters, while hats
    // are pushed either way.
    for (engine::SceneObject* hat : hats)
        bus->PushTarget(hat, PushDirection(source.position, kHatPushDepth, *hat), 2.0f * source.pushPower);
}

// Static, so it cannot see the game-over flag; the caller has to test `Silenced` first.
void BlastCollider::HitDoors(const std::vector<engine::SceneObject*>& doors, const glm::vec3& from) {
    DoorManager* manager = DoorManager::Instance();
    if (!manager) return;
    // `doors` refers to the caller's own list, so the loop runs over a copy in case a hit changes
    // that list.
    const std::vector<engine::SceneObject*> hit = doors;
    for (engine::SceneObject* door : hit) manager->DamageDoor(door, from);
}

// A barrel set off here shows its own blast, which lands a check time later.
void BlastCollider::HitBarrels(const std::vector<engine::SceneObject*>& barrels) {
    ExplosivesManager* manager = ExplosivesManager::Instance();
    if (!manager) return;
    const std::vector<engine::SceneObject*> hit = barrels;
    for (engine::SceneObject* barrel : hit) manager->DamageExplosive(barrel);
}
