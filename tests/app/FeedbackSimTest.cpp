/*
 * Runs the simulator on shipped and small test levels and checks the feedback meant for the
 * player: events that reach a listener, HUD pieces, camera shake, rumble and pause. The runs go
 * through Summary, which expects a clean exit; the checks then read its last output line, a trace
 * file or a state file. Those files have fixed names in the test's folder, so each is parsed
 * before the next run replaces it. Some tests take a time from one run and look at the scene in
 * another, which relies on runs with the same arguments repeating exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/SimRun.h"

namespace {

namespace fs = std::filesystem;

// Bus events that a shipped level may raise while nothing listens, and why.
const std::set<std::string> kMayGoUnheard = {
    // A fighter's own notification, offered to its other components; nothing needs to act on it.
    "OnHpchanged",
    // The bomb the player holds is thrown at game over, when the camera has already stopped reacting to throws.
    "OnCameraFarLittle",
    // Told when a bot of the player's team dies; no component of the game acts on it.
    "OnPlayerTeamMemberDead",
};

// Turns the summary's counts into readable entries and leaves out the excused names: two shakes
// without a listener become "OnCameraShake x2". An empty result means that nothing unexpected went
// unheard.
std::vector<std::string> Unheard(const nlohmann::json& summary) {
    std::vector<std::string> names;
    for (const auto& [name, count] : summary["unheardEvents"].items())
        if (!kMayGoUnheard.contains(name)) names.push_back(name + " x" + std::to_string(count.get<int>()));
    return names;
}

class FeedbackSimTest : public test::SimRun {
  protected:
    // Uses EXPECT because ASSERT can't be used in a function that returns a value; after a failed
    // run the last line is therefore still parsed.
    nlohmann::json Summary(const std::string& args) {
        const Result r = Run(Sim(args));
        EXPECT_EQ(r.code, 0) << r.err;
        return LastLine(r.out);
    }
    std::vector<nlohmann::json> Trace(const std::string& args) {
        const auto trace = dir / "trace.jsonl";
        // The summary itself is dropped: the call is made for the run, its exit check and the
        // trace file it leaves behind.
        Summary(args + " --trace " + trace.string());
        return TraceLines(trace);
    }
    // Gets the scene at a moment by ending a run there and reading the state it saves, so each
    // moment looked at costs a whole run from the start.
    nlohmann::json StateAt(const std::string& level, double seconds, const std::string& input = "") {
        const auto state = dir / "state.json";
        Summary("--level " + level + " --seconds " + std::to_string(seconds) + Input(input) + " --state " +
                state.string());
        return nlohmann::json::parse(Slurp(state));
    }
    // Without a script the option is left out altogether. The leading space lets the result be
    // appended directly to other arguments.
    std::string Input(const std::string& input) {
        return input.empty() ? "" : " --input " + File("input.jsonl", input).string();
    }
    // Takes the first object with that name. A missing one is recorded as a failure and the origin
    // is returned, so the test goes on but can't pass.
    static glm::vec3 Position(const nlohmann::json& state, const std::string& name) {
        for (const auto& o : state["objects"])
            if (o["name"] == name) return {o["position"][0], o["position"][1], o["position"][2]};
        ADD_FAILURE() << "no object " << name;
        return glm::vec3(0.0f);
    }
    // How far the shaker stands from its holder: 0 at rest.
    static float ShakeOffset(const nlohmann::json& state) {
        return glm::distance(Position(state, "CamShake"), Position(state, "CamHolder"));
    }
    // The empty default lets trace lines without an event name be passed over instead of raising
    // an error.
    static std::vector<nlohmann::json> Events(const std::vector<nlohmann::json>& trace, const std::string& name) {
        std::vector<nlohmann::json> found;
        for (const auto& l : trace)
            if (l.value("event", "") == name) found.push_back(l);
        return found;
    }
};

// --- Nothing raised into the void ----------------------------------------------------------------------------

TEST_F(FeedbackSimTest, EveryShippedLevelUnderTheAutopilotRaisesOnlyEventsSomebodyHears) {
    const fs::path levels = fs::path(STICKBLAST_TEST_DIR).parent_path() / "assets" / "levels";
    std::set<fs::path> files;  // sorted, so failures read in the same order every run
    for (const auto& entry : fs::directory_iterator(levels))
        if (entry.path().extension() == ".json") files.insert(entry.path());
    // With no level found the loop below would do nothing and the test would pass.
    ASSERT_FALSE(files.empty());
    for (const fs::path& level : files)
        for (int seed : {1, 2}) {
            // The run stops when the next level is asked for, or after 200 s if the match is still
            // going on. Two seeds give each level two different matches.
            const auto summary = Summary("--level " + level.string() +
                                         " --autoplay --until-next-level --seconds 200 --seed " + std::to_string(seed));
            EXPECT_EQ(Unheard(summary), std::vector<std::string>{}) << level.filename() << " seed " << seed;
        }
}

TEST_F(FeedbackSimTest, ASceneWithoutItsCameraShakerIsCaughtRaisingShakesNobodyHears) {
    const auto broken = Summary("--level " + TestLevel("player_death") + " --seconds 2");
    // Shows that unheard events really are counted, which gives the empty lists of the test above
    // their meaning. The default 0 makes a missing entry fail the comparison instead of throwing.
    EXPECT_EQ(broken["unheardEvents"].value("OnCameraShake", 0), 2) << broken.dump();
    const auto wired = Summary("--level " + TestLevel("camera_shake") + " --seconds 2");
    EXPECT_FALSE(wired["unheardEvents"].contains("OnCameraShake")) << wired.dump();
}

// --- HUD switches ---------------------------------------------------------------------------------------------

// Every shipped level links its rating, kill feed and countdown to UI_manager (the countdown only where the level
// has one), and each shows exactly when its switch is on.
TEST_F(FeedbackSimTest, EveryShippedLevelShowsTheHudPiecesItsSwitchesAskFor) {
    const fs::path levels = fs::path(STICKBLAST_TEST_DIR).parent_path() / "assets" / "levels";
    std::set<fs::path> files;
    for (const auto& entry : fs::directory_iterator(levels))
        if (entry.path().extension() == ".json") files.insert(entry.path());
    for (const fs::path& level : files) {
        SCOPED_TRACE(level.filename().string());
        const auto state = StateAt(level.string(), 1.0);
        // Both point into the state parsed above, so they hold only for this level. They stay null
        // when no object has such a component.
        const nlohmann::json* links = nullptr;
        const nlohmann::json* settings = nullptr;
        for (const auto& o : state["objects"])
            for (const auto& c : o["components"]) {
                if (c["type"] == "UI_manager") links = &c["fields"];
                if (c["type"] == "GameSettings") settings = &c["fields"];
            }
        if (!links) continue;  // a level without a HUD
        ASSERT_NE(settings, nullptr);
        // Each pair names the field of UI_manager that links the piece and the GameSettings switch
        // that must agree with it.
        const std::pair<const char*, const char*> pieces[] = {
            {"ratingUI", "liveRatingUI"}, {"killBars", "killBarUI"}, {"timer", "useTimer"}};
        for (const auto& [link, flag] : pieces) {
            const nlohmann::json& target = (*links)[link];
            // Only the countdown may be left unlinked; for the other two pieces a null link is a
            // failure.
            if (target.is_null()) {
                EXPECT_EQ(std::string(link), "timer") << link << " is not linked";
                continue;
            }
            // A link is saved as the object's name and id, in the form "Player#7". The id is
            // needed because several objects may share a name.
            const auto shown = std::find_if(state["objects"].begin(), state["objects"].end(), [&](const auto& o) {
                return o["name"].template get<std::string>() + "#" + std::to_string(o["id"].template get<int>()) ==
                       target;
            });
            ASSERT_NE(shown, state["objects"].end()) << target;
            EXPECT_EQ((*shown)["activeSelf"], (*settings)[flag]) << link;
        }
    }
}

// --- Shake and rumble ----------------------------------------------------------------------------------------

TEST_F(FeedbackSimTest, AHitOnThePlayerShakesTheViewAndAsksForARumble) {
    const auto trace = Trace("--level " + TestLevel("camera_shake") + " --seconds 2");
    const auto hits = Events(trace, "OnDamageTarget");
    ASSERT_EQ(hits.size(), 1u);
    ASSERT_EQ(hits[0]["args"]["target"], "Player#7");
    // The frame of the single hit is the reference: the shake and the rumble must come in the same
    // frame, not merely soon after.
    const auto frame = hits[0]["frame"];
    const auto shakes = Events(trace, "OnCameraShake");
    const auto rumbles = Events(trace, "OnVibrateCreate");
    // The run may hold other shakes too, so one is enough, provided that it falls on the hit's
    // frame and doesn't depend on the distance.
    const bool shookUnconditionally = std::any_of(shakes.begin(), shakes.end(), [&](const nlohmann::json& e) {
        return e["frame"] == frame && e["args"]["checkForDist"] == false;
    });
    EXPECT_TRUE(shookUnconditionally);
    ASSERT_EQ(rumbles.size(), 1u);
    EXPECT_EQ(rumbles[0]["frame"], frame);
    // Being raised isn't enough: something must be listening for the rumble to have an effect.
    EXPECT_GE(rumbles[0]["subscribers"].get<int>(), 1);
}

TEST_F(FeedbackSimTest, AnExplosionNearThePlayerMovesTheCameraAtOnceAndItComesBackToRestAfterTheShake) {
    const auto trace = Trace("--level " + TestLevel("camera_shake") + " --seconds 2");
    const auto shakes = Events(trace, "OnCameraShake");
    ASSERT_FALSE(shakes.empty());
    // The last shake is taken so that no later one can move the camera again while its return to
    // rest is checked.
    const double at = shakes.back()["t"].get<double>();
    const double duration = 0.3;  // the level's shaker
    // For a shake at 1.0 s the four samples fall at 0.95, 1.05, 1.1 and 1.35 s: before it, twice
    // during it and 0.05 s after its end. The rest position is compared exactly, so the shaker
    // must return fully and not just come close.
    EXPECT_EQ(ShakeOffset(StateAt(TestLevel("camera_shake"), at - 0.05)), 0.0f);
    EXPECT_GT(ShakeOffset(StateAt(TestLevel("camera_shake"), at + 0.05)), 0.01f);
    EXPECT_GT(ShakeOffset(StateAt(TestLevel("camera_shake"), at + 0.1)), 0.01f);
    EXPECT_EQ(ShakeOffset(StateAt(TestLevel("camera_shake"), at + duration + 0.05)), 0.0f);
}

// --- Pause -----------------------------------------------------------------------------------------------------

TEST_F(FeedbackSimTest, APausedMatchStandsStillUntilResumedAndThenGoesOnWhereItStopped) {
    // The same level without a pause gives the time that the hit would normally have.
    const auto plain = Events(Trace("--level " + TestLevel("camera_shake") + " --seconds 3"), "OnDamageTarget");
    ASSERT_EQ(plain.size(), 1u);
    const double hit = plain[0]["t"].get<double>();
    // Paused at 0.2 s, then Resume (the row selected on pausing) pressed 1 s later.
    const std::string input = "{\"t\": 0.2, \"press\": \"pause\"}\n{\"t\": 1.2, \"press\": \"confirm\"}\n";
    const auto paused =
        Events(Trace("--level " + TestLevel("camera_shake") + " --seconds 3" + Input(input)), "OnDamageTarget");
    ASSERT_EQ(paused.size(), 1u);
    // The pause lasts from 0.2 to 1.2 s while the trace's clock runs on, so a hit at 1.5 s in the
    // plain run is expected at 2.5 s. Two frames of tolerance, at 60 a second, allow for the
    // presses taking effect on whole frames.
    EXPECT_NEAR(paused[0]["t"].get<double>() - hit, 1.0, 2.0 / 60.0);
}

}  // namespace
