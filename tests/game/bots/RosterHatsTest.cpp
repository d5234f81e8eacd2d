/*
 * Checks how BotHats picks a hat at the start, swaps it for the crown at the match end and drops
 * it after death. MakeHatBot stages a bot with its hats, each test sets the chance and the choice,
 * and Begin then makes the roll. The roll tests pick a seed by its first draw and replay the
 * generator to predict a random hat. The other tests set the chance to 100, so that a hat is worn
 * before the event under test is raised.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/bots/BotHats.h"
#include "game/combat/Hitpoints.h"
#include "game/combat/PushReciever_hats.h"
#include "tests/game/bots/BotFixture.h"

namespace {

using test::BotFixture;

// A bot with three hats on its head, one hat for child mode and a hidden crown. Tagged apart from "Bot" so
// that its Bot component draws no numbers: the hat roll is the level's first draw.
struct HatBot {
    // Plain pointers into the staged scene; this struct owns none of the objects.
    engine::SceneObject* root;
    Bot* bot;
    BotHats* hats;
    Hitpoints* hp;
    engine::SceneObject* crown;
};

// Call before Begin. The chance, randomHat and hatNumber are left for the caller to set.
HatBot MakeHatBot(BotFixture& f, const std::string& name) {
    engine::SceneObject& root = f.Staged(name, "Untagged");
    root.transform().SetPosition({1.0f, 0.0f, 2.0f});
    Bot& bot = root.AddComponent<Bot>();
    auto& hp = root.AddComponent<Hitpoints>();
    hp.main = &root;
    hp.hp = 3;
    auto& hats = root.AddComponent<BotHats>();
    hats.botScript = &bot;
    hats.hp = &hp;
    hats.main = &root;
    engine::SceneObject& head = f.Staged("Head", "Untagged", &root);
    head.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    // The digit in each name equals the hat's index in the list, so hatNumber 1 must leave H1.
    for (const char* hat : {"H0", "H1", "H2"}) hats.hatsPrefabs.push_back(&f.Staged(hat, "Hats", &head));
    hats.hatsChildsPrefabs.push_back(&f.Staged("C0", "Hats", &head));
    engine::SceneObject& crown = f.Staged("Crown", "Untagged", &head);
    // Hidden from the start, so an active crown later can only come from the match end.
    crown.SetActive(false);
    hats.crown = &crown;
    return {&root, &bot, &hats, &hp, &crown};
}

struct RollCase {
    std::string label;
    int hatChanche;
    // Tells which first percent draws suit the row; the seed is searched to satisfy it.
    std::function<bool(int)> firstDraw;
    bool randomHat;
    int hatNumber;
    bool childMode;
    std::string kept;  // empty: every hat stays as placed
};
void PrintTo(const RollCase& c, std::ostream* os) {
    *os << c.label;
}

class RosterHatsRoll : public BotFixture, public ::testing::WithParamInterface<RollCase> {};

// A hat is worn when the draw is at or below the chance: 50 against 50 wins, 51 loses, and a draw
// of 0 wins even at chance 0. On a loss curHat stays null and no hat is destroyed.
TEST_P(RosterHatsRoll, KeepsTheChosenHatAndDestroysTheRestOfItsList) {
    const RollCase& c = GetParam();
    const HatBot b = MakeHatBot(*this, "A");
    b.hats->hatChanche = c.hatChanche;
    b.hats->randomHat = c.randomHat;
    b.hats->hatNumber = c.hatNumber;
    b.bot->childMode = c.childMode;
    const std::uint64_t seed = SeedWhoseFirstPercent(c.firstDraw);
    std::string kept = c.kept;
    // Replays the same seed: the first draw is spent on the chance, the second picks index 0, 1 or
    // 2. The order and the bounds must match what BotHats draws, or the predicted name is wrong.
    if (c.randomHat) {
        engine::Random probe(seed);
        probe.Percent();
        kept = "H" + std::to_string(probe.Range(0, 3));
    }
    Begin(seed);
    Frames(1);
    EXPECT_EQ(b.hats->curHat ? b.hats->curHat->name() : "", kept);
    const auto& list = c.childMode ? b.hats->hatsChildsPrefabs : b.hats->hatsPrefabs;
    for (const engine::SceneObject* hat : list) {
        // An empty name means that the roll was lost, so every hat in the list counts as kept.
        const bool keeps = kept.empty() || hat->name() == kept;
        EXPECT_EQ(hat->destroyed(), !keeps) << hat->name();
        EXPECT_TRUE(!keeps || hat->activeInHierarchy()) << hat->name();
    }
    // The list that was not chosen from must come through untouched, whatever the roll gave.
    const auto& other = c.childMode ? b.hats->hatsPrefabs : b.hats->hatsChildsPrefabs;
    for (const engine::SceneObject* hat : other) EXPECT_FALSE(hat->destroyed()) << hat->name();
}

// The rows sit on both sides of the limit, with draws 0 and 1 at chance 0, and 50 and 51 at chance
// 50. In the last two rows any draw will do, since the chance is 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, RosterHatsRoll,
    ::testing::Values(
        RollCase{"ZeroChanceStillWearsAHatOnADrawOfZero", 0, [](int d) { return d == 0; }, false, 1, false, "H1"},
        RollCase{"ZeroChanceWithADrawOfOneLeavesTheHatsAsPlaced", 0, [](int d) { return d == 1; }, false, 1, false, ""},
        RollCase{"ADrawEqualToTheChanceWins", 50, [](int d) { return d == 50; }, false, 2, false, "H2"},
        RollCase{"ADrawAboveTheChanceLoses", 50, [](int d) { return d == 51; }, false, 2, false, ""},
        RollCase{"ARandomHatIsTheSecondDraw", 100, [](int) { return true; }, true, 0, false, ""},
        RollCase{"AChildChoosesFromTheChildList", 100, [](int) { return true; }, false, 0, true, "C0"}),
    [](const ::testing::TestParamInfo<RollCase>& info) { return info.param.label; });

class RosterHats : public BotFixture {};

// Both bots need a worn hat, because curHat is read through for each; chance 100 ensures it.
TEST_F(RosterHats, TheTopScorerIsCrownedAtTheMatchEndAndTakesItsHatOff) {
    const HatBot a = MakeHatBot(*this, "A");
    const HatBot b = MakeHatBot(*this, "B");
    for (const HatBot* h : {&a, &b}) {
        h->hats->hatChanche = 100;
        h->hats->randomHat = false;
    }
    Begin();
    scores->AddGamer(a.root, "A");
    scores->AddGamer(b.root, "B");
    // The points follow the order of the AddGamer calls, so A has 2 and B has 7, and B is crowned.
    scores->points = {2, 7};
    bus->GameOver();
    EXPECT_TRUE(b.crown->activeSelf());
    EXPECT_FALSE(b.hats->curHat->activeSelf());
    EXPECT_FALSE(a.crown->activeSelf());
    EXPECT_TRUE(a.hats->curHat->activeSelf());
}

class RosterHatsDrop : public BotFixture, public ::testing::WithParamInterface<bool> {};

// The drop is bracketed in time: at 0.3 s the hat is still on the bot without a body, and at 0.4 s
// it is loose.
TEST_P(RosterHatsDrop, TheHatFallsOffAThirdOfASecondAfterDeath) {
    const HatBot b = MakeHatBot(*this, "A");
    b.hats->hatChanche = 100;
    b.hats->randomHat = false;
    Begin();
    engine::SceneObject* hat = b.hats->curHat;
    ASSERT_NE(hat, nullptr);
    // Taken before the death, as the height from which the fall is measured.
    const glm::vec3 worn = hat->transform().position();
    if (GetParam())
        b.hp->OnExplode.Raise();
    else
        b.hp->OnDeath.Raise();
    Seconds(0.3);
    EXPECT_TRUE(hat->IsDescendantOf(*b.root));
    EXPECT_EQ(hat->GetComponent<engine::RigidBody>(), nullptr);
    Seconds(0.1);
    EXPECT_EQ(hat->parent(), nullptr);
    auto* body = hat->GetComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_NE(hat->GetComponent<engine::BoxCollider>(), nullptr);
    ASSERT_NE(hat->GetComponent<PushReciever_hats>(), nullptr);
    // The push receiver must point at the very body that the drop added to this hat.
    EXPECT_EQ(hat->GetComponent<PushReciever_hats>()->rb, body);
    Seconds(0.5);
    // Being detached is not enough: the hat must have sunk by more than 0.1 within the half
    // second, which shows that its body really moves.
    EXPECT_LT(hat->transform().position().y, worn.y - 0.1f);
}

INSTANTIATE_TEST_SUITE_P(DeathOrExplosion, RosterHatsDrop, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The parameter is true for OnExplode and false for OnDeath, the same
                             // way round as in the test body.
                             return info.param ? std::string("Explode") : std::string("Death");
                         });

}  // namespace
