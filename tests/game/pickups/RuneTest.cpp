/*
 * Checks pickups that ask no question: the effect runes go to the first taker whoever it is, and
 * the gold bar goes only to the player. The tests place fighters and pickup on the same spot, run
 * three steps and read the recorded events. For runes the order of the events matters as well as
 * their number.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/pickups/GoldBar.h"
#include "tests/game/pickups/PickupFixture.h"

namespace {

struct EffectCase {
    const char* name;
    const char* rune;    // template
    const char* effect;  // the event announcing the effect
};
void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.name;
}

class EffectRuneTest : public test::PickupFixture, public ::testing::WithParamInterface<EffectCase> {};

// The taker's own components apply the effect; the rune only announces it, then that it was taken.
TEST_P(EffectRuneTest, TheFirstOfTwoTakersInOneStepGetsTheEffectAndTheRuneIsTakenOnce) {
    engine::SceneObject& first = Fighter("First", "Player", {0, 0.5f, 0});
    Fighter("Second", "Bot", {0.1f, 0.5f, 0});
    // Both fighters are in place and have had a frame before the rune appears, so they touch it in
    // the same step and neither gets a head start.
    Frames(1);
    engine::SceneObject& rune = Pickup(GetParam().rune, {0, 0, 0});
    Steps(3);

    // The prefix stops after the comma because the values that follow differ from rune to rune.
    // One match for any taker and one for First together prove that Second got nothing.
    const std::string effect = std::string(GetParam().effect) + "(" + Name(first) + ",";
    ASSERT_EQ(CountPrefix(std::string(GetParam().effect) + "("), 1);
    EXPECT_EQ(CountPrefix(effect), 1);
    EXPECT_EQ(CountPrefix("OnRuneTaken("), 1);
    // The ASSERT above guarantees at least one recorded line, so back() has something to return.
    const auto& lines = recorder->lines();
    EXPECT_EQ(lines.back(), "OnRuneTaken(" + Name(rune) + ", " + Name(first) + ")");  // after the effect
    EXPECT_FALSE(rune.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Runes, EffectRuneTest,
                         ::testing::Values(EffectCase{"Speed", "RuneSpeed", "OnRuneSpeed"},
                                           EffectCase{"RedBomb", "RuneRedBomb", "OnRuneRedBomb"},
                                           EffectCase{"Arcane", "RuneArcane", "OnArcaneRune"}),
                         [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

using GoldBarTest = test::PickupFixture;

TEST_F(GoldBarTest, OnlyThePlayerTakesIt) {
    Fighter("Bot", "Bot", {0, 0.5f, 0});
    Frames(1);
    engine::SceneObject& bar = Pickup("GoldBar", {0, 0, 0});
    Steps(3);
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_EQ(Count("OnGoldTaken()"), 0);

    // The same bar is used again, so the bot's three steps of contact must not have used it up or
    // blocked it for the player.
    Fighter("Player", "Player", {0, 0.5f, 0});
    Steps(3);
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_EQ(Count("OnGoldTaken()"), 1);
}

}  // namespace
