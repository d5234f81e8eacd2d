/*
 * Holds the body that the test builder makes by default against the component values in the
 * shipped template files. The templates are read as plain JSON rather than instantiated, so the
 * expected numbers come straight from disk and the actual ones from the engine components'
 * getters. A missing component or field fails the test rather than skipping a comparison.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/FighterBody.h"
#include "tests/support/SceneFixture.h"

namespace {

// The root components of a shipped template, by type.
nlohmann::json RootComponent(const std::string& templateName, const std::string& type) {
    std::ifstream in(std::string(STICKBLAST_ASSET_DIR) + "/templates/" + templateName + ".json");
    // A file that cannot be opened leaves nothing to parse, so parse throws and the test fails
    // here.
    const nlohmann::json file = nlohmann::json::parse(in);
    for (const nlohmann::json& c : file["root"]["components"])
        if (c["type"] == type) return c;
    // The failure recorded here does not stop the test; the empty object returned below does,
    // because the first at() on it throws.
    ADD_FAILURE() << templateName << " has no " << type;
    return nlohmann::json::object();
}

float Number(const nlohmann::json& component, const char* field) {
    return component.at(field).get<float>();
}

// The default body is the shipped fighters' own: when a template changes and the builder does not follow, this
// fails, rather than tests going on with a body no level has.
TEST(FighterBodyTest, TheDefaultBodyIsTheShippedFightersBody) {
    test::SceneFixture fx;
    engine::SceneObject& o = fx.Build().CreateObject("Fighter");
    const test::FighterBody::Parts parts = test::FighterBody{.walks = true}.AddTo(o);
    for (const char* shipped : {"PlayerStickman", "BotStickman"}) {
        SCOPED_TRACE(shipped);
        const nlohmann::json body = RootComponent(shipped, "RigidBody");
        EXPECT_EQ(parts.body.mass(), Number(body, "mass"));
        EXPECT_EQ(parts.body.drag(), Number(body, "drag"));
        EXPECT_EQ(parts.body.angularDrag(), Number(body, "angularDrag"));
        EXPECT_EQ(parts.body.freezeRotation(), glm::bvec3(true));
        const nlohmann::json sphere = RootComponent(shipped, "SphereCollider");
        // The cast to a reference throws std::bad_cast if the builder made another kind of
        // collider.
        const auto& collider = dynamic_cast<const engine::SphereCollider&>(parts.collider);
        EXPECT_EQ(collider.radius(), Number(sphere, "radius"));
        // Only the height comes from the template; x and z are expected to be 0.
        EXPECT_EQ(collider.center(), glm::vec3(0.0f, sphere["center"][1].get<float>(), 0.0f));
    }
    const nlohmann::json agent = RootComponent("BotStickman", "NavAgent");
    // Fatal, since the lines below dereference the pointer.
    ASSERT_NE(parts.agent, nullptr);
    EXPECT_EQ(parts.agent->speed(), Number(agent, "speed"));
    EXPECT_EQ(parts.agent->acceleration(), Number(agent, "acceleration"));
    EXPECT_EQ(parts.agent->angularSpeed(), Number(agent, "angularSpeed"));
    EXPECT_EQ(parts.agent->radius(), Number(agent, "radius"));
    EXPECT_EQ(parts.agent->stoppingDistance(), Number(agent, "stoppingDistance"));
    EXPECT_EQ(parts.agent->updateRotation(), agent.at("updateRotation").get<bool>());
}

}  // namespace
