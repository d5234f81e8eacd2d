/*
 * Checks the question and answer between a pickup and whoever touches it: a yes hands the gift
 * over and removes the pickup, a no makes it flash, and silence leaves it lying. The parameterised
 * test builds a taker, drops the pickup at its feet, runs a few steps and reads the recorded
 * events, the pickup's active flag and its material. The two bomb tests follow the same exchange
 * over time, with an answer that changes and a wait that runs out.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/MeshRenderer.h"
#include "game/combat/Hitpoints.h"
#include "game/pickups/AskingPickup.h"
#include "game/pickups/Bomb_item.h"
#include "tests/game/pickups/PickupFixture.h"

namespace {

// How the fighter that touches the pickup answers its question.
enum class Reply { Yes, No, None };

struct HandshakeCase {
    const char* name;
    const char* pickup;  // template
    Reply reply;
    const char* gift;  // the event that hands the pickup over
};
void PrintTo(const HandshakeCase& c, std::ostream* os) {
    *os << c.name;
}

class HandshakeTest : public test::PickupFixture, public ::testing::WithParamInterface<HandshakeCase> {
  protected:
    // The health rune asks the fighter's hit points (hurt: yes, full: no); the bomb pickup asks its bomb
    // component (below the maximum: yes, full: no). A fighter with neither never answers.
    engine::SceneObject& Taker(const HandshakeCase& c) {
        const bool health = std::string(c.pickup) == "RuneHealth";
        if (c.reply == Reply::None) return Body("Taker", "Bot", {0, 0.5f, 0});
        engine::SceneObject& fighter = Fighter("Taker", "Player", {0, 0.5f, 0});
        // With a maximum of 1, a count of 0 leaves room and gives the yes, while a count of 1 is
        // already full and gives the no.
        if (!health) Answerer(fighter, c.reply == Reply::Yes ? 0 : 1, 1);
        // ChargeAnswerer subscribes in its first frame, so that frame has to pass before the
        // pickup asks; otherwise a willing fighter would look like a silent one.
        Frames(1);
        if (health && c.reply == Reply::Yes) fighter.GetComponent<Hitpoints>()->hp = 2;
        return fighter;
    }
};

TEST_P(HandshakeTest, AYesHandsThePickupOverOnceANoFlashesItAndSilenceLeavesItLying) {
    const HandshakeCase& c = GetParam();
    engine::SceneObject& taker = Taker(c);
    engine::SceneObject& pickup = Pickup(c.pickup, {0, 0, 0});
    AskingPickup& asking = *pickup.GetComponent<AskingPickup>();
    Steps(3);

    const std::string gift = std::string(c.gift) + "(" + Name(taker) + ", 1)";
    const std::string taken = "OnRuneTaken(" + Name(pickup) + ", " + Name(taker) + ")";
    const bool yes = c.reply == Reply::Yes;
    EXPECT_EQ(Count(gift), yes ? 1 : 0);
    EXPECT_EQ(Count(taken), yes ? 1 : 0);
    EXPECT_EQ(pickup.activeSelf(), !yes);
    // The taker still stands on the pickup here, so a refusal is caught while the flash material
    // is on. Silence must not flash, so it expects the normal material, as does a pickup that was
    // taken.
    const engine::Material* shown = asking.flash.rend->material();
    EXPECT_EQ(shown, c.reply == Reply::No ? asking.flash.lightMat : asking.flash.normMat);
    if (yes) return;

    // Once the fighter has left, the flash ends and the pickup looks as before.
    taker.transform().SetPosition({6, 0.5f, 6});
    Seconds(0.6);
    EXPECT_EQ(asking.flash.rend->material(), asking.flash.normMat);
    EXPECT_TRUE(pickup.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Pickups, HandshakeTest,
    ::testing::Values(HandshakeCase{"HealthRuneHurt", "RuneHealth", Reply::Yes, "OnHealTarget"},
                      HandshakeCase{"HealthRuneFull", "RuneHealth", Reply::No, "OnHealTarget"},
                      HandshakeCase{"HealthRuneUnanswered", "RuneHealth", Reply::None, "OnHealTarget"},
                      HandshakeCase{"ChargesBelowMax", "BombPickup", Reply::Yes, "OnBombItemPickup"},
                      HandshakeCase{"ChargesFull", "BombPickup", Reply::No, "OnBombItemPickup"},
                      HandshakeCase{"ChargesUnanswered", "BombPickup", Reply::None, "OnBombItemPickup"}),
    [](const ::testing::TestParamInfo<HandshakeCase>& info) { return std::string(info.param.name); });

using BombPickupTest = test::PickupFixture;

TEST_F(BombPickupTest, AFullFighterStandingOnItTakesItTheStepAfterSpendingACharge) {
    engine::SceneObject& fighter = Fighter("Player", "Player", {0, 0.5f, 0});
    test::ChargeAnswerer& charges = Answerer(fighter, 2, 2);
    engine::SceneObject& pickup = Pickup("BombPickup", {0, 0, 0});
    Steps(10);
    EXPECT_TRUE(pickup.activeSelf());
    EXPECT_EQ(CountPrefix("OnBombItemPickup("), 0);

    // Nobody moves between the two halves, so the pickup has to ask again while the contact lasts.
    // One charge of two now gives a yes, and the gift of 1 brings the count back to 2.
    charges.charges = 1;
    Steps(2);
    EXPECT_FALSE(pickup.activeSelf());
    EXPECT_EQ(charges.charges, 2);
}

TEST_F(BombPickupTest, AFighterThatNeverAnswersKeepsItFromOthersOnlyUntilTheWatchdogDropsTheWait) {
    Body("Silent", "BOSS", {0, 0.5f, 0});
    engine::SceneObject& willing = Fighter("Willing", "Bot", {0.2f, 0.5f, 0});
    Answerer(willing, 0, 3);
    Frames(1);
    engine::SceneObject& pickup = Pickup("BombPickup", {0, 0, 0});
    const Bomb_item& item = *pickup.GetComponent<Bomb_item>();
    // The check relies on Silent being asked before Willing, although both touch the pickup. While
    // that question is open, Willing gets nothing even though it has 0 of 3 charges.
    Steps(3);
    ASSERT_NE(item.waiting(), nullptr);
    EXPECT_EQ(item.waiting()->name(), "Silent");  // the boss is asked like any fighter
    EXPECT_TRUE(pickup.activeSelf());

    Seconds(0.3);  // 0.2 s of waiting and a step or two
    EXPECT_FALSE(pickup.activeSelf());
    EXPECT_EQ(Count("OnBombItemPickup(" + Name(willing) + ", 1)"), 1);
}

}  // namespace
