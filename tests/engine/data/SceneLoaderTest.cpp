/*
 * Loads scene files written by the tests and checks both the objects that come out and the exact
 * problems reported for bad files. Good levels go through the fixture's Load, after which the
 * tests look up objects by path and compare fields, poses, references and wake order. Bad levels
 * go through LoadProblems, which loads into a scene of its own and returns the problem lines.
 * SetUp registers the test classes and writes the shared assets and the template, since the levels
 * refer to them by name. The wake log is shared by the tests and has to be emptied before each
 * one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationList.h"
#include "engine/data/LoadError.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Template.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::SceneObject;
using Lines = std::vector<std::string>;

// A plain record used both as a single field and as a list item. A key the file leaves out keeps
// the default given here, so {"delay": 1.5} still has count 1.
struct TestLoadWave {
    int count = 1;
    float delay = 0.0f;
    void Fields(engine::FieldVisitor& v) {
        v.Field("count", count);
        v.Field("delay", delay);
    }
};

class TestLoadData : public engine::Asset {
  public:
    int level = 0;
    void Fields(engine::FieldVisitor& v) override { v.Field("level", level); }
};

// Exists to be the wrong class: a field that wants TestLoadData must refuse an asset of this one.
class TestLoadOtherData : public engine::Asset {};

class TestLoadBody : public engine::Component {};

// One list for the whole process, made on first use. Entries stay from test to test unless SetUp
// clears them.
Lines& WakeLog() {
    static Lines lines;
    return lines;
}

// Writes down the order in which components wake.
class TestLoadProbe : public engine::Component {
  public:
    std::string label;
    void Fields(engine::FieldVisitor& v) override { v.Field("label", label); }

  protected:
    void OnWake() override { WakeLog().push_back(label); }
};

// Has one field for each kind of value the tests load: numbers, text, vectors, a colour, an enum,
// lists, references and records. The initial values are chosen so that a test can tell a loaded
// value from one the file left alone.
class TestLoadMover : public engine::Component {
  public:
    // Files give the mode as a number counted from zero, so 2 means Fly.
    enum class Mode { Walk, Run, Fly };

    float speed = 1.0f;
    int lives = 3;
    bool armed = false;
    std::string label = "none";
    glm::vec2 offset{0.0f};
    glm::vec3 dir{0.0f, 0.0f, 1.0f};
    engine::Color tint{1.0f};
    Mode mode = Mode::Walk;
    std::vector<int> ids;
    std::vector<glm::vec3> points;
    // The references start null and are filled from strings in the file. An object path serves for
    // main, and for hand, which receives that object's transform. body needs a path ending in
    // ":TestLoadBody", while data and spawn take the bare name of a file under data or templates.
    // The component does not own what these point to.
    SceneObject* main = nullptr;
    engine::Transform* hand = nullptr;
    TestLoadBody* body = nullptr;
    std::vector<SceneObject*> targets;
    TestLoadData* data = nullptr;
    const engine::Template* spawn = nullptr;
    TestLoadWave first;
    std::vector<TestLoadWave> waves;
    // Not listed in Fields, so a file cannot set it; it changes only through the Boost operation.
    int boosts = 0;

    // The order of these calls shows in the error tests: problems with known fields are listed in
    // this order, not in the order the keys have in the file.
    void Fields(engine::FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("lives", lives);
        v.Field("armed", armed);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("dir", dir);
        v.Field("tint", tint);
        v.Field("mode", mode);
        v.Field("ids", ids);
        v.Field("points", points);
        v.Field("main", main);
        v.Field("hand", hand);
        v.Field("body", body);
        v.Field("targets", targets);
        v.Field("data", data);
        v.Field("spawn", spawn);
        v.Field("first", first);
        v.Field("waves", waves);
    }
    void Operations(engine::OperationList& ops) override {
        // The only operation of this class, so a button that asks it for "Jump" is reported.
        ops.Add("Boost", [this] { ++boosts; });
    }
};

class SceneLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& registry = engine::ComponentRegistry::Instance();
        registry.Register<TestLoadMover>("TestLoadMover");
        registry.Register<TestLoadBody>("TestLoadBody");
        registry.Register<TestLoadProbe>("TestLoadProbe");
        registry.RegisterAsset<TestLoadData>("TestLoadData");
        registry.RegisterAsset<TestLoadOtherData>("TestLoadOtherData");
        fx.WriteFile("data/TestShared.json", R"({"type": "TestLoadData", "fields": {"level": 7}})");
        fx.WriteFile("data/TestOther.json", R"({"type": "TestLoadOtherData"})");
        // Its level is text where an integer is needed. The file does no harm by lying in the
        // folder; its errors come up when a level refers to it.
        fx.WriteFile("data/TestBroken.json", R"({"type": "TestLoadData", "fields": {"level": "high"}})");
        // Inside a template "@root" is the template's own root object, so "@root/Lid" finds the
        // child without the name "Crate" in the path. In a level file the paths start from the
        // scene, as in "@root/Enemy".
        fx.WriteFile("templates/TestCrate.json", R"({"root": {
            "name": "Crate", "position": [0, 1, 0],
            "components": [{"type": "TestLoadMover", "speed": 2, "main": "@root/Lid", "label": "crate"}],
            "children": [{"name": "Lid", "components": [{"type": "TestLoadBody"}]}]}})");
        // Without this, the labels of an earlier test in the same process would stand before those
        // of the current one.
        WakeLog().clear();
    }

    // Loads levels/<name>.json of the fixture's assets into a fresh scene and returns the problems.
    Lines LoadProblems(const std::string& name) {
        // A separate scene, not the fixture's current one, so that it can be inspected after a
        // failed load.
        engine::Scene scene(fx.runtime(), name);
        try {
            engine::SceneLoader(fx.assets()).Load(scene, name);
        } catch (const engine::LoadError& e) {
            // Checked on each failure that passes through here, so the error cases below also
            // prove that no half-built objects are left behind.
            EXPECT_TRUE(scene.objects().empty()) << "a failed load must leave the scene empty";
            return e.problems();
        }
        return {};
    }

    test::SceneFixture fx;
};

TEST_F(SceneLoaderTest, NestedChildrenGetTheirPoseTagsLayersAndFieldValues) {
    // Two values test conversions: lives is written 2.0 and is accepted as the integer 2, though
    // 2.5 is refused elsewhere, and mode 2 becomes Fly. Rotation is given in degrees about x, y
    // and z.
    fx.Load(R"({"objects": [
        {"name": "Player", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
         "scale": [2, 2, 2],
         "components": [{"type": "TestLoadMover", "speed": 5, "lives": 2.0, "armed": true, "label": "hero",
                         "offset": [0.5, -1], "dir": [1, 0, 0], "tint": [0.1, 0.2, 0.3, 0.4], "mode": 2,
                         "ids": [4, 5], "points": [[1, 1, 1], [2, 2, 2]],
                         "first": {"count": 9}, "waves": [{"count": 2, "delay": 0.5}, {"delay": 1.5}]}],
         "children": [{"name": "Hand", "position": [0, 0, 1], "children": [{"name": "Grip", "active": false}]}]}
    ]})");
    SceneObject& player = fx.Find("Player");
    EXPECT_EQ(player.tag(), "Player");
    EXPECT_EQ(player.layer(), 8);
    EXPECT_NEAR(player.transform().eulerAngles().y, 90.0f, 1e-3f);
    // The hand's local (0,0,1) turned 90 degrees about y and doubled: two units along +x from the player.
    const glm::vec3 hand = fx.Find("Player/Hand").transform().position();
    // The player stands at (1, 2, 3), so the two units along x give 1 + 2 = 3, with y and z
    // unchanged. The tolerance is for rounding in the rotation.
    EXPECT_NEAR(hand.x, 3.0f, 1e-4f);
    EXPECT_NEAR(hand.y, 2.0f, 1e-4f);
    EXPECT_NEAR(hand.z, 3.0f, 1e-4f);
    EXPECT_FALSE(fx.Find("Player/Hand/Grip").activeSelf());

    const auto& m = fx.Get<TestLoadMover>("Player");
    EXPECT_EQ(m.speed, 5.0f);
    EXPECT_EQ(m.lives, 2);
    EXPECT_TRUE(m.armed);
    EXPECT_EQ(m.label, "hero");
    EXPECT_EQ(m.offset, glm::vec2(0.5f, -1.0f));
    EXPECT_EQ(m.dir, glm::vec3(1, 0, 0));
    EXPECT_EQ(m.tint, engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.mode, TestLoadMover::Mode::Fly);
    EXPECT_EQ(m.ids, (std::vector<int>{4, 5}));
    EXPECT_EQ(m.points, (std::vector<glm::vec3>{glm::vec3(1), glm::vec3(2)}));
    // Only count is given for this record, which shows that a record can be filled in part.
    EXPECT_EQ(m.first.count, 9);
    ASSERT_EQ(m.waves.size(), 2u);
    EXPECT_EQ(m.waves[0].count, 2);
    EXPECT_EQ(m.waves[1].count, 1);  // unset in the file: the record's default
    EXPECT_EQ(m.waves[1].delay, 1.5f);
}

// Fixes what an author may leave out: tag, layer, active state, pose and component fields all have
// defaults, and a reference that is not given stays null.
TEST_F(SceneLoaderTest, ObjectsWithOnlyANameKeepEveryDefault) {
    fx.Load(R"({"objects": [{"name": "Plain", "components": [{"type": "TestLoadMover"}]}]})");
    SceneObject& o = fx.Find("Plain");
    EXPECT_EQ(o.tag(), "Untagged");
    EXPECT_EQ(o.layer(), 0);
    EXPECT_TRUE(o.activeInHierarchy());
    EXPECT_EQ(o.transform().position(), glm::vec3(0));
    EXPECT_EQ(o.transform().lossyScale(), glm::vec3(1));
    const auto& m = fx.Get<TestLoadMover>("Plain");
    EXPECT_EQ(m.speed, 1.0f);
    EXPECT_EQ(m.label, "none");
    EXPECT_EQ(m.main, nullptr);
    EXPECT_TRUE(m.waves.empty());
}

TEST_F(SceneLoaderTest, ReferencesReachObjectsTransformsComponentsAssetsAndTemplates) {
    // Player is listed before Enemy, so its references point forward to an object that comes later
    // in the file and have to be resolved regardless of order. Enemy is also inactive, which must
    // not hide it from a reference. The null in targets has to keep its place in the list.
    fx.Load(R"({"objects": [
        {"name": "Player", "components": [{"type": "TestLoadMover",
            "main": "@root/Enemy", "hand": "@root/Player/Hand", "body": "@root/Enemy:TestLoadBody",
            "targets": ["@root/Enemy", null, "@root/Player/Hand/Grip"], "data": "TestShared", "spawn": "TestCrate"}],
         "children": [{"name": "Hand", "children": [{"name": "Grip"}]}]},
        {"name": "Enemy", "active": false, "components": [{"type": "TestLoadMover"}, {"type": "TestLoadBody"}]}
    ]})");
    const auto& m = fx.Get<TestLoadMover>("Player");
    SceneObject& enemy = fx.Find("Enemy");
    EXPECT_EQ(m.main, &enemy);
    EXPECT_EQ(m.hand, &fx.Find("Player/Hand").transform());
    EXPECT_EQ(m.body, enemy.GetComponent<TestLoadBody>());
    EXPECT_EQ(m.targets, (std::vector<SceneObject*>{&enemy, nullptr, &fx.Find("Player/Hand/Grip")}));
    // Compares addresses, not contents: the field must point to the very asset the store hands out
    // under that name, so components that name the same asset share it.
    EXPECT_EQ(m.data, &fx.assets().Get<TestLoadData>("TestShared"));
    EXPECT_EQ(m.data->level, 7);
    EXPECT_EQ(m.spawn, &fx.assets().GetTemplate("TestCrate"));
}

TEST_F(SceneLoaderTest, ComponentsAreMadeAndWokenInFileOrderDepthFirst) {
    fx.Load(R"({"objects": [
        {"name": "A", "components": [{"type": "TestLoadProbe", "label": "a1"}, {"type": "TestLoadProbe", "label": "a2"}],
         "children": [{"name": "B", "components": [{"type": "TestLoadProbe", "label": "b"}]}]},
        {"name": "C", "components": [{"type": "TestLoadProbe", "label": "c"}]}
    ]})");
    // A wakes its own components first, then comes its child B, and only then its sibling C. The
    // object ids below follow the same walk and start at 1.
    EXPECT_EQ(WakeLog(), (Lines{"a1", "a2", "b", "c"}));
    EXPECT_EQ(fx.Find("A").id(), 1);
    EXPECT_EQ(fx.Find("A/B").id(), 2);
    EXPECT_EQ(fx.Find("C").id(), 3);
}

TEST_F(SceneLoaderTest, AComponentMarkedDisabledLoadsDisabled) {
    fx.Load(R"({"objects": [{"name": "A", "components": [{"type": "TestLoadMover", "enabled": false}]}]})");
    EXPECT_FALSE(fx.Get<TestLoadMover>("A").enabled());
}

TEST_F(SceneLoaderTest, TemplateCopiesTakeTheirNamePoseAndOverrides) {
    // An override key is a child path, a colon and a component type; an empty path, as in
    // ":TestLoadMover", means the root of the copy. References in override values are read from
    // the level's root, so the lid is "@root/Crate 1/Lid" with the copy's new name. The last copy
    // gives no name and keeps "Crate" from the template.
    fx.Load(R"({"objects": [
        {"name": "Player"},
        {"template": "TestCrate", "name": "Crate 1", "position": [5, 0, 0],
         "overrides": {":TestLoadMover": {"speed": 9, "targets": ["@root/Player", "@root/Crate 1/Lid"]},
                       "Lid:TestLoadBody": {"enabled": false}}},
        {"template": "TestCrate"}
    ]})");
    SceneObject& first = fx.Find("Crate 1");
    SceneObject& second = fx.Find("Crate");
    EXPECT_EQ(first.transform().position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(second.transform().position(), glm::vec3(0, 1, 0));  // the template's own pose
    const auto& m1 = *first.GetComponent<TestLoadMover>();
    const auto& m2 = *second.GetComponent<TestLoadMover>();
    EXPECT_EQ(m1.speed, 9.0f);
    EXPECT_EQ(m1.label, "crate");  // not overridden: the template's value
    EXPECT_EQ(m2.speed, 2.0f);
    EXPECT_EQ(m1.main, first.FindChild("Lid"));  // the template's inner reference follows each copy
    EXPECT_EQ(m2.main, second.FindChild("Lid"));
    EXPECT_EQ(m1.targets, (std::vector<SceneObject*>{&fx.Find("Player"), first.FindChild("Lid")}));
    // The override turned off the lid's body in the first copy only; the second copy must not be
    // affected by it.
    EXPECT_FALSE(first.FindChild("Lid")->GetComponent<TestLoadBody>()->enabled());
    EXPECT_TRUE(second.FindChild("Lid")->GetComponent<TestLoadBody>()->enabled());
}

// One bad level and the full list of problems expected for it, in order. scene is a bare pointer,
// so the text behind it must live until the tests have run.
struct ErrorCase {
    const char* what;
    const char* scene;
    Lines problems;
};
// Prints a case by its short label when a test fails.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.what;
}

class SceneLoaderErrorTest : public SceneLoaderTest, public ::testing::WithParamInterface<ErrorCase> {};

// Compares the whole list, so an additional, missing or reordered problem fails the case as well
// as a wrong wording.
TEST_P(SceneLoaderErrorTest, NamesFilePathAndProblem) {
    fx.WriteFile("levels/bad.json", GetParam().scene);
    EXPECT_EQ(LoadProblems("bad"), GetParam().problems);
}

// One object "A" with a TestLoadMover whose component JSON continues with `fields`.
std::string Mover(const std::string& fields) {
    // The comma after the type is already written, so fields must hold at least one key; an empty
    // string would leave a trailing comma and break the JSON.
    return R"({"objects": [{"name": "A", "components": [{"type": "TestLoadMover", )" + fields + "}]}]}";
}

// These strings are kept at namespace scope because the cases below store only their c_str().
// Taken from a temporary Mover(...) result, that pointer would dangle before the test used it.
const std::string kMissingAsset = Mover(R"("data": "TestNoSuch")");
const std::string kWrongAsset = Mover(R"("data": "TestOther")");
const std::string kBrokenAsset = Mover(R"("data": "TestBroken")");
const std::string kMissingTemplate = Mover(R"("spawn": "TestNoSuch")");
const std::string kDangling = Mover(R"("main": "@root/A/Ghost")");
// The object A exists and so does the component named here, but body wants a TestLoadBody, so the
// mismatch of class is what gets reported.
const std::string kWrongComponent = Mover(R"("body": "@root/A:TestLoadMover")");
const std::string kNoSuffix = Mover(R"("body": "@root/A")");
const std::string kSuffixOnObject = Mover(R"("main": "@root/A:TestLoadMover")");
const std::string kNotAPath = Mover(R"("main": "A")");
// In a level "@root" alone stands for the scene, which is no object to point to, although in a
// template it names the root object.
const std::string kVirtualRoot = Mover(R"("main": "@root")");
// Several mistakes in one component must all be reported by one load. In the text dir comes before
// armed, but the expected list has armed first because Fields visits it first; the unknown key
// "sped" comes last.
const std::string kWrongTypes =
    Mover(R"("speed": "fast", "lives": 2.5, "dir": [1, 2], "armed": 1, "targets": "@root/A", "sped": 3)");
// A float reaches about 3.4e38, so both 1e300 and -3.5e38 are out of range, although each is a
// fine JSON number. Those two are reported by object and field name, while lives fails as a
// non-integer and is reported by its JSON path.
const std::string kBeyondFloat = Mover(R"("speed": 1e300, "dir": [0, -3.5e38, 0], "lives": 1e300)");
// Problems inside records carry the deeper path: a wrong key in first, a wrong value in waves/0,
// and an item that is no record at all in waves/1.
const std::string kRecords = Mover(R"("first": {"cnt": 1}, "waves": [{"count": "x"}, 4])");

// The order of the expected lines matters. Override problems follow the sorted keys, not the text:
// ":TestLoadMover" comes before "Lid" because a colon sorts before letters, though the file lists
// it last. In ObjectShape the unknown top-level key comes before the problems of the object. A
// broken asset gives two kinds of line, first the place in the level that refers to it and then
// the asset file's own error with its own path.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SceneLoaderErrorTest,
    ::testing::Values(
        ErrorCase{"UnknownClass",
                  R"({"objects": [{"name": "A", "components": [{"type": "TestNope"}]}]})",
                  {R"(levels/bad.json: /objects/0/components/0/type: unknown component class "TestNope")"}},
        ErrorCase{
            "WrongValueTypesAndUnknownField",
            kWrongTypes.c_str(),
            {R"(levels/bad.json: /objects/0/components/0/speed: expected a number, got "fast")",
             "levels/bad.json: /objects/0/components/0/lives: expected an integer, got 2.5",
             "levels/bad.json: /objects/0/components/0/armed: expected true or false, got 1",
             "levels/bad.json: /objects/0/components/0/dir: expected an array of 3 numbers [x, y, z], got "
             "[1,2]",
             R"(levels/bad.json: /objects/0/components/0/targets: expected an array of references, got "@root/A")",
             "levels/bad.json: /objects/0/components/0/sped: unknown field"}},
        ErrorCase{"NumbersBeyondTheirType",
                  kBeyondFloat.c_str(),
                  {R"(levels/bad.json: object "A": TestLoadMover.speed: 1e+300 is not a finite float (beyond a )"
                   "float's range)",
                   "levels/bad.json: /objects/0/components/0/lives: expected an integer, got 1e+300",
                   R"(levels/bad.json: object "A": TestLoadMover.dir: -3.5e+38 is not a finite float (beyond a )"
                   "float's range)"}},
        ErrorCase{"RecordFields",
                  kRecords.c_str(),
                  {"levels/bad.json: /objects/0/components/0/first/cnt: unknown field",
                   R"(levels/bad.json: /objects/0/components/0/waves/0/count: expected an integer, got "x")",
                   "levels/bad.json: /objects/0/components/0/waves/1: expected an object, got 4"}},
        ErrorCase{
            "MissingAsset",
            kMissingAsset.c_str(),
            {R"(levels/bad.json: /objects/0/components/0/data: missing asset "TestNoSuch" (no data/TestNoSuch.json))"}},
        ErrorCase{
            "AssetOfAnotherClass",
            kWrongAsset.c_str(),
            {R"(levels/bad.json: /objects/0/components/0/data: expected an asset of class TestLoadData, got "TestOther" of class TestLoadOtherData)"}},
        ErrorCase{"BrokenAsset",
                  kBrokenAsset.c_str(),
                  {R"(levels/bad.json: /objects/0/components/0/data: asset "TestBroken" has errors)",
                   R"(data/TestBroken.json: /fields/level: expected an integer, got "high")"}},
        ErrorCase{
            "MissingTemplateField",
            kMissingTemplate.c_str(),
            {R"(levels/bad.json: /objects/0/components/0/spawn: missing template "TestNoSuch" (no templates/TestNoSuch.json))"}},
        ErrorCase{
            "MissingTemplateCopy",
            R"({"objects": [{"template": "TestNoSuch"}]})",
            {R"(levels/bad.json: /objects/0/template: missing template "TestNoSuch" (no templates/TestNoSuch.json))"}},
        ErrorCase{
            "DanglingReference",
            kDangling.c_str(),
            {R"(levels/bad.json: /objects/0/components/0/main: dangling reference "@root/A/Ghost": no object "Ghost" under "@root/A")"}},
        ErrorCase{"ComponentOfAnotherClass",
                  kWrongComponent.c_str(),
                  {"levels/bad.json: /objects/0/components/0/body: expected a component of class TestLoadBody, got "
                   "TestLoadMover"}},
        ErrorCase{
            "ComponentReferenceWithoutType",
            kNoSuffix.c_str(),
            {R"(levels/bad.json: /objects/0/components/0/body: a component reference ends in ":<ComponentType>" (as in "@root/Player:RigidBody"), got "@root/A")"}},
        ErrorCase{
            "ObjectReferenceWithType",
            kSuffixOnObject.c_str(),
            {R"(levels/bad.json: /objects/0/components/0/main: expected a reference to an object, got the component reference "@root/A:TestLoadMover")"}},
        ErrorCase{"NotAPath",
                  kNotAPath.c_str(),
                  {R"(levels/bad.json: /objects/0/components/0/main: expected a path starting with "@root", got "A")"}},
        ErrorCase{"SceneRootIsNoObject",
                  kVirtualRoot.c_str(),
                  {R"(levels/bad.json: /objects/0/components/0/main: "@root" of a scene file is not an object)"}},
        ErrorCase{"ObjectShape",
                  R"({"objects": [{"colour": 1, "layer": 40, "children": {}}], "extra": 0})",
                  {"levels/bad.json: /extra: unknown key", "levels/bad.json: /objects/0/colour: unknown key",
                   R"(levels/bad.json: /objects/0: missing "name")",
                   "levels/bad.json: /objects/0/layer: expected a layer from 0 to 31, got 40",
                   "levels/bad.json: /objects/0/children: expected an array, got {}"}},
        ErrorCase{"OverrideTargets",
                  R"({"objects": [{"template": "TestCrate", "overrides": {
                    "Lid:TestLoadMover": {}, "Nope:TestLoadBody": {}, "Lid": {}, ":TestLoadMover": {"speed": "x"}}}]})",
                  {R"(levels/bad.json: /objects/0/overrides/:TestLoadMover/speed: expected a number, got "x")",
                   R"(levels/bad.json: /objects/0/overrides/Lid: an override is keyed "<child path>:<ComponentType>")",
                   R"(levels/bad.json: /objects/0/overrides/Lid:TestLoadMover: "Lid" has no TestLoadMover component)",
                   R"(levels/bad.json: /objects/0/overrides/Nope:TestLoadBody: the copy has no object "Nope")"}},
        ErrorCase{"MissingOperation",
                  R"({"objects": [{"name": "A", "components": [{"type": "TestLoadMover"},
                      {"type": "Button", "target": "@root/A:TestLoadMover", "operation": "Jump"}]}]})",
                  {R"(levels/bad.json: /objects/0/components/1/operation: TestLoadMover has no operation "Jump")"}},
        ErrorCase{"NotASceneFile",
                  R"({"root": {}})",
                  {"levels/bad.json: /root: unknown key", "levels/bad.json: /objects: missing"}}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.what); });

TEST_F(SceneLoaderTest, MalformedJsonNamesTheLine) {
    // The trailing comma after "A" is on the second line of the text. Only the start of the
    // message is compared, because the column and the wording after it are not what this test is
    // about.
    fx.WriteFile("levels/bad.json", "{\"objects\": [\n  {\"name\": \"A\",}\n]}");
    EXPECT_THAT(LoadProblems("bad"), ::testing::ElementsAre(::testing::StartsWith("levels/bad.json: line 2, column")));
}

TEST_F(SceneLoaderTest, AMissingFileIsNamed) {
    // A missing level is reported like other load problems, as a LoadError with one line, and the
    // name is expanded to its path under levels.
    EXPECT_EQ(LoadProblems("absent"), (Lines{"levels/absent.json: file not found"}));
}

TEST_F(SceneLoaderTest, TheBuilderLoadsLevelsByNameAndFilesByPath) {
    fx.WriteFile("levels/TestLevel.json", R"({"objects": [{"name": "FromLevel"}]})");
    fx.WriteFile("elsewhere/TestFile.json", R"({"objects": [{"name": "FromFile"}]})");
    // A bare name is looked up as levels/TestLevel.json under the assets folder, and it also
    // becomes the name of the scene.
    fx.runtime().LoadScene("TestLevel");
    EXPECT_EQ(fx.scene().name(), "TestLevel");
    EXPECT_TRUE(fx.Find("FromLevel").activeInHierarchy());
    // A full path is used as it is, even outside the levels folder. The scene is then named after
    // the file without its folder and extension, which gives "TestFile".
    fx.runtime().LoadScene((fx.assetsDir() / "elsewhere/TestFile.json").string());
    EXPECT_EQ(fx.scene().name(), "TestFile");
    EXPECT_TRUE(fx.Find("FromFile").activeInHierarchy());
}

}  // namespace
