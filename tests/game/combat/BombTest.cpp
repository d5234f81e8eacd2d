/*
 * Checks a bomb's life before and around its blast: which contacts set it off, how a throw moves
 * it, when its timer ends, how it flashes, and that it explodes only once. Contacts count only
 * after activation, which a throw does by itself. The contact tests hand the bomb made-up
 * contacts, so its rules are tried without relying on physics, while the throw tests step the real
 * simulation. The last part takes the shipped bombs and lets them fall or fly into real colliders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Contact.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

class BombTest : public test::CombatFixture {
  protected:
    void SetUp() override {
        recorder->Listen(bus->OnDamageTarget);
        recorder->Listen(bus->OnCameraShake);
        player = &Fighter("Player", "Player", {0, 0.5f, 0});
        mate = &Fighter("Mate", "Bot", {5, 0.5f, 0});
        enemy = &Fighter("Enemy", "Bot", {-5, 0.5f, 0});
        boss = &Fighter("Boss", "BOSS", {0, 0.5f, 8});
        wall = &Object("Wall", {0, 1, -8});
        wall->SetTag("Wall");
        // Only the bots have an entry here. The bomb starts on the player's side, which makes one
        // bot a team-mate and the other an enemy.
        bots->botTeamsDict = {{mate, BotsTeam::PlayerTeam}, {enemy, BotsTeam::Enemies}};
        bomb = &MakeBomb({0, 3, 0});
        bomb->bombOwner = player;
        bomb->team = BotsTeam::PlayerTeam;
        Frames(1);
    }
    engine::SceneObject& blast() const { return bomb->exlpodeColider->object(); }
    // Fills in nothing but the other object, which is all that the detonation rules tested here
    // need.
    void Touch(engine::SceneObject& other) {
        engine::Contact c;
        c.other = &other;
        bomb->OnContact(c);
    }

    engine::SceneObject* player = nullptr;
    engine::SceneObject* mate = nullptr;
    engine::SceneObject* enemy = nullptr;
    engine::SceneObject* boss = nullptr;
    engine::SceneObject* wall = nullptr;
    Bomb* bomb = nullptr;
};

// --- Contact rules

TEST_F(BombTest, AContactBeforeActivationDoesNothingEvenWithTheFloor) {
    // The floor sets off any activated bomb in its default settings, so the missing activation is
    // the only thing that can hold it back.
    Touch(floor);
    EXPECT_FALSE(blast().activeSelf());
}

TEST_F(BombTest, ContactsDetonateByTagOwnerTeamAndFriendlyFire) {
    struct Case {
        const char* what;
        std::string other;  // object name
        bool friendlyFire;
        BotsTeam bombTeam;
        bool ownerIsBoss;
        bool detonates;
    };
    // Each refusal isolates one rule. In the maker's case friendly fire is on and the bomb belongs
    // to the enemies, so only ownership can stop it. In both player cases the boss is the owner,
    // which leaves the team to decide.
    const std::vector<Case> cases = {
        {"floor", "Floor", false, BotsTeam::PlayerTeam, false, true},
        {"wall", "Wall", false, BotsTeam::PlayerTeam, false, true},
        {"own maker", "Player", true, BotsTeam::Enemies, false, false},
        {"enemy bot", "Enemy", false, BotsTeam::PlayerTeam, false, true},
        {"team-mate bot", "Mate", false, BotsTeam::PlayerTeam, false, false},
        {"team-mate bot, friendly fire", "Mate", true, BotsTeam::PlayerTeam, false, true},
        {"player, enemy bomb", "Player", false, BotsTeam::Enemies, true, true},
        {"player, team bomb", "Player", false, BotsTeam::PlayerTeam, true, false},
        {"boss", "Boss", false, BotsTeam::PlayerTeam, false, true},
        {"boss, its own bomb", "Boss", false, BotsTeam::Enemies, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new bomb for each case, since one that has detonated would still show its blast in the
        // next.
        Bomb& b = MakeBomb({0, 3, 0});
        b.bombOwner = c.ownerIsBoss ? boss : player;
        b.team = c.bombTeam;
        settings->friendlyFire = c.friendlyFire;
        Frames(1);
        b.Activate();
        engine::Contact contact;
        contact.other = scene->FindByName(c.other);
        b.OnContact(contact);
        EXPECT_EQ(b.exlpodeColider->object().activeSelf(), c.detonates);
    }
}

TEST_F(BombTest, SwitchedOffFloorAndWallRulesKeepTheBombFlying) {
    bomb->detonateAtFloor = false;
    bomb->explodeWallContacts = false;
    // Walls have two switches, and both are turned off here before the wall contact is tried.
    bomb->detonateAtWall = false;
    bomb->Activate();
    Touch(floor);
    Touch(*wall);
    EXPECT_FALSE(blast().activeSelf());
}

// --- Throw

TEST_F(BombTest, TheThrowAddsItsDirectionTimesPowerAsAnAcceleration) {
    struct Case {
        const char* what;
        bool isPlayer;
        bool automatic;
        glm::vec3 added;  // per second
    };
    // The height in the given direction (1, 5, 0) is replaced: a player's throw uses 0.4 and is
    // then brought to length 1, which gives about (9.3, 3.7, 0) at power 10. A bot's uses -1 and
    // isn't normalized, which gives (10, -10, 0).
    const glm::vec3 player = glm::normalize(glm::vec3(1, 0.4f, 0)) * 10.0f;
    const glm::vec3 autoAimed{10, 0, 0};  // level: a downward slant would cap the reach
    const std::vector<Case> cases = {
        {"bot", false, false, {10, -10, 0}},
        {"player", true, false, player},
        {"auto-aimed", true, true, autoAimed},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bombs are 5 units apart and 10 up, so that neither another bomb nor the floor
        // disturbs the measured step.
        Bomb& b = MakeBomb({x += 5, 10, 0});
        Frames(1);
        if (c.automatic)
            b.ThrowMe({1, 5, 0}, 10, c.isPlayer, 0.65f);
        else
            b.ThrowMe({1, 5, 0}, 10, c.isPlayer);
        EXPECT_TRUE(b.active());
        EXPECT_TRUE(b.rb->useGravity());
        Steps(1);
        // One step of 0.02 s turns the acceleration into speed: 10 * 0.02 = 0.2 along x for a bot.
        // A throw applied as a direct change of speed would give 10.
        const glm::vec3 expected = (c.added + glm::vec3(0, -engine::PhysicsSystem::kGravity, 0)) * 0.02f;
        EXPECT_NEAR(b.rb->velocity().x, expected.x, 0.02f);
        EXPECT_NEAR(b.rb->velocity().y, expected.y, 0.02f);
        EXPECT_EQ(b.thrownByPlayer(), c.isPlayer);
        EXPECT_EQ(b.object().layer(), engine::PhysicsLayers::Bomb);
    }
}

TEST_F(BombTest, ATimedDetonationComesDetonateDelayAfterTheThrowSoonerWhenAutoAimed) {
    struct Case {
        bool automatic;
        double seconds;
    };
    float x = 0;
    // The last argument of an auto-aimed throw scales the delay: 2.0 * 0.65 = 1.3 s.
    for (const Case& c : std::vector<Case>{{false, 2.0}, {true, 1.3}}) {
        SCOPED_TRACE(c.seconds);
        // Thrown with no power from a height of 30, the bomb is still falling when the timer ends,
        // so the floor can't set it off first.
        Bomb& b = MakeBomb({x += 5, 30, 0});
        b.detonateDelay = 2.0f;
        Frames(1);
        c.automatic ? b.ThrowMe({1, 0, 0}, 0, true, 0.65f) : b.ThrowMe({1, 0, 0}, 0, true);
        Seconds(c.seconds - 0.05);
        EXPECT_FALSE(b.exlpodeColider->object().activeSelf());
        Seconds(0.1);
        // The blast may be running or already over at this moment; either shows that the timer has
        // fired.
        EXPECT_TRUE(b.exlpodeColider->object().activeSelf() || b.exploded());
    }
}

// --- Flash and explosion

TEST_F(BombTest, TheFirstFlashSwitchPutsOnNormThenTheFlashMaterial) {
    engine::Material norm, ready;
    auto& mesh = bomb->object().AddComponent<engine::MeshRenderer>();
    bomb->modelMesh = &mesh;
    bomb->norm = &norm;
    bomb->explodeReady = &ready;
    bomb->flashTime = 0.1f;
    bomb->StartFlashingBomb();
    Seconds(0.1);
    // The mesh was given no material before, so finding this one shows that the first switch has
    // happened. After that the two materials alternate every 0.1 s.
    EXPECT_EQ(mesh.material(), &norm);
    Seconds(0.1);
    EXPECT_EQ(mesh.material(), &ready);
    Seconds(0.1);
    EXPECT_EQ(mesh.material(), &norm);
}

TEST_F(BombTest, TheExplosionHappensOnceHowOftenDetonateRuns) {
    bomb->camShakeExplosion = true;
    bomb->Detonate();
    // The second call comes while the blast is running, the third after the explosion. Neither may
    // lead to another shake request.
    bomb->Detonate();
    Seconds(0.3);
    bomb->Detonate();
    Seconds(0.3);
    EXPECT_TRUE(bomb->exploded());
    EXPECT_EQ(CountPrefix("OnCameraShake("), 1);
    EXPECT_FALSE(bomb->object().activeSelf());
}

TEST_F(BombTest, APlayersBombWithBothShakeFlagsShakesTwiceAndExplodeDisableKeepsItShown) {
    bomb->camShakeExplosion = true;
    bomb->explodeDisable = true;
    // Thrown as a player's bomb, it asks for a second shake; the bomb in the test above was never
    // thrown and asks once.
    bomb->ThrowMe({1, 0, 0}, 0, true);
    bomb->Detonate();
    Seconds(0.3);
    EXPECT_EQ(CountPrefix("OnCameraShake("), 2);
    // In the test above the exploded bomb is switched off; here the flag keeps its object active.
    EXPECT_TRUE(bomb->object().activeSelf());
}

}  // namespace

namespace {

using ShippedBombTest = test::CombatFixture;

TEST_F(ShippedBombTest, EveryShippedBombFallsOntoTheFloorGoesOffAndHitsAFighterBesideIt) {
    recorder->Listen(bus->OnDamageTarget);
    struct Case {
        const char* name;
        int damage;
    };
    int n = 0;
    // The bombs come from the shipped prefabs with their own settings, so the damage listed here
    // must match what those hold.
    for (const Case& c : {Case{"Bomb", 1}, Case{"BombRed", 2}, Case{"BombBoss", 1}, Case{"Bomb4ways", 1}}) {
        SCOPED_TRACE(c.name);
        const float x = 10.0f * static_cast<float>(n++) - 15.0f;  // far enough apart not to reach each other
        engine::SceneObject& fighter = Fighter(std::string("Fighter ") + c.name, "Bot", {x + 1.2f, 0.0f, 0});
        Bomb& bomb = *Shipped(c.name).Instantiate(*scene, {x, 1.0f, 0}, glm::quat(1, 0, 0, 0)).GetComponent<Bomb>();
        bomb.Activate();
        // Covers the fall from a height of 1, the contact with the floor and the blast's check
        // time.
        Seconds(1.0);
        EXPECT_TRUE(bomb.exploded());
        EXPECT_EQ(fighter.GetComponent<Hitpoints>()->hp, 3 - c.damage);
    }
    // One hit per bomb: no blast reached a neighbour's fighter, and the four-way bomb hit a
    // fighter to its side only once.
    EXPECT_EQ(CountPrefix("OnDamageTarget("), 4);
}

// The fastest throw in the game (a bot's throwPower of 900: 18 units per second, 0.36 a step) at a wall as
// thin as the thinnest shipped one (a door, 0.3) and at a thick one: the bomb never gets into the wall's far
// half, from where it would be pushed out beyond it.
TEST_F(ShippedBombTest, ABombAtTheFastestThrowStopsAtAWall) {
    for (float thickness : {0.3f, 1.0f}) {
        SCOPED_TRACE(thickness);
        const float nearFace = -3.0f;
        // The near face stays at -3 for both walls, so the centre lies at -3.15 for the thin one
        // and at -3.5 for the thick one.
        engine::SceneObject& wall = Object("Wall", {0.0f, 1.0f, nearFace - thickness / 2.0f});
        wall.SetTag("Wall");
        wall.SetLayer(engine::PhysicsLayers::Wall);
        wall.AddComponent<engine::BoxCollider>().SetSize({4.0f, 2.0f, thickness});
        Bomb& bomb =
            test::BombBuilder::Thrown(*scene, Shipped("Bomb"), {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, 900.0f);
        float farthest = 0.0f;
        // 30 steps at 0.36 would carry a free bomb about 10.8 units, far beyond the wall, so there
        // is time enough to pass through it.
        for (int i = 0; i < 30; ++i) {
            Steps(1);
            // The bomb flies towards negative z, so the smallest z is the deepest point, even if
            // it is pushed back afterwards.
            farthest = std::min(farthest, bomb.transform().position().z);
        }
        EXPECT_GT(farthest, nearFace - thickness / 2.0f);
        // Both are removed so that the next thickness is tried with no wall or bomb left in the
        // way.
        scene->Destroy(wall);
        scene->Destroy(bomb.object());
    }
}

}  // namespace
