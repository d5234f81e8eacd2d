/*
 * Holds `check` to its exact output for a sound level and for levels with one fault each, and
 * holds the simulator's state file to the units and limits in its schema. Both tests build their
 * level with Arena, which merges a patch into a known good level and returns JSON text; that text
 * is saved through File and its path goes on the command line.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/SimRun.h"
#include "tests/support/TestName.h"

namespace {

// A small arena of the game's own components: a bot with its hit points, a bomb with its body, a walker on
// the navigation surface. `patch` is merged into the component of class `type`.
std::string Arena(const std::string& type, const nlohmann::json& patch) {
    // The bot sits one level down, so its expected path has two parts, "Bots/Bot 1". Links are
    // paths from the root, and a component is picked by its type after a colon.
    nlohmann::json level = nlohmann::json::parse(R"({"objects": [
        {"name": "Arena", "components": [{"type": "NavSurface", "size": [20, 10, 20]}]},
        {"name": "Bots", "children": [{"name": "Bot 1", "components": [
            {"type": "Hitpoints", "main": "@root/Bots/Bot 1", "hp": 3}]}]},
        {"name": "Bomb", "components": [{"type": "RigidBody", "mass": 1},
            {"type": "Bomb", "rb": "@root/Bomb:RigidBody", "damage": 1, "detonateDelay": 2}]},
        {"name": "Walker", "components": [{"type": "NavAgent", "speed": 3.5}]}]})");
    // References all the way down make the patch land in `level` itself. For an object with
    // children, only its first child's components are searched. A type that matches nothing leaves
    // the arena valid without a word, so a misspelt type shows up as a missing problem.
    for (nlohmann::json& object : level["objects"]) {
        nlohmann::json& holder = object.contains("children") ? object["children"][0] : object;
        // update replaces the keys it is given and keeps the rest: {"hp": -3} overwrites 3 and
        // leaves `main` alone. A null is stored as a value and does not remove the key.
        for (nlohmann::json& component : holder["components"])
            if (component["type"] == type) component.update(patch);
    }
    return level.dump();
}

struct CheckCase {
    std::string what;
    std::string type;     // the component the patch goes into
    std::string patch;    // JSON merged into it
    std::string problem;  // the one line `check` prints after the file name; empty when the file is valid
};
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.what;
}

// Each row after the first breaks one field of the sound arena. 2147483647 still fits a 32-bit
// int, so it tests the limit and not overflow; 1e300 fits a double but not a float, whose largest
// value is about 3.4e38.
const CheckCase kCheckCases[] = {
    {"valid arena", "Bomb", "{}", ""},
    {"required link left empty", "Hitpoints", R"({"main": null})",
     R"(object "Bots/Bot 1": Hitpoints.main: a required link is not set)"},
    {"negative hit points", "Hitpoints", R"({"hp": -3})",
     R"(object "Bots/Bot 1": Hitpoints.hp: -3 is below the minimum 0)"},
    {"damage past its limit", "Bomb", R"({"damage": 2147483647})",
     R"(object "Bomb": Bomb.damage: 2147483647 is above the maximum 100)"},
    {"negative fuse", "Bomb", R"({"detonateDelay": -1})",
     R"(object "Bomb": Bomb.detonateDelay: -1 is below the minimum 0)"},
    {"non-finite float", "NavAgent", R"({"speed": 1e300})",
     R"(object "Walker": NavAgent.speed: 1e+300 is not a finite float (beyond a float's range))"},
};

class CheckCommandTest : public test::SimRun, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckCommandTest, RefusesNamingFileObjectPathAndField) {
    const CheckCase& c = GetParam();
    const auto file = File("arena.json", Arena(c.type, nlohmann::json::parse(c.patch)));
    const Result r = Run("check " + file.string());
    // A sound file must also leave the error stream empty, so a stray warning fails this case.
    if (c.problem.empty()) {
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, "no problems found\n");
        EXPECT_EQ(r.err, "");
        return;
    }
    EXPECT_EQ(r.code, 1);
    // The whole stream is compared, so a second problem reported for the same fault fails too.
    EXPECT_EQ(r.err, "arena.json: " + c.problem + "\n");  // named from the folder it is checked in
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckCommandTest, ::testing::ValuesIn(kCheckCases), test::ByWhat());

class StateUnitsTest : public test::SimRun {};

TEST_F(StateUnitsTest, TheStateFileGivesUnitsAndLimitsInItsSchema) {
    // An empty patch leaves the arena as it is.
    const auto level = File("arena.json", Arena("Bomb", nlohmann::json::object()));
    const auto state = dir / "state.json";
    const Result r = Run(Sim("--level " + level.string() + " --seconds 0.1 --state " + state.string()));
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json schema = nlohmann::json::parse(Slurp(state))["schema"];
    // Whole entries are compared, so an extra or missing key fails: `hp` has a limit but no units,
    // and `main` is just marked required.
    EXPECT_EQ(schema["NavAgent"]["speed"], nlohmann::json({{"limit", ">= 0"}, {"units", "world units/s"}}));
    EXPECT_EQ(schema["Bomb"]["detonateDelay"], nlohmann::json({{"limit", ">= 0"}, {"units", "s"}}));
    EXPECT_EQ(schema["Hitpoints"]["hp"], nlohmann::json({{"limit", "0 to 1000"}}));
    EXPECT_EQ(schema["Hitpoints"]["main"], nlohmann::json({{"required", true}}));
}

}  // namespace
