/*
 * Checks a bot's bomb brain from charging through holding and aiming to the throw, and how stuns,
 * death, game over and runes interrupt it. MakeBrain builds a bot around a brain, Armed starts the
 * match and waits for the first bomb, and a target is then offered by calling ColliderCheck or by
 * letting a body enter the range. Results are read from the brain, the bomb and the recorded bus
 * events. Table tests run their cases in one scene, so a finished case's bot is switched off
 * before the next begins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/bots/Bot.h"
#include "game/bots/Bot_bomb.h"
#include "game/bots/Bot_move_order.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

constexpr float kThrowPower = 500.0f;

// Bots with a bomb brain on a child object, the shipped ordinary and red bombs, a charge time of 0.5 s and a
// hold time of 3 s. A brain made with a range gets a trigger sphere of that radius as its throwing range;
// without one, targets are offered by calling ColliderCheck.
class BotBombTest : public test::CombatFixture {
  protected:
    void SetUp() override {
        recorder->Listen(bus->OnBotStunned);
        recorder->Listen(bus->OnBombRuneCheckAnswer);
    }

    // Builds the bot with its hand, a hidden stun effect and the brain on children of its own. The
    // range sphere sits on the brain's object, not on the bot, so switching the brain's object off
    // takes the range with it. Tests change the figures set here before arming the brain if the
    // first bomb is to follow them.
    Bot_bomb& MakeBrain(BotsTeam team, const glm::vec3& at, float range = 0.0f, const std::string& tag = "Bot") {
        engine::SceneObject& bot = Fighter(tag == "Bot" ? "Bot" : tag, tag, at);
        Bot& identity = bot.AddComponent<Bot>();
        identity.team = team;
        // The team is kept in two places, on the bot's own Bot component and in the manager's
        // list. A brain built with another tag, such as BOSS, gets no entry in the list.
        if (tag == "Bot") bots->botTeamsDict.emplace_back(&bot, team);
        engine::SceneObject& hand = Object("Hand", at + glm::vec3(0.3f, 1.0f, 0.4f), &bot);
        engine::SceneObject& stun = Object("Stun", at + glm::vec3(0.0f, 2.0f, 0.0f), &bot);
        stun.SetActive(false);
        engine::SceneObject& holder = Object("BombBrain", at, &bot);
        if (range > 0.0f) {
            auto& volume = holder.AddComponent<engine::SphereCollider>();
            volume.SetRadius(range);
            volume.SetIsTrigger(true);
        }
        Bot_bomb& brain = holder.AddComponent<Bot_bomb>();
        brain.chargeCooldown = 0.5f;
        brain.explodeCooldown = 3.0f;
        brain.throwPower = kThrowPower;
        brain.main = &bot;
        brain.spawnPos = &hand.transform();
        brain.stunFX = &stun;
        brain.hps = bot.GetComponent<Hitpoints>();
        brain.botScript = &identity;
        brain.bombPrefab = &Shipped("Bomb");
        brain.bombPrefabRed = &Shipped("BombRed");
        return brain;
    }

    // An opponent with its collider on its root, for use with ColliderOf. The team counts for
    // targets tagged Bot and is ignored for other tags.
    engine::SceneObject& Target(const std::string& tag, const glm::vec3& at, BotsTeam team = BotsTeam::NoTeam) {
        engine::SceneObject& target = Fighter("Target", tag, at);
        if (tag == "Bot") bots->botTeamsDict.emplace_back(&target, team);
        return target;
    }

    // A player standing still. Its body is on its root; its collider sits on an untagged child.
    engine::SceneObject& Player(const glm::vec3& at) {
        engine::SceneObject& player = Object("Player", at);
        player.SetTag("Player");
        player.SetLayer(engine::PhysicsLayers::Fighter);
        player.AddComponent<engine::RigidBody>().SetIsKinematic(true);
        Object("Body", at, &player).AddComponent<engine::SphereCollider>().SetRadius(0.4f);
        return player;
    }

    // Expects the sphere on the object itself, as on what Target makes. The root made by Player
    // has none, because its sphere is on the child.
    static const engine::Collider& ColliderOf(const engine::SceneObject& o) {
        return *o.GetComponent<engine::SphereCollider>();
    }

    // Starts the match and waits until `brain` holds its first bomb.
    Bomb& Armed(Bot_bomb& brain) {
        Frames(1);
        bus->GameStarted();
        for (int i = 0; i < 120 && !brain.heldBomb(); ++i) Frames(1);
        EXPECT_NE(brain.heldBomb(), nullptr) << "no bomb within two seconds";
        return *brain.heldBomb();
    }

    // The cosine between a thrown bomb's horizontal flight and the horizontal way from `from` to `to`.
    static float Heading(const Bomb& bomb, const glm::vec3& from, const glm::vec3& to) {
        const glm::vec3 v = bomb.rb->velocity();
        return glm::dot(glm::normalize(glm::vec2(v.x, v.z)), glm::normalize(glm::vec2(to.x - from.x, to.z - from.z)));
    }

    // Has to match the recorder's text for the event to the letter. It relies on the bot being
    // named Bot, which MakeBrain does for the tag Bot.
    std::string Stunned(const engine::SceneObject& bot, bool state) const {
        return "OnBotStunned(Bot#" + std::to_string(bot.id()) + ", " + (state ? "true" : "false") + ")";
    }
};

// --- Target choice

TEST_F(BotBombTest, TheTargetRulesDecideByTeamTagHaterAndBoss) {
    // Whose boss is known to the level: none announced, some other object, or the throwing bot
    // itself.
    enum class Boss { None, Other, Mine };
    enum class Throw { No, Yes };
    struct Case {
        const char* what;
        BotsTeam own;
        bool hater;
        Boss boss;
        int botsAlive;
        const char* tag;
        BotsTeam theirs;
        Throw expected;
    };
    const BotsTeam none = BotsTeam::NoTeam, friends = BotsTeam::PlayerTeam, enemies = BotsTeam::Enemies;
    // Rows are best read in pairs. A plain loner throws at an enemy, a hating loner does not; a
    // boss throws at the player with 4 bots alive, but not with 3. An announced boss changes the
    // rules for other bots too: they throw at the boss and leave both the player and fellow bots
    // alone.
    const std::vector<Case> cases = {
        {"loner at a loner", none, false, Boss::None, 0, "Bot", none, Throw::Yes},
        {"loner at an enemy", none, false, Boss::None, 0, "Bot", enemies, Throw::Yes},
        {"friend at a friend", friends, false, Boss::None, 0, "Bot", friends, Throw::No},
        {"friend at an enemy", friends, false, Boss::None, 0, "Bot", enemies, Throw::Yes},
        {"enemy at an enemy", enemies, false, Boss::None, 0, "Bot", enemies, Throw::No},
        {"enemy at a loner", enemies, false, Boss::None, 0, "Bot", none, Throw::Yes},
        {"loner at the player", none, false, Boss::None, 0, "Player", none, Throw::Yes},
        {"friend at the player", friends, false, Boss::None, 0, "Player", none, Throw::No},
        {"enemy at the player", enemies, false, Boss::None, 0, "Player", none, Throw::Yes},
        {"enemy at a boss-tagged body, no boss known", enemies, false, Boss::None, 0, "BOSS", none, Throw::No},
        {"loner at a bomb", none, false, Boss::None, 0, "Bomb", none, Throw::No},
        {"hating enemy at the player", enemies, true, Boss::None, 0, "Player", none, Throw::Yes},
        {"hating enemy at a friend", enemies, true, Boss::None, 0, "Bot", friends, Throw::No},
        {"hating loner at an enemy", none, true, Boss::None, 0, "Bot", enemies, Throw::No},
        {"hating friend at an enemy", friends, true, Boss::None, 0, "Bot", enemies, Throw::Yes},
        {"hating friend at the player", friends, true, Boss::None, 0, "Player", none, Throw::No},
        {"bot at the boss", enemies, false, Boss::Other, 0, "BOSS", none, Throw::Yes},
        {"hater at the boss", enemies, true, Boss::Other, 0, "BOSS", none, Throw::Yes},
        {"bot at the player on a boss level", none, false, Boss::Other, 0, "Player", none, Throw::No},
        {"bot at a bot on a boss level", none, false, Boss::Other, 0, "Bot", enemies, Throw::No},
        {"boss at a bot", enemies, false, Boss::Mine, 0, "Bot", enemies, Throw::Yes},
        {"boss at the player, 4 bots alive", enemies, false, Boss::Mine, 4, "Player", none, Throw::Yes},
        {"boss at the player, 3 bots alive", enemies, false, Boss::Mine, 3, "Player", none, Throw::No},
        {"boss at a bomb", enemies, false, Boss::Mine, 4, "Bomb", none, Throw::No},
    };
    float z = -15.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec3 at{0.0f, 0.0f, z};
        // The 24 cases stand 1.25 apart, from z = -15 to 13.75.
        z += 1.25f;
        Bot_bomb& brain = MakeBrain(c.own, at, 0.0f, c.boss == Boss::Mine ? "BOSS" : "Bot");
        if (c.hater) brain.iAmHater();
        engine::SceneObject& target = Target(c.tag, at + glm::vec3(3.0f, 4.0f, 0.0f), c.theirs);
        engine::SceneObject& boss = c.boss == Boss::Mine ? *brain.main : Object("Boss", at + glm::vec3(0, 0, -9));
        Bomb& bomb = Armed(brain);
        // Announced after the bomb is in the hand, so the boss rules are in force when the target
        // is offered.
        if (c.boss != Boss::None) bus->ThisIsBossLevel(&boss);
        // The list is filled with copies of one pointer, because what varies between the cases is
        // how many bots are alive.
        bots->botsAlive.assign(static_cast<std::size_t>(c.botsAlive), &target);

        // Taken before the throw, as the starting point for the direction check below.
        const glm::vec3 hand = brain.spawnPos->position();
        brain.ColliderCheck(ColliderOf(target));
        EXPECT_EQ(brain.heldBomb() == nullptr, c.expected == Throw::Yes);
        EXPECT_EQ(bomb.active(), c.expected == Throw::Yes);
        if (c.expected == Throw::Yes) {
            Steps(1);
            EXPECT_NEAR(Heading(bomb, hand, target.transform().position()), 1.0f, 1e-4f);
        }
        // Switching off the bot, its target and its bomb keeps them from taking part in the cases
        // that follow.
        brain.main->SetActive(false);
        target.SetActive(false);
        bomb.object().SetActive(false);
    }
}

TEST_F(BotBombTest, OnlyAWallAsTheFirstThingOnTheWayHidesTheTarget) {
    struct Case {
        // One row per kind of obstacle. Only the tag Wall hides the target, and only while
        // wallBlockedVision is set; an unbreakable wall or a brick in the same place does not stop
        // the throw.
        const char* what;
        const char* obstacle;  // tag of a box between the two, or null for none
        bool wallBlockedVision;
        bool thrown;
    };
    const std::vector<Case> cases = {
        {"open view", nullptr, true, true},
        {"wall between", "Wall", true, false},
        {"wall between, walls ignored", "Wall", false, true},
        {"unbreakable wall between", "Wall_unbreakable", true, true},
        {"brick between", "Brick_1", true, true},
    };
    float z = -12.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec3 at{0.0f, 0.0f, z};
        z += 5.0f;
        Bot_bomb& brain = MakeBrain(BotsTeam::NoTeam, at);
        brain.wallBlockedVision = c.wallBlockedVision;
        engine::SceneObject& target = Target("Player", at + glm::vec3(4.0f, 0.0f, 0.0f));
        // The box stands halfway to the target and reaches from the floor to a height of 2, so it
        // covers the line from a hand at height 1. For the open view it exists but is switched
        // off.
        engine::SceneObject& box = Object("Obstacle", at + glm::vec3(2.0f, 1.0f, 0.0f));
        box.AddComponent<engine::BoxCollider>().SetSize({0.5f, 2.0f, 2.0f});
        box.SetTag(c.obstacle ? c.obstacle : "Untagged");
        box.SetActive(c.obstacle != nullptr);
        Bomb& bomb = Armed(brain);

        brain.ColliderCheck(ColliderOf(target));
        EXPECT_EQ(bomb.active(), c.thrown);
        brain.main->SetActive(false);
        target.SetActive(false);
        box.SetActive(false);
        bomb.object().SetActive(false);
    }
}

TEST_F(BotBombTest, TheThrowingRangeOffersTheRootOfEveryBodyInsideOnceABombIsHeld) {
    struct Case {
        const char* what;
        float distance;
        bool thrown;
    };
    const std::vector<Case> cases = {{"inside the range", 3.0f, true}, {"outside the range", 8.0f, false}};
    float z = -10.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec3 at{0.0f, 0.0f, z};
        z += 20.0f;
        // With a range of 5, a player at 3 is inside, and one at 8 stays outside even with the 0.4
        // radius of its body.
        Bot_bomb& brain = MakeBrain(BotsTeam::Enemies, at, 5.0f);
        engine::SceneObject& player = Player(at + glm::vec3(c.distance, 0.0f, 0.0f));

        // The player stands inside from the start: the bomb goes on the first step it is held.
        Frames(1);
        bus->GameStarted();
        Bomb* thrown = nullptr;
        for (int i = 0; i < 120 && !thrown; ++i) {
            Frames(1);
            // Armed cannot be used here: with the player already inside, the bomb may be gone from
            // the hand by the end of the frame it was made in. It is looked up in the scene
            // instead and counts as thrown once it is active.
            engine::SceneObject* made = scene->FindByName("Bomb");
            if (made && made->GetComponent<Bomb>()->active()) thrown = made->GetComponent<Bomb>();
        }
        EXPECT_EQ(thrown != nullptr, c.thrown);
        // Outside the range the bomb must still be in the hand. The wait of 120 frames is two
        // seconds, shorter than the 3 s hold time, so it cannot have gone off.
        EXPECT_EQ(brain.heldBomb() == nullptr, c.thrown);
        if (thrown) {
            EXPECT_EQ(thrown->bombOwner, brain.main);
            EXPECT_EQ(thrown->team, BotsTeam::Enemies);
            Steps(1);
            EXPECT_GT(thrown->rb->velocity().x, 0.0f);
            thrown->object().SetActive(false);
        }
        if (brain.heldBomb()) brain.heldBomb()->object().SetActive(false);
        brain.main->SetActive(false);
        player.SetActive(false);
    }
}

// Follows the range through a whole cycle: off while charging, on with a bomb in hand, off again
// after the throw. Turning it on has to report bodies that are already inside; otherwise a player
// who does not move would get no second bomb.
TEST_F(BotBombTest, TheRangeIsInTheWorldOnlyWhileABombIsHeldAndFindsWhoIsInsideOnTheStepAfterItIsMade) {
    Bot_bomb& brain = MakeBrain(BotsTeam::Enemies, {0.0f, 0.0f, 0.0f}, 5.0f);
    const engine::Collider& range = *brain.object().GetComponent<engine::SphereCollider>();
    engine::SceneObject& player = Player({8.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(range.enabled()) << "charging";
    Armed(brain);
    EXPECT_TRUE(range.enabled()) << "holding a bomb, nobody inside";

    player.transform().SetPosition({3.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(brain.heldBomb(), nullptr) << "thrown at the player";
    // The collider that entered belongs to the player's untagged child, yet the target is the
    // root.
    EXPECT_EQ(brain.throwTarget(), &player);
    EXPECT_FALSE(range.enabled()) << "charging again";

    // The player stayed inside all along: the next bomb goes at it on the first step it is held.
    for (int i = 0; i < 120 && !range.enabled(); ++i) Frames(1);
    ASSERT_TRUE(range.enabled());
    ASSERT_NE(brain.heldBomb(), nullptr);
    Steps(1);
    EXPECT_EQ(brain.heldBomb(), nullptr);
}

// --- Holding

TEST_F(BotBombTest, ABombHeldForTheHoldTimeGoesOffInTheHandAndStunsForTheStunDuration) {
    Bot_bomb& brain = MakeBrain(BotsTeam::NoTeam, {0, 0, 0});
    // With the bomb in hand at 0 s, it goes off at about 1.0 s, and the 2 s stun then lasts until
    // about 3.0 s. The checks below fall at 0.9, 1.1, 1.3, 1.9, 2.8 and 3.2 s, on both sides of
    // those moments.
    brain.explodeCooldown = 1.0f;
    brain.stunDuration = 2.0f;
    engine::SceneObject& bot = *brain.main;
    Bomb& bomb = Armed(brain);
    const glm::vec3 hand = brain.spawnPos->position();
    EXPECT_LT(glm::length(bomb.transform().position() - hand), 1e-4f);
    Seconds(0.9);
    EXPECT_TRUE(recorder->lines().empty());
    EXPECT_EQ(brain.heldBomb(), &bomb);
    Seconds(0.2);
    EXPECT_EQ(recorder->lines(), std::vector<std::string>{Stunned(bot, true)});
    EXPECT_TRUE(brain.stunFX->activeSelf());
    // Without this, the second bomb, ready at about 1.5 s, would go off at about 2.5 s and add
    // another stun to the recorded lines.
    brain.explodeCooldown = 10.0f;  // the next bomb stays in the hand for the rest of the test
    Seconds(0.2);
    EXPECT_TRUE(bomb.exploded());
    Seconds(0.6);
    EXPECT_NE(brain.heldBomb(), nullptr) << "the brain charges during the stun";
    Seconds(0.9);
    EXPECT_EQ(recorder->lines().size(), 1u) << "still stunned just before the stun duration is over";
    Seconds(0.4);
    EXPECT_EQ(recorder->lines(), (std::vector<std::string>{Stunned(bot, true), Stunned(bot, false)}));
    EXPECT_FALSE(brain.stunFX->activeSelf());
}

TEST_F(BotBombTest, ABombThatCannotStunGoesOffInTheHandWithoutAStun) {
    Bot_bomb& brain = MakeBrain(BotsTeam::NoTeam, {0, 0, 0});
    brain.explodeCooldown = 1.0f;
    // The blast itself still takes place; what is left out is the stun event and the effect above
    // the head.
    brain.bombCanStunMe = false;
    Bomb& bomb = Armed(brain);
    Seconds(1.3);
    EXPECT_TRUE(bomb.exploded());
    EXPECT_TRUE(recorder->lines().empty());
    EXPECT_FALSE(brain.stunFX->activeSelf());
}

// --- Charging

TEST_F(BotBombTest, TheFirstBombComesBetweenAThirdAndAWholeCooldownAfterTheStartAndNothingBefore) {
    Bot_bomb& brain = MakeBrain(BotsTeam::NoTeam, {0, 0, 0});
    // A third of 2 s is about 0.67 s. No bomb is expected at 0.55 s, and one must be there at 2.05
    // s.
    brain.chargeCooldown = 2.0f;
    // Longer than the whole cooldown, so a timer already running before the start would have
    // produced a bomb by now.
    Seconds(3.0);
    EXPECT_EQ(brain.heldBomb(), nullptr) << "no bomb before the match starts";
    bus->GameStarted();
    Seconds(0.55);
    EXPECT_EQ(brain.heldBomb(), nullptr);
    Seconds(1.5);
    EXPECT_NE(brain.heldBomb(), nullptr);
}

TEST_F(BotBombTest, ABotOnAPlatformHigherThanTheFloorWaitsWithAFullTimerUntilItStepsDown) {
    Bot_bomb& brain = MakeBrain(BotsTeam::NoTeam, {0, 0.5f, 0});
    Frames(1);
    bus->GameStarted();
    Seconds(1.5);
    EXPECT_EQ(brain.heldBomb(), nullptr);
    // The timer goes on filling while the bot is too high, so the bomb appears one frame after the
    // step down from 0.5 to 0.29, not after another cooldown.
    EXPECT_GE(brain.chargeProgress(), brain.chargeCooldown);
    brain.main->transform().SetPosition({0, 0.29f, 0});
    Frames(1);
    EXPECT_NE(brain.heldBomb(), nullptr);
}

TEST_F(BotBombTest, WithChargesRequiredAnEmptyBotWaitsWithAFullTimerUntilAPickup) {
    // Set before the brain starts. The bot then has no charges, so a full timer alone is not
    // enough for a bomb.
    settings->bombsRequireCharges = true;
    Bot_bomb& brain = MakeBrain(BotsTeam::NoTeam, {0, 0, 0});
    brain.bombChargesMAX = 3;
    Frames(1);
    bus->GameStarted();
    Seconds(1.5);
    EXPECT_EQ(brain.heldBomb(), nullptr);
    EXPECT_GE(brain.chargeProgress(), brain.chargeCooldown);
    bus->BombItemPickup(brain.main, 2);
    Frames(1);
    EXPECT_NE(brain.heldBomb(), nullptr);
    EXPECT_EQ(brain.bombCharges, 1) << "one of the two picked up is spent on the bomb";
}

TEST_F(BotBombTest, PickupsAreCappedAndAnsweredOnlyWhenChargesAreRequired) {
    struct Case {
        const char* what;
        bool required;
        int charges;
        // Picks who the pickup is addressed to: the bot itself or a bystander.
        engine::SceneObject* (*unit)(Bot_bomb&, engine::SceneObject&);
        int chargesAfter;
        std::vector<std::string> (*answers)(const engine::SceneObject&);
    };
    auto mine = [](Bot_bomb& b, engine::SceneObject&) { return b.main; };
    auto other = [](Bot_bomb&, engine::SceneObject& o) { return &o; };
    // The answer to a rune check says whether there is room for more: false at the maximum, true
    // below it. Where charges are not required, the brain gives no answer at all.
    auto full = [](const engine::SceneObject& bot) {
        return std::vector<std::string>{"OnBombRuneCheckAnswer(Bot#" + std::to_string(bot.id()) + ", false)"};
    };
    auto room = [](const engine::SceneObject& bot) {
        return std::vector<std::string>{"OnBombRuneCheckAnswer(Bot#" + std::to_string(bot.id()) + ", true)"};
    };
    auto silent = [](const engine::SceneObject&) { return std::vector<std::string>{}; };
    const std::vector<Case> cases = {
        {"two to a bot with two of three", true, 2, mine, 3, full},
        {"two to a bot with none of three", true, 0, mine, 2, room},
        {"addressed to someone else", true, 2, other, 2, room},
        {"charges not required", false, 2, mine, 2, silent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings->bombsRequireCharges = c.required;
        Bot_bomb& brain = MakeBrain(BotsTeam::NoTeam, {0, 0, 0});
        engine::SceneObject& someone = Object("Someone", {5, 0, 5});
        brain.bombCharges = c.charges;
        brain.bombChargesMAX = 3;
        Frames(1);
        recorder->Clear();
        bus->BombItemPickup(c.unit(brain, someone), 2);
        EXPECT_EQ(brain.bombCharges, c.chargesAfter);
        bus->BombRuneCheckRequest(brain.main);
        EXPECT_EQ(recorder->lines(), c.answers(*brain.main));
        EXPECT_EQ(brain.chargesRequired(), c.required);
        // A brain left on would take part in the next case and could answer there as well.
        brain.main->SetActive(false);
    }
}

// --- Throws

TEST_F(BotBombTest, ADelayedThrowFreezesTheHoldTimerAndBlocksNewTargetsUntilTheThrow) {
    Bot_bomb& brain = MakeBrain(BotsTeam::NoTeam, {0, 0, 0});
    // Makes the bot turn to its target first, so the throw comes some time after the target was
    // chosen. The tests see it still pending at 0.3 s and done at 0.7 s.
    brain.moveToBombTrhowDirection = true;
    engine::SceneObject& player = Target("Player", {4, 0, 0});
    engine::SceneObject& bot = Target("Bot", {0, 0, 4}, BotsTeam::Enemies);
    Bomb& bomb = Armed(brain);
    brain.ColliderCheck(ColliderOf(player));
    EXPECT_TRUE(brain.isThrowDelayed());
    const float holdLeft = brain.holdTimeLeft();
    Seconds(0.3);
    // The second target is offered while the first throw is pending and must be ignored. The hold
    // timer has to stand still meanwhile, or the bomb could go off in the hand during the delay.
    brain.ColliderCheck(ColliderOf(bot));
    EXPECT_EQ(brain.heldBomb(), &bomb);
    EXPECT_FLOAT_EQ(brain.holdTimeLeft(), holdLeft);
    Seconds(0.4);
    EXPECT_FALSE(brain.isThrowDelayed());
    EXPECT_EQ(brain.heldBomb(), nullptr);
    ASSERT_TRUE(bomb.active());
    EXPECT_NEAR(Heading(bomb, brain.spawnPos->position(), player.transform().position()), 1.0f, 1e-4f)
        << "thrown at the player, the first target offered";
}

// A bot facing its target holds the bomb in front, right of its middle, and throws it to come down at the
// target's feet: the blast reaches the target at every distance in range and from every side, up to the
// brain's power.
TEST_F(BotBombTest, AnAimedThrowComesDownByItsTargetAtEveryDistanceAndFromEverySide) {
    struct Case {
        float distance;
        float power;  // the brain's throwPower
        bool hit;
    };
    const std::vector<Case> cases = {
        {1.0f, 900, true}, {2.5f, 900, true}, {4.0f, 900, true},
        {5.5f, 900, true}, {6.5f, 900, true}, {6.5f, 300, false},  // too weak to carry that far
    };
    for (const Case& c : cases) {
        // Eight directions for each distance, to show that the sideways offset of the hand is
        // allowed for wherever the bot faces.
        for (int heading = 0; heading < 360; heading += 45) {
            SCOPED_TRACE(std::to_string(c.distance) + " units at " + std::to_string(heading) + " degrees, power " +
                         std::to_string(c.power));
            const float a = glm::radians(static_cast<float>(heading));
            // Unit vectors for a bot facing this way: at 0 degrees ahead is +z and right is +x, at
            // 90 degrees ahead is +x and right is -z. The hand is then placed 0.3 to the right and
            // 0.45 in front, at a height of 1.
            const glm::vec3 ahead{std::sin(a), 0.0f, std::cos(a)};
            const glm::vec3 right{ahead.z, 0.0f, -ahead.x};
            Bot_bomb& brain = MakeBrain(BotsTeam::NoTeam, {0, 0, 0});
            brain.throwPower = c.power;
            brain.spawnPos->SetPosition(glm::vec3(0, 1, 0) + right * 0.3f + ahead * 0.45f);
            engine::SceneObject& target = Target("Player", ahead * c.distance);
            Bomb& bomb = Armed(brain);
            brain.ColliderCheck(ColliderOf(target));
            ASSERT_TRUE(bomb.active());
            for (int i = 0; i < 120 && !bomb.exploded(); ++i) Frames(1);
            ASSERT_TRUE(bomb.exploded());
            const glm::vec3 at = bomb.transform().position();
            const float miss = glm::length(glm::vec2(at.x, at.z) -
                                           glm::vec2(target.transform().position().x, target.transform().position().z));
            // The distance is checked for the hits alone. In the weak case it is enough that the
            // target keeps its hit points: 6.5 units is reached with a power of 900 but not with
            // 300.
            if (c.hit) {
                EXPECT_LT(miss, 0.5f);
            }
            // Targets start with 3 hit points, so fewer than 3 means that the blast reached them.
            EXPECT_EQ(target.GetComponent<Hitpoints>()->hp < 3, c.hit) << "went off " << miss << " from it";
            brain.main->SetActive(false);
            target.SetActive(false);
        }
    }
}

// A bot crossing the line of fire on the navigation mesh is led: the blast lands where it has walked to by then.
TEST_F(BotBombTest, AnAimedThrowLeadsAWalkingBotByItsPaceOverTheFlight) {
    engine::SceneObject& surfaceObject = scene->CreateStagedObject("Surface");
    auto& surface = surfaceObject.AddComponent<engine::NavSurface>();
    // The box and layers are set while the object is still staged, and Commit then brings the
    // finished surface into the scene, before the walker that needs it gets its agent.
    surface.SetBox({0.0f, 0.0f, 0.0f}, {40.0f, 8.0f, 40.0f});
    surface.SetLayers(engine::PhysicsLayers::kAll, engine::PhysicsLayers::Mask(engine::PhysicsLayers::Floor));
    scene->Commit(surfaceObject);
    Bot_bomb& brain = MakeBrain(BotsTeam::NoTeam, {0, 0, 0});
    brain.throwPower = 900;
    brain.spawnPos->SetPosition({0.0f, 1.0f, 0.45f});
    engine::SceneObject& walker = Target("Bot", {-4, 0, 4}, BotsTeam::Enemies);
    walker.GetComponent<engine::RigidBody>()->SetIsKinematic(false);
    auto& legs = walker.AddComponent<engine::NavAgent>();
    legs.SetSpeed(3.6f);
    // High enough to reach 3.6 units per second in about 0.04 s, so the pace is steady when the
    // throw is worked out.
    legs.SetAcceleration(100.0f);
    Bomb& bomb = Armed(brain);
    legs.SetDestination({12, 0, 4});
    // One second of walking takes the bot from x = -4 to about -0.4, nearly in front of the
    // thrower. The bomb stays in the hand meanwhile, as the hold time is 3 s.
    Seconds(1.0);  // up to speed
    ASSERT_GT(legs.velocity().x, 3.0f);
    brain.ColliderCheck(ColliderOf(walker));
    ASSERT_TRUE(bomb.active());
    const float thrownAt = walker.transform().position().x;
    for (int i = 0; i < 120 && !bomb.exploded(); ++i) Frames(1);
    ASSERT_TRUE(bomb.exploded());
    const glm::vec3 at = bomb.transform().position(), there = walker.transform().position();
    // More than 1.2 units of walking during the flight is what gives the next check its force: a
    // bomb sent to the old place would land farther away than the 1.0 allowed there.
    EXPECT_GT(there.x - thrownAt, 1.2f) << "the bot walked on meanwhile";
    // Unled, it would have come down where the bot was thrown at; led, it lands by the bot or meets its body.
    EXPECT_LT(glm::length(glm::vec2(at.x - there.x, at.z - there.z)), 1.0f);
    EXPECT_LT(walker.GetComponent<Hitpoints>()->hp, 3);
}

TEST_F(BotBombTest, ADelayedThrowStepsTowardsTheTargetAndGivesTheLegsANewOrderAfterTheThrow) {
    Bot_bomb& brain = MakeBrain(BotsTeam::NoTeam, {0, 0, 0});
    brain.moveToBombTrhowDirection = true;
    brain.moveThrowDistance = 1.5f;
    auto& agent = brain.main->AddComponent<engine::NavAgent>();
    brain.moveBot = &brain.main->AddComponent<Bot_move_order>();
    brain.moveBot->agent = &agent;
    // The brain still uses this component for the new order after the throw; being disabled just
    // stops it from giving orders of its own in between.
    brain.moveBot->SetEnabled(false);  // its own orders are not wanted here
    engine::SceneObject& player = Target("Player", {4, 0, 3});
    Bomb& bomb = Armed(brain);
    brain.ColliderCheck(ColliderOf(player));
    const glm::vec3 step = agent.destination();
    // The target is 5 units away along (0.8, 0, 0.6); 1.5 units in that direction is (1.2, 0,
    // 0.9).
    EXPECT_NEAR(glm::distance(step, glm::vec3(1.2f, 0.0f, 0.9f)), 0.0f, 1e-4f);
    Seconds(0.7);
    EXPECT_TRUE(bomb.active());
    // After the throw the step towards the target must not remain as the destination, or the bot
    // would stay on the spot it threw from.
    EXPECT_NE(agent.destination(), step);
}

TEST_F(BotBombTest, AKilledBotThrowsItsBombStraightUpAndStops) {
    struct Case {
        const char* what;
        // Three routes to death, two through the bot's own hit points and one through the bus.
        // Each has to release the bomb at once, with no frame in between.
        void (*kill)(EventManager&, Bot_bomb&);
    };
    const std::vector<Case> cases = {
        {"hit points run out", [](EventManager&, Bot_bomb& b) { b.hps->OnDeath.Raise(); }},
        {"blown apart", [](EventManager&, Bot_bomb& b) { b.hps->OnExplode.Raise(); }},
        {"bowled over", [](EventManager& bus, Bot_bomb& b) { bus.BowlBall_Kill(b.main); }},
    };
    float z = -10.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bot_bomb& brain = MakeBrain(BotsTeam::NoTeam, {0, 0, z});
        z += 10.0f;
        Bomb& bomb = Armed(brain);
        const glm::vec3 hand = brain.spawnPos->position();
        c.kill(*bus, brain);
        EXPECT_TRUE(brain.isDead());
        EXPECT_TRUE(bomb.active());
        Steps(1);
        // No sideways speed shows that the bomb was let go without being aimed at anybody.
        EXPECT_NEAR(bomb.rb->velocity().x, 0.0f, 1e-3f);
        EXPECT_NEAR(bomb.rb->velocity().z, 0.0f, 1e-3f);
        Frames(3);
        EXPECT_LT(bomb.transform().position().y, hand.y) << "the bomb is not carried back to the hand";
        // Twice the 0.5 s cooldown, long enough for a living bot to have a new bomb.
        Seconds(1.0);
        EXPECT_EQ(brain.heldBomb(), nullptr) << "no bomb after death";
        brain.main->SetActive(false);
        bomb.object().SetActive(false);
    }
}

TEST_F(BotBombTest, AtGameOverTheBrainItsRangeAndTheBombInItsHandAreHidden) {
    Bot_bomb& brain = MakeBrain(BotsTeam::NoTeam, {0, 0, 0}, 5.0f);
    Bomb& held = Armed(brain);
    // The bot itself stays visible. The bomb is switched off and no longer held, and the four
    // seconds afterwards show that its hold timer does not set it off later.
    bus->GameOver();
    EXPECT_FALSE(brain.object().activeSelf());
    EXPECT_TRUE(brain.main->activeSelf());
    EXPECT_FALSE(held.object().activeSelf());
    EXPECT_EQ(brain.heldBomb(), nullptr);
    Seconds(4.0);  // past its hold time
    EXPECT_FALSE(held.exploded());
}

// --- Runes

TEST_F(BotBombTest, ARedBombRuneMakesTheBombsMadeWhileItLastsRed) {
    Bot_bomb& brain = MakeBrain(BotsTeam::PlayerTeam, {0, 0, 0});
    engine::SceneObject& enemy = Target("Bot", {4, 0, 0}, BotsTeam::Enemies);
    Bomb& first = Armed(brain);
    bus->RuneRedBomb(brain.main, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(brain.heldBomb(), &first) << "the bomb in the hand stays as it is";
    std::vector<std::string> made;
    // Bombs take 0.5 s to charge. The first is made about 0.5 s after the rune and is red; the
    // second throw comes at 1.2 s, so the next bomb is made at about 1.7 s, when the rune has run
    // out, and is an ordinary one.
    for (int i = 0; i < 2; ++i) {
        brain.ColliderCheck(ColliderOf(enemy));
        Seconds(0.6);
        ASSERT_NE(brain.heldBomb(), nullptr);
        made.push_back(brain.heldBomb()->object().name());
        Seconds(0.6);
    }
    EXPECT_EQ(made, (std::vector<std::string>{"BombRed", "Bomb"}));
}

TEST_F(BotBombTest, AnArcaneRuneSwapsTheHeldBombForARedOneAndSpeedsUpCharging) {
    Bot_bomb& brain = MakeBrain(BotsTeam::Enemies, {0, 0, 0});
    engine::SceneObject& player = Target("Player", {4, 0, 0});
    Bomb& first = Armed(brain);
    bus->RuneArcane(&player, 1.0f, 3.0f);
    EXPECT_EQ(brain.heldBomb(), &first) << "a rune taken by someone else changes nothing";
    bus->RuneArcane(brain.main, 1.0f, 3.0f);
    // Read straight after the event, without a frame in between: the swap happens while the event
    // is being handled. The new bomb must carry over the owner and team, which the checks below
    // confirm.
    Bomb* red = brain.heldBomb();
    ASSERT_NE(red, nullptr);
    EXPECT_FALSE(first.object().activeSelf());
    EXPECT_EQ(red->object().name(), "BombRed");
    EXPECT_EQ(red->bombOwner, brain.main);
    EXPECT_EQ(red->team, BotsTeam::Enemies);
    brain.ColliderCheck(ColliderOf(player));
    EXPECT_TRUE(red->active());
    // Measured after the throw, when the brain is charging again. In 0.1 s the progress should
    // grow by 0.2, still well below the 0.5 needed for the next bomb, so the timer does not start
    // over during the measurement.
    const float before = brain.chargeProgress();
    Seconds(0.1);
    EXPECT_NEAR(brain.chargeProgress() - before, 0.2f, 0.02f) << "charging at twice the speed";
}

}  // namespace
