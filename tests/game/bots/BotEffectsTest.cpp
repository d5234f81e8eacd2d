/*
 * Checks two components that answer messages on the bus: one repaints a bot's mesh briefly when it
 * is hit, the other releases a burst in the fighter's colours when it is killed outright. A test
 * fills in the component's fields, lets 0.3 s pass so that the materials are in place, and only
 * then sends the hit or the kill. Materials are compared by address, so each role has a Material
 * object of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/bots/Death_explode.h"
#include "game/bots/botMeshFlash.h"
#include "tests/game/bots/BotLooksFixture.h"

namespace {

// A bot registered with the fixture's colour scheme (damage material schemeDamagedMat), drawn in its own body
// material.
class BotLooksEffectsTest : public test::BotLooksFixture {
  public:
    BotLooksEffectsTest() {
        bot = &Object("Bot");
        bot->SetTag("Bot");
        registry->SETUP_GetBotColorData(bot, BotsTeam::Enemies);
        body = &bot->AddComponent<engine::MeshRenderer>();
        body->SetMaterial(&bodyMat);
        scores->AddGamer(bot, "Bot");
        scores->AddGamer(&player, "Player");
    }

    // Returned by reference so that a test can still change the fields before it steps time.
    botMeshFlash& Flash() {
        auto& flash = bot->AddComponent<botMeshFlash>();
        flash.main = bot;
        flash.mesh = body;
        return flash;
    }
    void Hit(engine::SceneObject* target) { bus->DamageTarget(target, 1, &player); }

    engine::Material bodyMat;
    engine::SceneObject* bot = nullptr;
    engine::MeshRenderer* body = nullptr;
};

TEST_F(BotLooksEffectsTest, TwoHitsWithinTheFlashGiveOneFlashFromTheFirstHit) {
    botMeshFlash& flash = Flash();
    Seconds(0.3);
    ASSERT_EQ(flash.flashMaterial, &schemeDamagedMat);
    Hit(bot);
    EXPECT_EQ(body->material(), &schemeDamagedMat);
    // A flash lasts 0.15 s from the hit that starts it, so it is still on at 0.133 s and over by
    // 0.2 s.
    Frames(6);  // 0.1 s
    Hit(bot);
    Frames(2);  // 0.133 s
    EXPECT_EQ(body->material(), &schemeDamagedMat);
    Frames(4);  // 0.2 s: a flash lengthened by the second hit would last until 0.25 s
    EXPECT_EQ(body->material(), &bodyMat);
    EXPECT_FALSE(flash.isFlashing());
    Hit(bot);
    EXPECT_EQ(body->material(), &schemeDamagedMat) << "a hit after the flash flashes again";
}

TEST_F(BotLooksEffectsTest, OnlyItsOwnBotsHitsFlashAndAHandSetMaterialStaysWithoutAutoFind) {
    engine::Material own;
    botMeshFlash& flash = Flash();
    // Must be cleared before time is stepped, or the lookup would put the scheme's damage material
    // in place of the one set by hand.
    flash.autoFindMaterial = false;
    flash.flashMaterial = &own;
    Seconds(0.3);
    EXPECT_EQ(flash.flashMaterial, &own);
    Hit(&player);
    EXPECT_EQ(body->material(), &bodyMat);
    Hit(bot);
    EXPECT_EQ(body->material(), &own);
}

struct BurstCase {
    std::string name;
    // Functions rather than pointers, because the table is built before any fixture exists; each
    // call picks its object out of the running test.
    std::function<engine::SceneObject&(BotLooksEffectsTest&)> fighter;
    std::function<engine::Material*(BotLooksEffectsTest&)> colour;
};
void PrintTo(const BurstCase& c, std::ostream* os) {
    *os << c.name;
}

class BotLooksBurstTest : public BotLooksEffectsTest, public ::testing::WithParamInterface<BurstCase> {
  public:
    // Two distinct objects, so a burst painted for the wrong kind of fighter fails the address
    // comparison.
    engine::Material bossMat;
    engine::Material playerMat;
};

const BurstCase kBurstCases[] = {
    {"Bot", [](BotLooksEffectsTest& t) -> engine::SceneObject& { return *t.bot; },
     [](BotLooksEffectsTest& t) { return &t.schemeMat; }},
    {"Player", [](BotLooksEffectsTest& t) -> engine::SceneObject& { return t.player; },
     [](BotLooksEffectsTest& t) { return t.players->playerMat; }},
    {"Boss",
     [](BotLooksEffectsTest& t) -> engine::SceneObject& {
         // Every call makes another boss, so the test calls fighter once and keeps the reference.
         engine::SceneObject& boss = t.Object("Boss");
         boss.SetTag("BOSS");
         return boss;
     },
     [](BotLooksEffectsTest& t) { return t.registry->bossMat; }},
};

TEST_P(BotLooksBurstTest, AnInstantDeathBurstsInTheFightersColours) {
    registry->bossMat = &bossMat;
    players->playerMat = &playerMat;
    engine::SceneObject& fighter = GetParam().fighter(*this);
    engine::SceneObject& burst = Object("Burst", {1.0f, 2.0f, 3.0f}, &fighter);
    burst.SetActive(false);
    auto& particles = burst.AddComponent<engine::ParticleSystem>();
    // The chunk hangs below the burst, so the colour has to reach child renderers as well as the
    // burst's own particles, and do so while the burst is still inactive.
    auto& chunk = Object("Chunk", {1.0f, 2.0f, 3.0f}, &burst).AddComponent<engine::MeshRenderer>();
    auto& explode = fighter.AddComponent<Death_explode>();
    explode.main = &fighter;
    explode.explodeFX = &burst;
    Seconds(0.3);
    engine::Material* colour = GetParam().colour(*this);
    // A null colour would let the two comparisons below pass on a burst that was never painted.
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(chunk.material(), colour);
    EXPECT_EQ(particles.material(), colour);

    bus->KiilTargetInstantly(&Object("Bystander"));
    EXPECT_TRUE(fighter.activeSelf()) << "another fighter's fall";
    bus->KiilTargetInstantly(&fighter);
    EXPECT_FALSE(fighter.activeSelf());
    // The fighter is inactive by now, so the burst can only be seen once it has left it. The z of
    // 3 shows that it stayed where it was placed.
    EXPECT_EQ(burst.parent(), nullptr);
    EXPECT_TRUE(burst.activeSelf());
    EXPECT_FLOAT_EQ(burst.transform().position().z, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Fighters, BotLooksBurstTest, ::testing::ValuesIn(kBurstCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
