/*
 * Checks the development helper components in two ways. The arena test runs the simulator from its
 * command line on the test level, lets it write its state as JSON, and looks up objects and
 * component fields in the result. The audio test loads a single component into a scene of its own,
 * calls it directly and watches the mixer's volumes as time is stepped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/Mixer.h"
#include "game/util/AudioManagerTest.h"
#include "game/util/RegisterUtil.h"
#include "tests/engine/audio/AudioSceneFixture.h"
#include "tests/support/SimRun.h"

namespace {

namespace fs = std::filesystem;

// The development test components on the shipped test arena, through the real simulator.
class DevComponentsSimTest : public test::SimRun {
  protected:
    nlohmann::json StateAt(double seconds) {
        const fs::path level = fs::path(STICKBLAST_TEST_DIR).parent_path() / "assets" / "levels" / "test_arena.json";
        // Every call writes to this same file. That works because the state is parsed and returned
        // before another run can overwrite it.
        const fs::path state = dir / "state.json";
        const Result r = Run(
            Sim("--level " + level.string() + " --seconds " + std::to_string(seconds) + " --state " + state.string()));
        EXPECT_EQ(r.code, 0) << r.err;
        return nlohmann::json::parse(Slurp(state));
    }
    static const nlohmann::json& Object(const nlohmann::json& state, const std::string& name) {
        for (const auto& o : state["objects"])
            if (o["name"] == name) return o;
        // The function returns a reference, so the not-found case needs a value that outlives the
        // call. ADD_FAILURE marks the test as failed but does not leave it.
        static const nlohmann::json none;
        ADD_FAILURE() << "no object " << name;
        return none;
    }
    static nlohmann::json Field(const nlohmann::json& state, const std::string& object, const std::string& type,
                                const std::string& field) {
        for (const auto& c : Object(state, object)["components"])
            if (c["type"] == type) return c["fields"][field];
        ADD_FAILURE() << object << " has no " << type;
        return nullptr;
    }
};

TEST_F(DevComponentsSimTest, TheTestArenasToolsRunTheirSwitchesOnce) {
    // Two separate runs from the start of the level, not one run looked at twice; comparing them
    // relies on both playing out alike.
    const auto early = StateAt(0.5);
    const auto later = StateAt(1.5);
    EXPECT_TRUE(Object(early, "SoundMarker")["activeSelf"].get<bool>()) << "shown by the sound switch";
    EXPECT_FALSE(Object(later, "SoundMarker")["activeSelf"].get<bool>()) << "for a second";
    EXPECT_EQ(Field(later, "Dancer", "Animator", "condition"), 2) << "the happy clip after at most a second";
    EXPECT_EQ(Field(later, "DevTools", "TestDelemnie", "result"), -1.5) << "the remainder keeps the sign of a";
    EXPECT_EQ(Field(later, "TimeInput", "TextInputToInt", "time"), 2.5);
    EXPECT_EQ(Field(later, "DevTools", "TestThrow", "throwNow"), false);
    // Index 2 is z. The ball must cover more than half a unit along it between 0.5 s and 1.5 s.
    const double moved =
        Object(later, "Ball")["position"][2].get<double>() - Object(early, "Ball")["position"][2].get<double>();
    EXPECT_GT(moved, 0.5) << "thrown once and still rolling";
}

class AudioManagerTestComponentTest : public test::AudioSceneFixture {};

TEST_F(AudioManagerTestComponentTest, PauseGameTurnsMusicAndEffectsDownToThePausedSnapshotOverASecond) {
    RegisterUtilComponents();
    scenes.Load(R"({"objects": [{"name": "Tools", "components": [
        {"type": "AudioManagerTest", "pausedMusic": -20, "pausedSfx": -10}]}]})");
    scenes.Step(test::kFrame);
    scenes.Get<AudioManagerTest>("Tools").PauseGame();
    scenes.Step(0.5);
    // Half of the one second fade has passed: half way from 0 to -20 is -10, and half way to -10
    // is -5.
    EXPECT_NEAR(audio.mixer().GroupVolume(engine::MixerGroup::Music), -10.0f, 0.5f);
    EXPECT_NEAR(audio.mixer().GroupVolume(engine::MixerGroup::Sfx), -5.0f, 0.5f);
    scenes.Step(0.6);
    // 1.1 s in all, past the end of the fade, so the targets must be met exactly.
    EXPECT_EQ(audio.mixer().GroupVolume(engine::MixerGroup::Music), -20.0f);
    EXPECT_EQ(audio.mixer().GroupVolume(engine::MixerGroup::Sfx), -10.0f);
}

}  // namespace
