/*
 * Plays the shipped level new_lvl_3 with the stick pushed fully right or left, then reads the
 * final state dump to see where the cone of sight and its camera point. StateAfterTurning makes
 * the run and returns the parsed dump, Holders picks objects out of it by component type, and
 * Field and Heading read the values to compare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/SimRun.h"

namespace {

// The player's cone of sight on a shipped level, read from the state dump after the player has turned.
class ViewConeSimTest : public test::SimRun, public ::testing::WithParamInterface<float> {
  protected:
    // The stick is pushed from 0.2 s to 0.8 s and then released, which leaves 0.7 s for the turn
    // to settle before the state is written at 1.5 s.
    nlohmann::json StateAfterTurning(float joyX) {
        const auto input = File(
            "input.jsonl", "{\"t\": 0.2, \"joy\": [" + std::to_string(joyX) + ", 0]}\n{\"t\": 0.8, \"joy\": [0, 0]}\n");
        const auto state = dir / "state.json";
        const Result r =
            Run(Sim("--level new_lvl_3 --seconds 1.5 --input " + input.string() + " --state " + state.string()));
        EXPECT_EQ(r.code, 0) << r.err;
        return nlohmann::json::parse(Slurp(state));
    }
    // The objects holding a component of `type`.
    static std::vector<nlohmann::json> Holders(const nlohmann::json& state, const std::string& type) {
        // An object with two components of the type is listed twice, so the size counts components
        // rather than objects.
        std::vector<nlohmann::json> found;
        for (const auto& o : state["objects"])
            for (const auto& c : o["components"])
                if (c["type"] == type) found.push_back(o);
        return found;
    }
    // Gives an empty string when the object has no such component. When it has one, the field must
    // be present, because operator[] on a const json cannot add a missing key.
    static std::string Field(const nlohmann::json& object, const std::string& type, const std::string& field) {
        for (const auto& c : object["components"])
            if (c["type"] == type) return c["fields"][field];
        return "";
    }
    static float Heading(const nlohmann::json& object) {
        // Folds the y angle in degrees into -180 to 180, so that a left turn stored as 270 reads
        // as -90 and can be compared with 90 * joyX.
        return std::remainder(object["rotation"][1].get<float>(), 360.0f);
    }
};

TEST_P(ViewConeSimTest, OnlyThePlayerHasAConeAndItAndItsEyeTurnWhereThePlayerTurns) {
    const float joyX = GetParam();
    const nlohmann::json state = StateAfterTurning(joyX);
    const auto cones = Holders(state, "ConeOfSightRenderer");
    ASSERT_EQ(cones.size(), 1u) << "the bots carry no cone";
    const nlohmann::json& cone = cones[0];
    EXPECT_TRUE(cone["activeInHierarchy"].get<bool>());
    EXPECT_NEAR(Heading(cone), 90.0f * joyX, 1.0f);
    const std::string eyeRef = Field(cone, "ConeOfSightRenderer", "ViewCamera");
    for (const auto& eye : Holders(state, "Camera")) {
        // The reference starts with the camera's name and id as "name#id", so finding that text at
        // position 0 picks the cone's own camera and passes over the others.
        if (eyeRef.rfind(eye["name"].get<std::string>() + "#" + std::to_string(eye["id"].get<int>()), 0) != 0) continue;
        EXPECT_NEAR(Heading(eye), Heading(cone), 1.0f) << "the eye looks along the cone";
        return;
    }
    ADD_FAILURE() << "no eye " << eyeRef;
}

INSTANTIATE_TEST_SUITE_P(Joystick, ViewConeSimTest, ::testing::Values(1.0f, -1.0f),
                         [](const auto& i) { return std::string(i.param > 0 ? "Right" : "Left"); });

}  // namespace
