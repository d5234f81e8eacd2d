/*
 * Scenery is put together from JSON snippets in a SceneryArena and damaged through the singleton
 * managers, and the object state, body motion and recorded bus events are then checked. A first
 * short step lets the components start before anything is hit. Bricks and doors share one pattern:
 * hits are counted, the last one swaps the intact model for loose rigid bodies, and later steps
 * let those fly and land. The final test goes through a real bomb, so the blast has to find its
 * targets itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/combat/Bomb.h"
#include "game/combat/BrickManager.h"
#include "game/combat/Brick_8.h"
#include "game/combat/Door.h"
#include "game/combat/DoorManager.h"
#include "game/combat/Wall.h"
#include "tests/support/SceneryArena.h"

namespace {

// Height is left out, so a piece that merely drops straight down does not count as thrown away
// from the blast.
float Distance2D(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(BrickTest, ABlockBurstsAtItsThirdHitIntoPiecesThatSpreadSettleAndSink) {
    test::SceneryArena arena(R"({"template": "BrickBlock", "name": "Bricks", "position": [1, 0, 0]})");
    arena.Step(0.05);
    engine::SceneObject& block = arena.Find("Bricks");
    Brick_8& brick = *block.GetComponent<Brick_8>();
    const glm::vec3 blast{0.0f, 0.3f, 0.0f};
    // Two of the three hits are used up here. The block must still be whole after them, which pins
    // the change to exactly the third hit.
    BrickManager::Instance()->Damage_Brick_8(&block, blast);
    BrickManager::Instance()->Damage_Brick_8(&block, blast);
    EXPECT_TRUE(brick.bigCube->activeSelf());
    EXPECT_FALSE(brick.smallBrickPack->activeSelf());
    BrickManager::Instance()->Damage_Brick_8(&block, blast);
    EXPECT_FALSE(brick.bigCube->activeSelf());
    EXPECT_TRUE(brick.smallBrickPack->activeSelf());
    ASSERT_EQ(brick.rigidBodies.size(), 8u);

    arena.Step(2.5);  // flown, landed and come to rest, not yet sinking
    int onTheFloor = 0;
    for (const engine::RigidBody* piece : brick.rigidBodies) {
        const glm::vec3 at = piece->transform().position();
        EXPECT_GT(Distance2D(at, blast), 1.0f) << piece->object().name() << " was thrown away from the blast";
        EXPECT_LT(at.y, 0.8f) << piece->object().name() << " lies on the floor or on another piece";
        EXPECT_LT(glm::length(piece->velocity()), 0.3f) << piece->object().name() << " is at rest";
        // The accepted heights run from 0.14 to 0.34. Pieces may come to rest on one another, so
        // five of the eight on the floor are enough.
        if (std::abs(at.y - 0.24f) < 0.1f) ++onTheFloor;
    }
    EXPECT_GE(onTheFloor, 5);
    EXPECT_EQ(arena.Count("OnRebakeNavMesh"), 1) << "the way through the block is opened";

    BrickManager::Instance()->Damage_Brick_8(&block, blast);  // a later hit does nothing visible
    // This brings the time since the burst to 4.5 seconds, by which the pieces must be hidden.
    arena.Step(2.0);
    for (const engine::RigidBody* piece : brick.rigidBodies)
        EXPECT_FALSE(piece->object().activeSelf()) << piece->object().name() << " sank away";
}

TEST(BrickTest, TheBurstForceStaysWithinTheSpread) {
    test::SceneryArena arena;
    arena.Step(0.05);
    BrickManager& manager = *BrickManager::Instance();
    // The range is a fraction of the force: 500 x (1 - 0.3) = 350 and 500 x (1 + 0.3) = 650 are
    // the limits checked below.
    manager.forceRange = 0.3f;
    manager.explosionForce = 500.0f;
    float least = 1e9f, most = 0.0f;
    for (int i = 0; i < 500; ++i) {
        const float force = manager.GetRandomizedForce();
        least = std::min(least, force);
        most = std::max(most, force);
    }
    EXPECT_GE(least, 350.0f);
    EXPECT_LE(most, 650.0f);
    // The bounds alone would also pass for a constant 500. Over 500 draws, at least one must fall
    // in the lowest 30 and one in the highest 30 of the range.
    EXPECT_LT(least, 380.0f) << "the draw covers its range";
    EXPECT_GT(most, 620.0f);
}

TEST(DoorTest, ADoorFallsApartAtTheDoorManagersCountItsPartsThrownAwayFromTheBlast) {
    test::SceneryArena arena(R"({"template": "Door", "name": "Door", "position": [0, 0, 2]})");
    // The count is changed before the first step, so it is in place before the door starts.
    arena.Get<DoorManager>("Scenery").doorHP = 2;
    arena.Step(0.05);
    engine::SceneObject& doorObject = arena.Find("Door");
    Door& door = *doorObject.GetComponent<Door>();
    ASSERT_EQ(door.rigidBodies.size(), 4u);
    // While the door is intact its parts must neither collide nor move by themselves.
    for (const engine::MeshCollider* collider : door.meshColiders) EXPECT_FALSE(collider->enabled());
    for (const engine::RigidBody* body : door.rigidBodies) EXPECT_TRUE(body->isKinematic());

    const glm::vec3 from{0.0f, 0.3f, 0.0f};
    DoorManager::Instance()->DamageDoor(&doorObject, from);
    EXPECT_TRUE(doorObject.activeSelf());
    DoorManager::Instance()->DamageDoor(&doorObject, from);
    EXPECT_FALSE(doorObject.activeSelf());
    EXPECT_FALSE(door.intactDoor->activeInHierarchy());
    // The door object is inactive by now and would hide its children too, so the parts can be seen
    // only if they have been detached from it.
    for (const engine::Transform* part : door.doorParts) {
        EXPECT_TRUE(part->object().activeInHierarchy()) << "loose at the top of the scene";
        EXPECT_EQ(part->object().parent(), nullptr);
    }
    arena.Step(0.1);
    for (const engine::RigidBody* body : door.rigidBodies) {
        const glm::vec3 away = body->transform().position() - from;
        // A positive dot product means that the velocity has a component pointing away from the
        // blast. Height is left out because gravity changes the vertical speed.
        EXPECT_GT(glm::dot(glm::vec2(body->velocity().x, body->velocity().z), glm::vec2(away.x, away.z)), 0.0f)
            << body->object().name() << " flies away from the blast";
    }
    EXPECT_EQ(arena.Count("OnRebakeNavMesh"), 1) << "the doorway is opened";
    arena.Step(2.0);
    for (const engine::RigidBody* body : door.rigidBodies)
        EXPECT_NEAR(body->transform().position().y, 0.13f, 0.25f) << body->object().name() << " lies on the floor";
}

TEST(DoorTest, ABombBlastHitsDoorsBricksAndWallsOnceEachThroughTheirManagers) {
    test::SceneryArena arena(R"({"template": "Door", "name": "Door", "position": [0, 0, 1.2]},
      {"template": "BrickBlock", "name": "Bricks", "position": [1.3, 0, 0]},
      {"template": "BreakableWall", "name": "Wall", "position": [-1.3, 0.5, 0]},
      {"template": "Bomb", "name": "Bomb", "position": [0, 0.3, 0]})");
    // One hit takes the door from 3 to 2. A blast that counted the door twice would leave 1, and
    // one that missed it would leave 3.
    arena.Get<DoorManager>("Scenery").doorHP = 3;
    arena.Step(0.05);
    arena.Get<Bomb>("Bomb").Detonate();
    arena.Step(0.5);
    EXPECT_EQ(arena.Get<Door>("Door").hp(), 2);
    EXPECT_EQ(arena.Get<Brick_8>("Bricks").hp(), 2);
    EXPECT_EQ(arena.Get<Wall>("Wall").hp(), 2);
}

}  // namespace
