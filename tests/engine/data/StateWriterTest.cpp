/*
 * Checks the JSON that engine::DumpState makes of a scene. One component class, TestDumpAll,
 * declares a field of each kind under test, and a SceneFixture loads scene text that fills those
 * fields. The tests then read the dump by object index, component index and field name. The value
 * fields are proven by a round trip: the dump is loaded again and must dump the same. Object data
 * and references are compared with literals, so those tests also pin down the dump's layout.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/data/StateWriter.h"
#include "engine/data/Template.h"
#include "tests/support/SceneFixture.h"

namespace {

// A plain struct, not a component: its Fields is no override. It appears in TestDumpAll both alone
// and in a list, so nested objects and lists of them are both dumped.
struct TestDumpStage {
    int count = 0;
    std::vector<float> delays;
    void Fields(engine::FieldVisitor& v) {
        v.Field("count", count);
        v.Field("delays", delays);
    }
};

class TestDumpData : public engine::Asset {};

// Has no fields of its own. It serves as the target of a typed component reference and shows the
// enabled flag in the dump.
class TestDumpBody : public engine::Component {};

class TestDumpAll : public engine::Component {
  public:
    bool on = false;
    int n = 0;
    float f = 0.0f;
    std::string s;
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    engine::Color c{0.0f};
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> strings;
    std::vector<glm::vec3> points;
    std::vector<engine::Color> colors;
    TestDumpStage stage;
    std::vector<TestDumpStage> stages;
    // From here on the fields are references rather than values. kValues does not name them, so
    // they stay null in the round trip and get their own test.
    engine::SceneObject* object = nullptr;
    engine::Transform* transform = nullptr;
    TestDumpBody* body = nullptr;
    std::vector<engine::SceneObject*> objects;
    TestDumpData* data = nullptr;
    const engine::Template* spawn = nullptr;

    // The names given here are the JSON keys in both directions, loading and dumping. A key in
    // kValues needs a field of the same name here, because the round-trip test looks up every
    // kValues key in the dump.
    void Fields(engine::FieldVisitor& v) override {
        v.Field("on", on);
        v.Field("n", n);
        v.Field("f", f);
        v.Field("s", s);
        v.Field("v2", v2);
        v.Field("v3", v3);
        v.Field("c", c);
        v.Field("ints", ints);
        v.Field("floats", floats);
        v.Field("strings", strings);
        v.Field("points", points);
        v.Field("colors", colors);
        v.Field("stage", stage);
        v.Field("stages", stages);
        v.Field("object", object);
        v.Field("transform", transform);
        v.Field("body", body);
        v.Field("objects", objects);
        v.Field("data", data);
        v.Field("spawn", spawn);
    }
};

// Every value field, with values a float keeps exactly.
const nlohmann::json kValues = nlohmann::json::parse(R"({
    "on": true, "n": -4, "f": 2.5, "s": "text", "v2": [1.5, -2.0], "v3": [1.0, 2.0, 3.0],
    "c": [0.25, 0.5, 0.75, 1.0], "ints": [1, 2], "floats": [0.5], "strings": ["a", "b"],
    "points": [[1.0, 0.0, 0.0]], "colors": [[0.0, 0.0, 0.0, 1.0]],
    "stage": {"count": 3, "delays": [1.0, 2.0]}, "stages": [{"count": 1, "delays": []}, {"count": 2, "delays": [0.5]}]
})");

class StateWriterTest : public ::testing::Test {
  protected:
    // Runs before each test, ahead of any load, so that the type names and the two files exist
    // when scene text refers to them.
    void SetUp() override {
        auto& registry = engine::ComponentRegistry::Instance();
        registry.Register<TestDumpAll>("TestDumpAll");
        registry.Register<TestDumpBody>("TestDumpBody");
        registry.RegisterAsset<TestDumpData>("TestDumpData");
        fx.WriteFile("data/TestDumpData.json", R"({"type": "TestDumpData"})");
        fx.WriteFile("templates/TestDumpTpl.json", R"({"root": {"name": "T"}})");
    }

    // The scene's state after loading one object "A" whose TestDumpAll component carries `fields`.
    nlohmann::json StateWith(nlohmann::json fields) {
        // The parameter is a copy, so adding the type key changes neither kValues nor a dump
        // passed in by the caller.
        fields["type"] = "TestDumpAll";
        // The number of braces matters: nlohmann turns a list of string-led pairs into an object
        // and any other list into an array. The extra pair around the "name" and "components"
        // object makes "objects" an array with one element.
        const nlohmann::json scene = {{"objects", {{{"name", "A"}, {"components", {fields}}}}}};
        fx.Load(scene.dump());
        return engine::DumpState(fx.scene());
    }

    test::SceneFixture fx;
};

TEST_F(StateWriterTest, DumpedValueFieldsLoadBackToTheSameState) {
    // StateWith returns a temporary and the indexing yields a reference into it. Storing the
    // result as a value copies the fields out before the temporary is gone.
    const nlohmann::json first = StateWith(kValues)["objects"][0]["components"][0]["fields"];
    // Goes over the keys of kValues only, so the reference fields in the dump are not compared
    // here. The key is printed on failure to tell which field differs.
    for (const auto& [key, value] : kValues.items()) EXPECT_EQ(first[key], value) << key;
    // Feed the dump back in: the reference fields come out unset (null), which loads as unset again.
    const nlohmann::json second = StateWith(first)["objects"][0]["components"][0]["fields"];
    // Compares whole objects, so a field that is missing, added or changed on the second pass
    // fails, the null references included.
    EXPECT_EQ(second, first);
}

TEST_F(StateWriterTest, ObjectsCarryIdentityFlagsParentAndWorldPose) {
    fx.Load(R"({"objects": [
        {"name": "Root", "tag": "Player", "layer": 3, "position": [1, 0, 0], "scale": [2, 2, 2],
         "children": [{"name": "Kid", "active": false, "position": [0, 1, 0], "rotation": [0, 90, 0]}]},
        {"name": "Gone"}]})");
    // Gone is loaded like the others and then destroyed, with a frame stepped before the dump is
    // taken.
    fx.scene().Destroy(fx.Find("Gone"));
    fx.Step(test::kFrame);
    const nlohmann::json objects = engine::DumpState(fx.scene())["objects"];
    ASSERT_EQ(objects.size(), 2u);  // destroyed objects are left out
    const nlohmann::json& root = objects[0];
    EXPECT_EQ(root["name"], "Root");
    // Ids are not indexes: Root sits at index 0 but has id 1, and that id is what Kid gives as its
    // parent below.
    EXPECT_EQ(root["id"], 1);
    EXPECT_EQ(root["tag"], "Player");
    EXPECT_EQ(root["layer"], 3);
    EXPECT_EQ(root["parent"], nullptr);
    // The list is flat. Kid is nested under Root in the scene text but follows it here as an
    // element of its own.
    const nlohmann::json& kid = objects[1];
    EXPECT_EQ(kid["parent"], 1);
    EXPECT_EQ(kid["activeSelf"], false);
    EXPECT_EQ(kid["activeInHierarchy"], false);
    // Root is at (1, 0, 0) with scale 2 and no rotation, so Kid's local (0, 1, 0) becomes (1 +
    // 2*0, 0 + 2*1, 0) = (1, 2, 0).
    EXPECT_EQ(kid["position"], nlohmann::json({1.0, 2.0, 0.0}));  // world: under the scaled root
    // Kid sets no scale of its own; the 2 comes from Root.
    EXPECT_EQ(kid["scale"], nlohmann::json({2.0, 2.0, 2.0}));
    EXPECT_NEAR(kid["rotation"][1].get<double>(), 90.0, 1e-3);
}

TEST_F(StateWriterTest, ReferencesAreNamedByTargetIdAndClass) {
    fx.Load(R"({"objects": [
        {"name": "A", "components": [{"type": "TestDumpAll", "object": "@root/B", "transform": "@root/B",
            "body": "@root/B:TestDumpBody", "objects": ["@root/B", null], "data": "TestDumpData",
            "spawn": "TestDumpTpl"}]},
        {"name": "B", "components": [{"type": "TestDumpBody", "enabled": false}]}]})");
    const nlohmann::json objects = engine::DumpState(fx.scene())["objects"];
    const nlohmann::json& a = objects[0]["components"][0];
    EXPECT_EQ(a["type"], "TestDumpAll");
    EXPECT_EQ(a["enabled"], true);
    // An object reference is written as the name, a # and the id. B is the second object, so it
    // becomes B#2.
    EXPECT_EQ(a["fields"]["object"], "B#2");
    // A transform is written as its object, with no class added; a component reference adds a
    // colon and the class name.
    EXPECT_EQ(a["fields"]["transform"], "B#2");
    EXPECT_EQ(a["fields"]["body"], "B#2:TestDumpBody");
    // A null entry keeps its place in the list, so the positions still match the field.
    EXPECT_EQ(a["fields"]["objects"], nlohmann::json({"B#2", nullptr}));
    // Assets and templates have no scene id and are written by name alone.
    EXPECT_EQ(a["fields"]["data"], "TestDumpData");
    EXPECT_EQ(a["fields"]["spawn"], "TestDumpTpl");
    // The enabled flag stands beside "fields", not inside it, so even a component without fields
    // reports it.
    EXPECT_EQ(objects[1]["components"][0]["enabled"], false);
}

}  // namespace
