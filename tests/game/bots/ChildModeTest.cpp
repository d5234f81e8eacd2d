/*
 * Drives levels with waiting children through touches, rescues and drownings, and compares the
 * exact list of level events that the recorder heard. Each test adds its children first and then
 * calls Start, which attaches the touching bodies, hands the staged scene to the runtime and
 * begins listening. The touch cases go through the trigger of a child's touch area and let game
 * time pass. The ending cases skip the trigger and raise the rescue or the kill straight on the
 * bus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "game/bots/Bot_childMode.h"
#include "game/bots/ChildModeCondition.h"
#include "tests/game/bots/BotFixture.h"

namespace test {
namespace {

// A child level: children with their touch areas, a bot that is no child, the rescue win switched on.
class ChildModeTest : public BotFixture {
  public:
    // Must run before Start, which moves the staged scene away. The touch area hangs under the
    // bot, and ropes is filled in call order, so ropes[0] belongs to the first child added.
    Bot& AddChild(const std::string& name) {
        Bot& bot = AddBot(name, BotsTeam::PlayerTeam);
        bot.childMode = true;
        Bot_childMode& rope = Staged("Rescue", "Untagged", &bot.object()).AddComponent<Bot_childMode>();
        rope.script = &bot;
        ropes.push_back(&rope);
        return bot;
    }
    // Call once per test, after the children are added. The win setting is written before the
    // scene is adopted, so that it is in place when the level starts up.
    void Start(bool collectToWin = true) {
        settings->collectChildToWIn = collectToWin;
        playerBody = &player->AddComponent<engine::SphereCollider>();
        other = &AddBot("Other");
        otherBody = &other->object().AddComponent<engine::SphereCollider>();
        engine::Scene& level = runtime.AdoptScene(std::move(owned));
        // A fixed seed makes random draws in the level repeat from run to run.
        level.random().Seed(1);
        // Heard() is compared as a whole against these four events. A kill is not among them, so a
        // lost child shows only through the ending it brings about.
        recorder->Listen(bus->OnChildCollected);
        recorder->Listen(bus->OnTeamWin);
        recorder->Listen(bus->OnAllHappy);
        recorder->Listen(bus->OnGameOver);
        Frames(1);
    }

    std::vector<Bot_childMode*> ropes;
    Bot* other = nullptr;
    engine::SphereCollider* playerBody = nullptr;
    engine::SphereCollider* otherBody = nullptr;
};

// Who touches a waiting child, how often, and what the level hears two seconds later.
struct TouchCase {
    const char* name;
    bool byPlayer;
    // With 0 touches the byPlayer value has no effect.
    int touches;
    bool freed;
};
void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.name;
}

class ChildTouchTest : public ChildModeTest, public ::testing::WithParamInterface<TouchCase> {};

// Kid2 keeps waiting throughout, so freeing Kid does not finish the level; with a single child the
// win events would follow in the heard list and break the comparison.
TEST_P(ChildTouchTest, OnlyThePlayerFreesAWaitingChildAndOnlyOnce) {
    const TouchCase& c = GetParam();
    Bot& child = AddChild("Kid");
    AddChild("Kid2");
    Start();
    // The touches come with no frame between them, so in PlayerTwice the second one arrives while
    // the first release is still pending.
    for (int i = 0; i < c.touches; ++i) ropes[0]->OnTriggerEnter(c.byPlayer ? *playerBody : *otherBody);
    // The two waits bracket the release: at 1.9 s the child still waits, at 2.1 s it must be free.
    Seconds(1.9);
    EXPECT_TRUE(child.childMode) << "a child is released two seconds after the touch, not before";
    Seconds(0.2);
    EXPECT_EQ(child.childMode, !c.freed);
    EXPECT_EQ(ropes[0]->object().activeSelf(), !c.freed) << "the touch area goes with the release";
    const std::vector<std::string> expected =
        c.freed ? std::vector<std::string>{"OnChildCollected(Kid)"} : std::vector<std::string>{};
    // Comparing the whole list also catches a repeat: two touches must still give one
    // OnChildCollected entry.
    EXPECT_EQ(Heard(), expected);
}

INSTANTIATE_TEST_SUITE_P(Touches, ChildTouchTest,
                         ::testing::Values(TouchCase{"PlayerOnce", true, 1, true},
                                           TouchCase{"PlayerTwice", true, 2, true},
                                           TouchCase{"BotTouch", false, 1, false},
                                           TouchCase{"NoTouch", true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// What happens to the children of a three-child level, and how the level ends.
struct EndCase {
    const char* name;
    // Each step takes the next of the three children, so a row may hold at most three steps.
    std::vector<char> steps;  // 'c': the next child is freed, 'l': the next child falls into the water
    std::vector<std::string> heard;
};
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class ChildEndTest : public ChildModeTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ChildEndTest, TheLevelEndsWhenNoChildIsLeftToFree) {
    std::vector<Bot*> kids{&AddChild("A"), &AddChild("B"), &AddChild("C")};
    Start();
    std::size_t next = 0;
    for (char step : GetParam().steps) {
        Bot& kid = *kids[next++];
        if (step == 'c') {
            // The flag is cleared by hand because no touch area takes part here; the touch test
            // shows it false after a real release too.
            kid.childMode = false;
            bus->ChildCollected(&kid.object());
        } else {
            bus->KiilTargetInstantly(&kid.object());
        }
    }
    // No frame runs between the steps and this check, so the ending has to be raised within the
    // bus calls themselves.
    EXPECT_EQ(Heard(), GetParam().heard);
}

// An ending comes once no child waits, and one rescue is enough to win: with A and B freed and C
// lost the team wins, while three losses give OnGameOver alone. TwoFreed leaves C waiting and so
// hears no ending.
INSTANTIATE_TEST_SUITE_P(
    Ends, ChildEndTest,
    ::testing::Values(EndCase{"AllFreed",
                              {'c', 'c', 'c'},
                              {"OnChildCollected(A)", "OnChildCollected(B)", "OnChildCollected(C)", "OnTeamWin()",
                               "OnAllHappy()"}},
                      EndCase{"TwoFreed", {'c', 'c'}, {"OnChildCollected(A)", "OnChildCollected(B)"}},
                      EndCase{"OneLostThenRestFreed",
                              {'l', 'c', 'c'},
                              {"OnChildCollected(B)", "OnChildCollected(C)", "OnTeamWin()", "OnAllHappy()"}},
                      EndCase{"LastOneLost",
                              {'c', 'c', 'l'},
                              {"OnChildCollected(A)", "OnChildCollected(B)", "OnTeamWin()", "OnAllHappy()"}},
                      EndCase{"AllLost", {'l', 'l', 'l'}, {"OnGameOver()"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bot's own childMode is true here, yet IsChild is false, because it answers for the level's
// list and not for the flag. Freeing the only child then raises just the collect event.
TEST_F(ChildModeTest, WithoutTheRescueWinNoChildIsListedAndFreeingOneEndsNothing) {
    Bot& kid = AddChild("A");
    Start(false);
    EXPECT_TRUE(ChildModeCondition::Instance()->childsInScene.empty());
    EXPECT_FALSE(ChildModeCondition::IsChild(&kid.object()));
    kid.childMode = false;
    bus->ChildCollected(&kid.object());
    EXPECT_EQ(Heard(), std::vector<std::string>{"OnChildCollected(A)"});
}

}  // namespace
}  // namespace test
