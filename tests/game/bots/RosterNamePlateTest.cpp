/*
 * Checks when a bot's name plate appears, where it is drawn and which events take it away. The
 * fixture wires the name component of fighter A to its hitpoints and bot by hand, so a test can
 * still change settings before Begin() brings the scene to life. A test then raises events on the
 * bus or the hitpoints, lets time pass and reads the outcome from Shown() or the plate's screen
 * position. The event and settings tables run as parameterised suites over the same fixture.
 */
#include <functional>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bots/Bot_name.h"
#include "game/bots/Bot_name_containter.h"
#include "game/combat/Hitpoints.h"
#include "tests/game/bots/BotFixture.h"

namespace {

using test::BotFixture;

constexpr float kOffset = 2.0f;

// A bot whose name plate is the shipped template, drawn 2 units above it.
class RosterNamePlate : public BotFixture {
  public:
    RosterNamePlate() {
        root = &Staged("A", "Bot");
        bot = &root->AddComponent<Bot>();
        hp = &root->AddComponent<Hitpoints>();
        hp->main = root;
        hp->hp = 3;
        name = &root->AddComponent<Bot_name>();
        name->main = root;
        name->hp = hp;
        name->botScript = bot;
        name->uiPrefab = &Shipped("BotNamePlate");
        name->uiOffset = kOffset;
        name->iAmPlayer = true;
        // A second fighter, there so that a bowling ball can hit somebody who is not the plate's
        // owner.
        other = &Staged("B", "Bot");
    }

    // A missing plate counts as hidden, so callers need no null check first.
    bool Shown() const { return name->plate() && name->plate()->object().activeInHierarchy(); }
    glm::vec2 PlateOnScreen() const {
        return name->plate()->object().GetComponent<engine::RectTransform>()->Screen().pivot;
    }
    // Projects the root's current position, so it must be read after the move it is compared with:
    // for a root at (1.5, 0, 4) it projects (1.5, 2, 4).
    glm::vec2 Expected() const {
        const glm::vec3 p = camera->WorldToScreenPoint(root->transform().position() + glm::vec3(0, kOffset, 0));
        return {p.x, p.y};
    }

    engine::SceneObject* root = nullptr;
    engine::SceneObject* other = nullptr;
    Bot* bot = nullptr;
    Hitpoints* hp = nullptr;
    Bot_name* name = nullptr;
};

TEST_F(RosterNamePlate, ShowsTheNameAndAFlagASecondAfterTheStartAndFollowsTheBot) {
    Begin();
    ASSERT_NE(name->plate(), nullptr);
    EXPECT_FALSE(name->currentName.empty());
    const auto* container = name->plate()->object().GetComponent<Bot_name_containter>();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->txt->text(), name->currentName);
    const engine::Sprite* flag = container->flagImg->sprite();
    EXPECT_TRUE(flag == &flags[0] || flag == &flags[1]);
    EXPECT_FALSE(Shown());
    bus->GameStarted();
    // 0.9 s and then 1.1 s bracket the one-second delay without relying on the exact frame.
    Seconds(0.9);
    EXPECT_FALSE(Shown());
    Seconds(0.2);
    EXPECT_TRUE(Shown());
    root->transform().SetPosition({1.5f, 0.0f, 4.0f});
    Frames(1);
    const glm::vec2 expected = Expected();
    EXPECT_NEAR(PlateOnScreen().x, expected.x, 0.01f);
    EXPECT_NEAR(PlateOnScreen().y, expected.y, 0.01f);
    EXPECT_NEAR(name->screenPoint().x, expected.x, 0.01f);
}

struct HideCase {
    std::string label;
    std::function<void(RosterNamePlate&)> happen;
    bool hidden;
};
void PrintTo(const HideCase& c, std::ostream* os) {
    *os << c.label;
}

class RosterNamePlateHides : public RosterNamePlate, public ::testing::WithParamInterface<HideCase> {};

TEST_P(RosterNamePlateHides, HidesAtTheMatchEndAndAtItsFightersDeath) {
    Begin();
    bus->GameStarted();
    Seconds(1.1);
    ASSERT_TRUE(Shown());
    GetParam().happen(*this);
    Frames(1);
    EXPECT_EQ(Shown(), !GetParam().hidden);
}

TEST_P(RosterNamePlateHides, APlateHiddenBeforeItsDelayStaysHidden) {
    Begin();
    bus->GameStarted();
    // Halfway through the delay; the check comes at 1.5 s, half a second after the plate would
    // have appeared.
    Seconds(0.5);
    GetParam().happen(*this);
    Seconds(1.0);
    EXPECT_EQ(Shown(), !GetParam().hidden);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RosterNamePlateHides,
    ::testing::Values(HideCase{"GameOver", [](RosterNamePlate& f) { f.bus->GameOver(); }, true},
                      HideCase{"Death", [](RosterNamePlate& f) { f.hp->OnDeath.Raise(); }, true},
                      HideCase{"Explode", [](RosterNamePlate& f) { f.hp->OnExplode.Raise(); }, true},
                      HideCase{"BowledOver", [](RosterNamePlate& f) { f.bus->BowlBall_Kill(f.root); }, true},
                      HideCase{"AnotherBowledOver", [](RosterNamePlate& f) { f.bus->BowlBall_Kill(f.other); }, false}),
    [](const ::testing::TestParamInfo<HideCase>& info) { return info.param.label; });

TEST_F(RosterNamePlate, AChildsPlateWaitsUntilTheChildIsFreed) {
    bot->childMode = true;
    Begin();
    bus->GameStarted();
    Seconds(1.5);
    // 1.5 s is past the normal delay, and the freed child still has to wait a full second: hidden
    // after 0.9 s, shown after 1.1 s.
    EXPECT_FALSE(Shown());
    bot->childMode = false;
    Seconds(0.9);
    EXPECT_FALSE(Shown());
    Seconds(0.2);
    EXPECT_TRUE(Shown());
}

struct NoPlateCase {
    std::string label;
    bool nicknames;
    bool iAmPlayer;
};
void PrintTo(const NoPlateCase& c, std::ostream* os) {
    *os << c.label;
}

class RosterNamePlateAbsent : public RosterNamePlate, public ::testing::WithParamInterface<NoPlateCase> {};

TEST_P(RosterNamePlateAbsent, OnlySuppliesTheName) {
    // Both switches are set before Begin(), since the plate is expected to be missing as soon as
    // it returns.
    settings->nicknamessUI = GetParam().nicknames;
    name->iAmPlayer = GetParam().iAmPlayer;
    Begin();
    EXPECT_EQ(name->plate(), nullptr);
    EXPECT_FALSE(name->currentName.empty());
}

// Each case turns off one of the two conditions and keeps the other, so either alone is enough to
// suppress the plate.
INSTANTIATE_TEST_SUITE_P(Cases, RosterNamePlateAbsent,
                         ::testing::Values(NoPlateCase{"NicknamesOff", false, true},
                                           NoPlateCase{"NotMarked", true, false}),
                         [](const ::testing::TestParamInfo<NoPlateCase>& info) { return info.param.label; });

}  // namespace
