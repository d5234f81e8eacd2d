#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/bots/Bot.h"
#include "game/combat/BombMagPatron.h"
#include "game/combat/BombMagazine.h"
#include "game/combat/Weapon_autoTarget.h"
#include "game/combat/weapon_bomb.h"
#include "game/player/Man_move.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

// The player's weapon with the shipped ordinary and red bombs: a charge time of 1 s, a hold time of 3 s,
// manual throws on release. Its movement companion is steered by hand (its own logic is switched off) and an
// auto-aim component whose target a test sets. The match has not started yet.
class WeaponBombTest : public test::CombatFixture {
  protected:
    void SetUp() override {
        recorder->Listen(bus->OnPlayerStunned);
        recorder->Listen(bus->OnVibrateCreate);
        recorder->Listen(bus->OnBombRuneCheckAnswer);
        player = &Fighter("Player", "Player", {0, 0.5f, 0});
        hand = &Object("Hand", {0.3f, 1.0f, 0.4f}, player);
        stun = &Object("Stun", {0, 2, 0}, player);
        stun->SetActive(false);
        move = &player->AddComponent<Man_move>();
        move->SetEnabled(false);
        aim = &Object("AutoAim", {0, 0, 0}, player).AddComponent<Weapon_autoTarget>();
        aim->SetEnabled(false);
        weapon = &MakeWeapon();
        target = &Fighter("Target", "Bot", {4, 0.5f, 3});
    }
    weapon_bomb& MakeWeapon() {
        weapon_bomb& w = player->AddComponent<weapon_bomb>();
        w.chargeCooldown = 1.0f;
        w.explodeCooldown = 3.0f;
        w.throwPower = 500.0f;
        w.manualThrow = true;
        w.main = player;
        w.move = move;
        w.spawnPos = &hand->transform();
        w.autoTarget = aim;
        w.stunFX = stun;
        w.bombPrefab = &Shipped("Bomb");
        w.bombPrefabRed = &Shipped("BombRed");
        return w;
    }
    void Play() {
        Frames(1);
        move->startGame = true;
        Frames(1);
    }
    void Steer(glm::vec3 direction) { move->direction = direction; }
    // Moves the stick one frame along +z and lets go.
    void Flick() {
        Steer({0, 0, 1});
        Frames(1);
        Steer({0, 0, 0});
        Frames(1);
    }
    Bomb* Held() const { return weapon->heldBomb(); }

    engine::SceneObject* player = nullptr;
    engine::SceneObject* hand = nullptr;
    engine::SceneObject* stun = nullptr;
    engine::SceneObject* target = nullptr;
    Man_move* move = nullptr;
    Weapon_autoTarget* aim = nullptr;
    weapon_bomb* weapon = nullptr;
};

// --- Charging and holding

TEST_F(WeaponBombTest, TheFirstBombIsMadeAtTheHandOnTheFirstFrameOfPlayOwnedByThePlayer) {
    Frames(1);
    EXPECT_EQ(Held(), nullptr) << "nothing before the match starts";
    Play();
    ASSERT_NE(Held(), nullptr);
    EXPECT_EQ(Held()->bombOwner, player);
    EXPECT_EQ(Held()->team, BotsTeam::PlayerTeam);
    EXPECT_FALSE(Held()->active());
    const glm::vec3 at = Held()->transform().position() - hand->transform().position();
    EXPECT_LT(glm::length(at), 1e-4f);
}

TEST_F(WeaponBombTest, ReleasingWithoutMovingKeepsTheBombMovingThenReleasingThrowsIt) {
    Play();
    Bomb* bomb = Held();
    Seconds(1.0);
    EXPECT_EQ(Held(), bomb);
    Flick();
    EXPECT_EQ(Held(), nullptr);
    EXPECT_TRUE(bomb->active());
    EXPECT_EQ(Count("OnVibrateCreate()"), 1);
    Seconds(1.05);
    EXPECT_NE(Held(), nullptr) << "charging starts again from zero after a throw";
}

TEST_F(WeaponBombTest, ABombHeldForTheHoldTimeExplodesAtTheHandStunsForOneSecondAndChargingRestarts) {
    Play();
    Bomb* bomb = Held();
    Seconds(2.9);
    EXPECT_TRUE(recorder->lines().empty());
    Seconds(0.2);
    EXPECT_EQ(recorder->lines(), std::vector<std::string>{"OnPlayerStunned(true)"});
    EXPECT_TRUE(stun->activeSelf());
    EXPECT_EQ(Held(), nullptr);
    Seconds(0.2);
    EXPECT_TRUE(bomb->exploded());
    Seconds(0.85);
    EXPECT_EQ(Count("OnPlayerStunned(false)"), 1);
    EXPECT_FALSE(stun->activeSelf());
    EXPECT_NE(Held(), nullptr) << "a new bomb a second after the explosion";
    EXPECT_EQ(Count("OnVibrateCreate()"), 0);
}

// --- Throws

TEST_F(WeaponBombTest, ManualAndAutomaticThrowsFollowTheirSwitchesAndTheTarget) {
    struct Case {
        const char* what;
        bool autoThrow, requireStop, targetInRange;
        bool moving;  // the stick is held over the first frames (else flicked and released)
        bool thrown, automatic;
    };
    const std::vector<Case> cases = {
        {"manual release", false, false, false, false, true, false},
        {"manual, still moving", false, false, false, true, false, false},
        {"auto, target in range while moving", true, false, true, true, true, true},
        {"auto waits for the release", true, true, true, true, false, false},
        {"auto on release", true, true, true, false, true, true},
        {"auto without a target falls back to manual", true, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        weapon->autoThrow = c.autoThrow;
        weapon->autoThrowRequireStopMove = c.requireStop;
        aim->closestTarget = c.targetInRange ? &target->transform() : nullptr;
        Play();
        // Earlier cases' bombs are hidden, so the one shown is this case's, held or already thrown.
        engine::SceneObject* made = scene->FindByName("Bomb");
        ASSERT_NE(made, nullptr);
        Bomb* bomb = made->GetComponent<Bomb>();
        if (c.moving) {
            Steer({0, 0, 1});
            Frames(3);
        } else {
            Flick();
        }
        EXPECT_EQ(bomb->active(), c.thrown);
        if (c.thrown) {
            Steps(1);
            // The automatic throw flies flat towards the target; the manual one rises along the stick.
            EXPECT_EQ(bomb->rb->velocity().y < 0.0f, c.automatic);
            if (c.automatic) {
                EXPECT_GT(bomb->rb->velocity().x, 0.0f);
            }
        }
        Steer({0, 0, 0});
        bomb->object().SetActive(false);  // out of the way of the next case, which gets a fresh weapon
        weapon->SetEnabled(false);
        weapon = &MakeWeapon();
        move->startGame = false;
    }
}

// However near or far the auto-aim marks its target (up to the marker's reach of 6.4), the automatic throw goes
// as hard as it takes to bring the bomb down there.
TEST_F(WeaponBombTest, AnAutomaticThrowComesDownByItsMarkedTargetAtAnyDistanceTheMarkerReaches) {
    for (const float distance : {1.5f, 3.5f, 5.0f, 6.4f}) {
        SCOPED_TRACE(distance);
        engine::SceneObject& marked = Fighter("Marked", "Bot", {distance, 0.0f, 0.0f});
        marked.AddComponent<Bot>().team = BotsTeam::Enemies;  // registers with the bot registry, as a level's bots do
        weapon->autoThrow = true;
        aim->closestTarget = &marked.transform();
        Play();                                                 // thrown on the first frame it is ready
        engine::SceneObject* made = scene->FindByName("Bomb");  // earlier bombs went off and are hidden
        ASSERT_NE(made, nullptr);
        Bomb* bomb = made->GetComponent<Bomb>();
        ASSERT_TRUE(bomb->active());
        for (int i = 0; i < 120 && !bomb->exploded(); ++i) Frames(1);
        ASSERT_TRUE(bomb->exploded());
        const glm::vec3 at = bomb->transform().position();
        // The blast lands by the target, or a little past it when the bomb glanced off its body on the way
        // down and slid on for the blast's check time; a throw of fixed power lands 3.45 ahead whatever the
        // distance.
        EXPECT_LT(glm::length(glm::vec2(at.x - distance, at.z)), 1.4f);
        EXPECT_LT(marked.GetComponent<Hitpoints>()->hp, 3);
        marked.SetActive(false);
        weapon->SetEnabled(false);
        weapon = &MakeWeapon();
        move->startGame = false;
    }
}

TEST_F(WeaponBombTest, ASpeedBonusOfTwoPointFourDoublesTheThrow) {
    std::vector<float> speeds;
    for (float bonus : {0.0f, 2.4f}) {
        move->movSpdBonus = bonus;
        Play();
        Bomb* bomb = Held();
        Flick();
        Steps(1);
        speeds.push_back(glm::length(bomb->rb->velocity()));
        bomb->object().SetActive(false);
        Seconds(1.05);
    }
    EXPECT_NEAR(speeds[1], 2.0f * speeds[0], 0.05f * speeds[0]);
}

TEST_F(WeaponBombTest, GameOverThrowsTheHeldBombAlongTheLastDirectionAndStopsTheWeapon) {
    Play();
    Bomb* bomb = Held();
    Steer({-1, 0, 0});
    Frames(1);
    bus->GameOver();
    EXPECT_TRUE(bomb->active());
    Steps(1);
    EXPECT_LT(bomb->rb->velocity().x, 0.0f);
    Seconds(2.0);
    EXPECT_EQ(weapon->bomb, &bomb->object()) << "no bomb is made after game over";
}

TEST_F(WeaponBombTest, ABombHeldWhenThePlayerDiesFallsFromTheHandAndGoesOffWhereItLands) {
    Play();
    Bomb* bomb = Held();
    bus->DamageTarget(player, 3, target);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_TRUE(bomb->active());
    Seconds(1.0);
    EXPECT_TRUE(bomb->exploded());
    EXPECT_LT(bomb->transform().position().y, 0.5f);
}

// --- Magazine

TEST_F(WeaponBombTest, WithChargesEachBombCostsOneAnEmptyMagazineWaitsAndAPickupRefills) {
    settings->bombsRequireCharges = true;
    weapon->bombCharges = 1;
    weapon->bombChargesMAX = 2;
    BombMagazine& magazine = Object("Magazine", {0, 0, 0}).AddComponent<BombMagazine>();
    magazine.patronPrefab = &Shipped("MagazineIcon");
    weapon->magazineUI = &magazine;
    Play();
    ASSERT_EQ(magazine.scripts.size(), 2u);
    EXPECT_NE(Held(), nullptr);
    EXPECT_EQ(weapon->bombCharges, 0);
    EXPECT_EQ(magazine.lastCharged(), -1);
    Flick();
    Seconds(2.0);
    EXPECT_EQ(Held(), nullptr) << "no charge, no bomb";

    const std::string me = "Player#" + std::to_string(player->id());
    bus->BombRuneCheckRequest(player);
    bus->BombRuneCheckRequest(target);
    EXPECT_EQ(Count("OnBombRuneCheckAnswer(" + me + ", true)"), 1);
    EXPECT_EQ(CountPrefix("OnBombRuneCheckAnswer("), 1) << "only the weapon's own player is answered";
    bus->BombItemPickup(player, 1);
    EXPECT_EQ(magazine.lastCharged(), 0);
    Frames(1);
    EXPECT_NE(Held(), nullptr);
    bus->BombItemPickup(player, 5);
    EXPECT_EQ(weapon->bombCharges, 2) << "capped at the magazine size";
    bus->BombRuneCheckRequest(player);
    EXPECT_EQ(Count("OnBombRuneCheckAnswer(" + me + ", false)"), 1);
}

TEST_F(WeaponBombTest, TheMagazineBuildsAColumnOfIconsAndLightsThemOneAtATime) {
    BombMagazine& magazine = Object("Magazine", {0, 0, 0}).AddComponent<BombMagazine>();
    magazine.patronPrefab = &Shipped("MagazineIcon");
    magazine.offset = 50.0f;
    magazine.Setup(2, 3);
    ASSERT_EQ(magazine.scripts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(magazine.scripts[i]->transform().localPosition().y, 50.0f * static_cast<float>(i), 1e-4f);
        EXPECT_EQ(magazine.scripts[i]->outline->object().activeSelf() && magazine.scripts[i]->outline->enabled(), i < 2)
            << i;
    }
    EXPECT_EQ(magazine.lastCharged(), 1);
    magazine.AddCharge();
    magazine.AddCharge();  // already full
    EXPECT_EQ(magazine.lastCharged(), 2);
    for (int i = 0; i < 4; ++i) magazine.RemoveCharge();
    EXPECT_EQ(magazine.lastCharged(), -1);
}

// --- Runes

TEST_F(WeaponBombTest, RedBombRunesAddUpAndTheArcaneRuneSwapsARedBombIntoTheHandAndHalvesTheCharge) {
    Play();
    bus->RuneRedBomb(player, 1.0f, 0.35f, 1.0f);
    bus->RuneRedBomb(player, 1.0f, 0.35f, 1.0f);
    bus->RuneRedBomb(target, 1.0f, 0.35f, 10.0f);  // someone else's
    Flick();
    Seconds(1.05);
    ASSERT_NE(Held(), nullptr);
    EXPECT_EQ(Held()->damage, 2) << "made from the red template";
    Flick();
    Seconds(1.2);  // 2.3 s into the runes' 2 s
    ASSERT_NE(Held(), nullptr);
    EXPECT_EQ(Held()->damage, 1);

    Bomb* ordinary = Held();
    bus->RuneArcane(player, 1.0f, 5.0f);
    ASSERT_NE(Held(), ordinary);
    EXPECT_FALSE(ordinary->object().activeSelf());
    EXPECT_EQ(Held()->damage, 2);
    EXPECT_EQ(Held()->bombOwner, player);
    Flick();
    Seconds(0.55);  // twice as fast: 0.5 s
    EXPECT_NE(Held(), nullptr);
}

}  // namespace
