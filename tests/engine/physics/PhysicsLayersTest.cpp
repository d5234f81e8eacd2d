/*
 * Layer names, layer masks and the table of which layers collide are checked directly, without a
 * scene or any stepping. The first test maps names to numbers and back and tries values outside
 * the valid range. The other two read a freshly built matrix and then one that has been edited,
 * looking pairs up in both orders because the relation has to be symmetric.
 */
#include <gtest/gtest.h>

#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/PhysicsLayers.h"

namespace {

using engine::CollisionMatrix;
using engine::PhysicsLayers;

TEST(PhysicsLayersTest, NamesAndLayersMapBothWays) {
    const std::vector<std::pair<int, std::string_view>> named = {
        {PhysicsLayers::Default, "Default"}, {PhysicsLayers::Floor, "Floor"},  {PhysicsLayers::Wall, "Wall"},
        {PhysicsLayers::Fighter, "Fighter"}, {PhysicsLayers::Bomb, "Bomb"},    {PhysicsLayers::HeldBomb, "HeldBomb"},
        {PhysicsLayers::Trigger, "Trigger"}, {PhysicsLayers::Debris, "Debris"}};
    for (const auto& [layer, name] : named) {
        EXPECT_EQ(PhysicsLayers::Name(layer), name);
        EXPECT_EQ(PhysicsLayers::FromName(name), layer);
    }
    EXPECT_EQ(PhysicsLayers::Name(20), "");
    EXPECT_EQ(PhysicsLayers::FromName("Water"), -1);
    // A mask has one bit for each layer 0 to 31, so a layer outside that range gives an empty
    // mask, which matches nothing.
    EXPECT_EQ(PhysicsLayers::Mask(32), 0u);
    EXPECT_EQ(PhysicsLayers::Mask(-1), 0u);
}

TEST(CollisionMatrixTest, DefaultPlanKeepsHeldBombsOffFightersAndTriggerLayerOnFighters) {
    const CollisionMatrix m;
    struct Case {
        int a, b;
        bool collide;
    };
    // The last rows probe the edges: 12 has no entry in the name list above yet still misses the
    // trigger layer, 31 is the highest valid layer, and 32 is out of range and so collides with
    // nothing, not even Default.
    const Case cases[] = {{PhysicsLayers::HeldBomb, PhysicsLayers::Fighter, false},
                          {PhysicsLayers::HeldBomb, PhysicsLayers::Bomb, false},
                          {PhysicsLayers::HeldBomb, PhysicsLayers::HeldBomb, false},
                          {PhysicsLayers::HeldBomb, PhysicsLayers::Debris, false},
                          {PhysicsLayers::HeldBomb, PhysicsLayers::Floor, true},
                          {PhysicsLayers::HeldBomb, PhysicsLayers::Wall, true},
                          {PhysicsLayers::Trigger, PhysicsLayers::Trigger, false},
                          {PhysicsLayers::Trigger, PhysicsLayers::Fighter, true},
                          {PhysicsLayers::Trigger, PhysicsLayers::Floor, false},
                          {PhysicsLayers::Trigger, 12, false},
                          {PhysicsLayers::Bomb, PhysicsLayers::Fighter, true},
                          {PhysicsLayers::Default, 31, true},
                          {PhysicsLayers::Default, 32, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(m.Collides(c.a, c.b), c.collide) << c.a << " " << c.b;
        EXPECT_EQ(m.Collides(c.b, c.a), c.collide) << c.b << " " << c.a;
    }
}

TEST(CollisionMatrixTest, SetIsSymmetricAndIgnoresBadLayers) {
    CollisionMatrix m;
    m.Set(9, 3, false);
    // The pair was cleared as (9, 3) and is read as (3, 9); its neighbour (3, 8) must stay
    // untouched.
    EXPECT_FALSE(m.Collides(3, 9));
    EXPECT_TRUE(m.Collides(3, 8));
    m.Set(3, 9, true);
    EXPECT_TRUE(m.Collides(9, 3));
    // Layer 40 does not exist, so the call must leave the row of layer 3 as it was.
    m.Set(40, 3, false);
    EXPECT_TRUE(m.Collides(3, 3));
}

}  // namespace
