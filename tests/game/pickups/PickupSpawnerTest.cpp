/*
 * Checks how the two spawners fill their places, notice that a pickup was taken and refill the
 * place after a cooldown. The fixture sets up a rune manager and a bomb-charge spawner side by
 * side on one event bus, so each test also shows whether they leave each other's places alone.
 * Tests run one step to get the first pickups, take one through the bus as a real pickup would,
 * and count steps until the place is filled again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/pickups/BombSpawn.h"
#include "game/pickups/Bomb_item_spawner.h"
#include "game/pickups/RuneManager.h"
#include "tests/game/pickups/PickupFixture.h"

namespace {

// A rune manager and a bomb-charge spawner over two places each, with the shipped templates.
class PickupSpawnerTest : public test::PickupFixture {
  protected:
    void SetUp() override {
        runes = &Object("Runes", {0, 0, 0}).AddComponent<RuneManager>();
        runes->runePrefabs = {&Shipped("RuneSpeed"), &Shipped("RuneArcane")};
        for (float x : {-4.0f, 4.0f}) Object("Rune place", {x, 0, 0}).SetTag("RunePlace");
        charges = &Object("Bomb places", {0, 0, 0}).AddComponent<Bomb_item_spawner>();
        charges->runePrefabs = {&Shipped("BombPickup")};
        for (float z : {-4.0f, 4.0f}) {
            engine::SceneObject& place = Object("Bomb place", {0, 0, z});
            place.SetTag("BombSpawnerPlace");
            engine::SceneObject& fx = Object("FX", {0, 0, z}, &place);
            // The effect object is wired by hand, since the tests read fx to see whether a place
            // shows that it holds a pickup.
            place.AddComponent<BombSpawn>().fx = &fx;
        }
    }

    // The step count from now until place `index` of `spawner` holds a pickup again.
    static int StepsUntilRefilled(test::PickupFixture& f, const PickupSpawner& spawner, std::size_t index) {
        int steps = 0;
        // The cap of 1000 steps, 20 s at 0.02 s each, keeps a place that never refills from
        // hanging the test; the count returned then lies far outside the ranges the callers
        // accept.
        while (!spawner.spawned[index] && steps < 1000) {
            f.Steps(1);
            ++steps;
        }
        return steps;
    }
    // Takes the pickup lying on place `index` as a pickup does.
    void Take(PickupSpawner& spawner, std::size_t index) {
        for (const PlacedPickup& entry : spawner.runeInPlaces) {
            if (entry.place != spawner.places[index]) continue;
            entry.rune->SetActive(false);
            bus->RuneTakenBy(entry.rune, nullptr);
            // Leave right after the announcement: the spawner reacts inside that call and may
            // change runeInPlaces, which this loop is still walking.
            return;
        }
        // FAIL only returns from this helper, so the calling test carries on after recording the
        // failure.
        FAIL() << "nothing lies on place " << index;
    }

    RuneManager* runes = nullptr;
    Bomb_item_spawner* charges = nullptr;
};

TEST_F(PickupSpawnerTest, EveryPlaceGetsAPickupOnTheFirstStepWhereThePlaceIs) {
    Steps(1);
    ASSERT_EQ(runes->runeInPlaces.size(), 2u);
    ASSERT_EQ(charges->runeInPlaces.size(), 2u);
    for (const PickupSpawner* spawner : {static_cast<PickupSpawner*>(runes), static_cast<PickupSpawner*>(charges)})
        for (const PlacedPickup& entry : spawner->runeInPlaces)
            EXPECT_EQ(entry.rune->transform().position(), entry.place->transform().position());
    for (const BombSpawn* place : charges->scripts) EXPECT_TRUE(place->fx->activeSelf());
}

TEST_F(PickupSpawnerTest, ATakenPickupIsReplacedACooldownLaterAndThePlaceEffectIsOffMeanwhile) {
    Steps(1);
    Take(*charges, 0);
    EXPECT_FALSE(charges->scripts[0]->fx->activeSelf());
    EXPECT_TRUE(charges->scripts[1]->fx->activeSelf());
    const int steps = StepsUntilRefilled(*this, *charges, 0);
    // Accepts 98 to 102 steps, which is 1.96 to 2.04 s.
    EXPECT_NEAR(steps * 0.02, 2.0, 0.041);  // the default cooldown, to within a step or two
    EXPECT_TRUE(charges->scripts[0]->fx->activeSelf());
    EXPECT_EQ(charges->runeInPlaces.size(), 2u);
}

TEST_F(PickupSpawnerTest, ARandomCooldownLastsBetweenHalfTheCooldownAndAllOfIt) {
    runes->randomColdown = true;
    Steps(1);
    std::vector<int> waits;
    for (int i = 0; i < 12; ++i) {
        Take(*runes, 1);
        waits.push_back(StepsUntilRefilled(*this, *runes, 1));
    }
    for (int steps : waits) {
        // With a cooldown of 2 s the wait may be 50 to 102 steps. The check after the loop then
        // needs at least two different waits among the twelve, so a fixed cooldown inside the
        // range fails too.
        EXPECT_GE(steps * 0.02, 1.0 - 0.001);
        EXPECT_LE(steps * 0.02, 2.0 + 0.041);
    }
    EXPECT_NE(*std::min_element(waits.begin(), waits.end()), *std::max_element(waits.begin(), waits.end()));
}

TEST_F(PickupSpawnerTest, EachSpawnerFreesOnlyItsOwnPlacesWhenSomethingIsTaken) {
    Steps(1);
    Take(*charges, 1);
    EXPECT_EQ(runes->spawned, (std::vector<bool>{true, true}));
    EXPECT_EQ(charges->spawned, (std::vector<bool>{true, false}));
    // The floor was never placed by a spawner, so announcing it as taken must not release an
    // entry.
    bus->RuneTakenBy(&floor, nullptr);
    EXPECT_EQ(runes->runeInPlaces.size(), 2u);
}

TEST_F(PickupSpawnerTest, WithoutTemplatesPlacesStayMarkedAndNothingEverSpawns) {
    runes->runePrefabs.clear();
    Seconds(3);
    EXPECT_TRUE(runes->runeInPlaces.empty());
    // A true flag here does not mean that a pickup lies there: the places stay marked while
    // runeInPlaces is empty, so the flag alone can't be used to find a pickup.
    EXPECT_EQ(runes->spawned, (std::vector<bool>{true, true}));
}

}  // namespace
