/*
 * Loads small scenes and one data asset to check that bad field values stop the load and that
 * values on the limits pass. ThingScene wraps a component list into a scene, the fixture registers
 * the game's components before any load, and a refused load is recognised by the LoadError it
 * throws. The table of refused values and the test of accepted edge values belong together: a
 * changed limit usually touches both.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/LoadError.h"
#include "game/RegisterGame.h"
#include "game/audio/CompositeAudioEvent.h"
#include "game/bots/Bot.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestName.h"

// The limits and required links the game's components declare beside their fields, as a level load reads them.

namespace {

// A scene of one object "Arena/Thing" carrying the components given (a JSON list).
std::string ThingScene(const std::string& components) {
    // The text goes in unescaped between the brackets, so one string may hold several components
    // separated by commas.
    return R"({"objects": [{"name": "Arena", "children": [{"name": "Thing", "components": [)" + components + "]}]}]}";
}

class FieldMarks : public ::testing::Test {
  protected:
    // The components are registered before a test body runs, because the scenes name them by type.
    FieldMarks() { RegisterGameComponents(); }

    test::SceneFixture scenes;
};

struct RefusedCase {
    std::string what;
    std::string components;
    std::string field;  // as the problem names it: "Class.field"
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.what;
}

class FieldMarksRefused : public FieldMarks, public ::testing::WithParamInterface<RefusedCase> {};

// Each row must be wrong in one field only, since exactly one problem is expected. That is why the
// field of view row also fills camHolder: the row before it shows that a missing holder is a
// problem of its own.
TEST_P(FieldMarksRefused, TheLoadFailsNamingObjectAndField) {
    const RefusedCase& c = GetParam();
    try {
        scenes.Load(ThingScene(c.components));
        FAIL() << "the scene loaded";
    } catch (const engine::LoadError& error) {
        // An assertion rather than an expectation, because the next line reads the first problem
        // and must not run on an empty list.
        ASSERT_EQ(error.problems().size(), 1u) << error.what();
        const std::string& problem = error.problems()[0];
        EXPECT_NE(problem.find("\"Arena/Thing\""), std::string::npos) << problem;
        // The colon and space end the field name, so a longer name that merely starts the same way
        // does not match.
        EXPECT_NE(problem.find(c.field + ": "), std::string::npos) << problem;
    }
}

// Several rows sit one step past a limit whose last good value is loaded further down: 101 against
// 100 for haterChance, 3 against 2 for team, 1001 against 1000 for kill, 0 against 1 for heal and
// hatCost.
INSTANTIATE_TEST_SUITE_P(
    Subsystems, FieldMarksRefused,
    ::testing::Values(
        RefusedCase{"hater chance above 100 percent", R"({"type": "Bot", "haterChance": 101})", "Bot.haterChance"},
        RefusedCase{"team past the last one", R"({"type": "Bot", "team": 3})", "Bot.team"},
        RefusedCase{"bowling ball without its body", R"({"type": "Bowl_ball"})", "Bowl_ball.rb"},
        RefusedCase{"health rune that heals nothing", R"({"type": "Rune_Health", "heal": 0})", "Rune_Health.heal"},
        RefusedCase{"free hat", R"({"type": "HatAutoBuyer", "hatCost": 0})", "HatAutoBuyer.hatCost"},
        RefusedCase{"negative respawn cooldown", R"({"type": "RuneManager", "spawnColdown": -1})",
                    "RuneManager.spawnColdown"},
        RefusedCase{"kill worth more than 1000 points", R"({"type": "ScoreManager", "kill": 1001})",
                    "ScoreManager.kill"},
        RefusedCase{"kill-feed line list with a hole", R"({"type": "KillBar_ui", "killers": [null]})",
                    "KillBar_ui.killers[0]"},
        RefusedCase{"music louder than full volume", R"({"type": "MatchMusic", "volume": 1.5})", "MatchMusic.volume"},
        RefusedCase{"camera rig without its holder", R"({"type": "CameraFollow"})", "CameraFollow.camHolder"},
        RefusedCase{"field of view of 180 degrees",
                    R"({"type": "CameraFollow", "camHolder": "@root/Arena", "FOVmin": 180})", "CameraFollow.FOVmin"},
        RefusedCase{"negative shake duration",
                    R"({"type": "DrovikCameraShake", "player": "@root/Arena", "duration": -0.3})",
                    "DrovikCameraShake.duration"},
        RefusedCase{"negative lifetime", R"({"type": "DelayDisable", "lifeTime": -1})", "DelayDisable.lifeTime"}),
    test::ByWhat());

// Data assets are held to their marks as scene files are: a composite sound's entry needs its event.
TEST_F(FieldMarks, ASoundEntryWithoutItsEventIsRefusedNamingFileAndField) {
    // The entry has a weight but no event. The expected message gives the place as an index into
    // the list, so the first entry is Entries[0].
    scenes.WriteFile("data/Mixed.json", R"({"type": "CompositeAudioEvent", "fields": {"Entries": [{"Weight": 1}]}})");
    try {
        scenes.assets().Get<CompositeAudioEvent>("Mixed");
        FAIL() << "the asset loaded";
    } catch (const engine::LoadError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("data/Mixed.json"), std::string::npos) << message;
        EXPECT_NE(message.find("CompositeAudioEvent.Entries[0].Event: "), std::string::npos) << message;
    }
}

// The ends of each range are values a designer may write.
TEST_F(FieldMarks, ValuesOnTheEdgesOfTheirRangesLoad) {
    // A refused value would throw out of Load and fail the test, so loading without an exception
    // is the main check here.
    scenes.Load(ThingScene(R"({"type": "Bot", "haterChance": 100, "sucideChance": 0, "team": 2},
        {"type": "Rune_Health", "heal": 1}, {"type": "HatAutoBuyer", "hatCost": 1},
        {"type": "ScoreManager", "kill": 1000, "damageTarget": 0}, {"type": "MatchMusic", "volume": 1},
        {"type": "CameraFollow", "camHolder": "@root/Arena", "FOB_boss_ajust": 0})"));
    EXPECT_EQ(scenes.Get<Bot>("Arena/Thing").haterChance, 100);
}

}  // namespace
