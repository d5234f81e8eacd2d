/*
 * Declares value limits, units and required links on test fields and checks what is reported when
 * a file breaks them. The same level text goes through engine::CheckFile and through a real scene
 * load, and both must give the same messages. Other tests cover links cut by template overrides,
 * limits on asset fields, and the schema in which a state dump lists limits and units. SetUp
 * registers the test classes first, because the files refer to them by name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/data/CheckFile.h"
#include "engine/data/LoadError.h"
#include "engine/data/StateWriter.h"
#include "engine/data/Template.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestName.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TestLimitsBody : public engine::Component {};

// A record held in a list on the fighter. Its own limits apply to each item, and the item's index
// goes into the message, as in "waves[0].count".
struct TestLimitsWave {
    int count = 1;
    TestLimitsBody* target = nullptr;
    void Fields(engine::FieldVisitor& v) {
        v.Field("count", count, engine::field::AtLeast(1));
        v.Field("target", target, engine::field::Required());
    }
};

// Carries a different kind of limit on nearly each field, so a case can break one rule while the
// rest stay valid. The defaults satisfy the numeric limits, but body starts null and has to be set
// by the file.
class TestLimitsFighter : public engine::Component {
  public:
    int hp = 3;
    int damage = 1;
    float fuse = 2.0f;
    float chance = 0.5f;
    float free = 0.0f;
    float slope = 0.0f;
    glm::vec3 size{1.0f};
    std::vector<float> delays;
    TestLimitsBody* body = nullptr;
    std::vector<TestLimitsBody*> parts;
    std::vector<TestLimitsWave> waves;

    void Fields(engine::FieldVisitor& v) override {
        using namespace engine::field;
        v.Field("hp", hp, AtLeast(0));
        v.Field("damage", damage, Range(0, 1000));
        v.Field("fuse", fuse, AtLeast(0).Units("s"));
        v.Field("chance", chance, Range(0, 1));
        // Has no limit, yet a number too large for a float is still reported for it.
        v.Field("free", free);
        v.Field("slope", slope, AtLeast(0).Below(90).Units("degrees"));
        v.Field("size", size, Above(0).Units("world units"));
        v.Field("delays", delays, AtLeast(0).Units("s"));
        v.Field("body", body, Required());
        // On a list, Required speaks of the items: an empty list passes, as the cases that leave
        // parts out show, while a null item is reported by index, as in "parts[1]".
        v.Field("parts", parts, Required());
        // No limit is given here; those of TestLimitsWave::Fields are used for the items.
        v.Field("waves", waves);
    }
};

class TestLimitsData : public engine::Asset {
  public:
    float weight = 1.0f;
    const engine::Template* spawn = nullptr;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("weight", weight, engine::field::AtLeast(0));
        v.Field("spawn", spawn, engine::field::Required());
    }
};

// A level whose fighter "Bots/Bot 1" has a body and carries `fields` over a valid set of values.
std::string Level(const nlohmann::json& fields) {
    nlohmann::json fighter = {{"type", "TestLimitsFighter"}, {"body", "@root/Bots/Bot 1:TestLimitsBody"}};
    // update replaces keys that are already there, so {"body": null} takes away the valid link set
    // above, while {"hp": -3} just adds a key.
    fighter.update(fields);
    // The body comes first and the fighter second, so the fighter is component 1, the index the
    // state dump test relies on. The link in the fighter resolves to the body on this same object.
    const nlohmann::json bot = {{"name", "Bot 1"}, {"components", {{{"type", "TestLimitsBody"}}, fighter}}};
    return nlohmann::json{{"objects", {{{"name", "Bots"}, {"children", {bot}}}}}}.dump();
}

struct LimitCase {
    std::string what;
    std::string fields;   // JSON over the valid fighter
    std::string problem;  // empty: the file is valid
};
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.what;
}

// The part shared by the expected messages; each case adds only the field name and what is wrong
// with it. It has to agree with the object names in Level and with the file name the tests write
// to.
const char* const kFighter = R"(levels/lvl.json: object "Bots/Bot 1": TestLimitsFighter.)";

// The valid case sits on the inclusive edges: hp 0, damage 1000, chance 1 and fuse 0 pass. Below
// and Above exclude their bound, so slope 90 and a size component of 0 fail. A limit broken inside
// a vector names the component, as in "size[1]", but a number beyond a float's range, about
// 3.4e38, names only the field.
const LimitCase kLimitCases[] = {
    {"valid values", R"({"hp": 0, "damage": 1000, "chance": 1, "fuse": 0, "size": [0.5, 1, 2]})", ""},
    {"negative hit points", R"({"hp": -3})", "hp: -3 is below the minimum 0"},
    {"damage past its limit", R"({"damage": 5000})", "damage: 5000 is above the maximum 1000"},
    {"probability above one", R"({"chance": 1.5})", "chance: 1.5 is above the maximum 1"},
    {"value at an exclusive maximum", R"({"slope": 90})", "slope: 90 is not below 90"},
    {"vector component at an exclusive minimum", R"({"size": [1, 0, 1]})", "size[1]: 0 is not above 0"},
    {"list item below its minimum", R"({"delays": [1, -0.5]})", "delays[1]: -0.5 is below the minimum 0"},
    {"float beyond a float on an unmarked field", R"({"free": 1e300})",
     "free: 1e+300 is not a finite float (beyond a float's range)"},
    {"float beyond a float inside a vector", R"({"size": [1, -1e39, 1]})",
     "size: -1e+39 is not a finite float (beyond a float's range)"},
    {"required link left out", R"({"body": null})", "body: a required link is not set"},
    {"required list item left empty", R"({"parts": ["@root/Bots/Bot 1:TestLimitsBody", null]})",
     "parts[1]: a required link is not set"},
    {"record field below its minimum", R"({"waves": [{"count": 0, "target": "@root/Bots/Bot 1:TestLimitsBody"}]})",
     "waves[0].count: 0 is below the minimum 1"},
    {"required link inside a record list", R"({"waves": [{"count": 2}]})",
     "waves[0].target: a required link is not set"},
};

class FieldLimitsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& registry = engine::ComponentRegistry::Instance();
        registry.Register<TestLimitsBody>("TestLimitsBody");
        registry.Register<TestLimitsFighter>("TestLimitsFighter");
        registry.RegisterAsset<TestLimitsData>("TestLimitsData");
    }
    std::vector<std::string> Check(const std::string& relative, const std::string& text) {
        fx.WriteFile(relative, text);
        return engine::CheckFile(fx.assetsDir() / relative);
    }
    // The problems loading the level reports; empty when it loads.
    std::vector<std::string> LoadProblems(const std::string& text) {
        fx.WriteFile("levels/lvl.json", text);
        try {
            // Both the load and one frame run inside the try, so a LoadError from either is
            // collected.
            fx.runtime().LoadScene("lvl");
            fx.Step(test::kFrame);
        } catch (const engine::LoadError& e) {
            return e.problems();
        }
        return {};
    }

    test::SceneFixture fx;
};

class FieldLimitsCaseTest : public FieldLimitsTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(FieldLimitsCaseTest, CheckAndLoadingReportTheFieldByFileObjectAndName) {
    const LimitCase& c = GetParam();
    const std::string level = Level(nlohmann::json::parse(c.fields));
    const std::vector<std::string> expected =
        c.problem.empty() ? std::vector<std::string>{} : std::vector<std::string>{kFighter + c.problem};
    // The file is checked under the same path that LoadProblems writes, which lets one expected
    // text serve both.
    EXPECT_EQ(Check("levels/lvl.json", level), expected);
    EXPECT_EQ(LoadProblems(level), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldLimitsCaseTest, ::testing::ValuesIn(kLimitCases), test::ByWhat());

// The template sets body correctly, so a check made before overrides would pass both copies. Only
// "Cut" sets it back to null, and only "Arena/Cut" is reported.
TEST_F(FieldLimitsTest, RequiredLinksAreJudgedAfterTheOverridesOfATemplateCopy) {
    fx.WriteFile("templates/TestLimitsUnit.json", R"({"root": {"name": "Unit", "components": [
        {"type": "TestLimitsBody"}, {"type": "TestLimitsFighter", "body": "@root:TestLimitsBody"}]}})");
    EXPECT_THAT(
        Check("levels/copy.json", R"({"objects": [{"name": "Arena", "children": [
        {"template": "TestLimitsUnit", "name": "Kept"},
        {"template": "TestLimitsUnit", "name": "Cut", "overrides": {":TestLimitsFighter": {"body": null}}}]}]})"),
        ElementsAre(R"(levels/copy.json: object "Arena/Cut": TestLimitsFighter.body: a required link is not set)"));
    EXPECT_THAT(
        Check("templates/TestLimitsBare.json",
              R"({"root": {"name": "Bare", "components": [{"type": "TestLimitsFighter"}]}})"),
        ElementsAre(
            R"(templates/TestLimitsBare.json: object "Bare": TestLimitsFighter.body: a required link is not set)"));
}

// An asset belongs to no object, so the message goes from the file straight to the class and
// field. A weight of 0 is on the inclusive minimum and passes, while -1 does not.
TEST_F(FieldLimitsTest, AnAssetFieldOutOfRangeOrLinkLeftEmptyNamesTheAssetClass) {
    fx.WriteFile("templates/TestLimitsSpawn.json", R"({"root": {"name": "Spawn"}})");
    EXPECT_THAT(
        Check("data/Light.json", R"({"type": "TestLimitsData", "fields": {"weight": 0, "spawn": "TestLimitsSpawn"}})"),
        IsEmpty());
    EXPECT_THAT(
        Check("data/Neg.json", R"({"type": "TestLimitsData", "fields": {"weight": -1, "spawn": "TestLimitsSpawn"}})"),
        ElementsAre("data/Neg.json: TestLimitsData.weight: -1 is below the minimum 0"));
    EXPECT_THAT(Check("data/Bare.json", R"({"type": "TestLimitsData"})"),
                ElementsAre("data/Bare.json: TestLimitsData.spawn: a required link is not set"));
}

TEST_F(FieldLimitsTest, TheStateDumpGivesLimitsAndUnitsOnceInItsSchema) {
    // The wave needs a target because that link is required; its count is left at the default 1,
    // which is within its limit.
    fx.Load(Level(nlohmann::json::parse(R"({"waves": [{"target": "@root/Bots/Bot 1:TestLimitsBody"}]})")));
    const nlohmann::json state = engine::DumpState(fx.scene());
    const nlohmann::json& schema = state["schema"]["TestLimitsFighter"];
    EXPECT_EQ(schema["fuse"], nlohmann::json({{"limit", ">= 0"}, {"units", "s"}}));
    EXPECT_EQ(schema["size"], nlohmann::json({{"limit", "> 0"}, {"units", "world units"}}));
    EXPECT_EQ(schema["chance"], nlohmann::json({{"limit", "0 to 1"}}));
    EXPECT_EQ(schema["slope"], nlohmann::json({{"limit", ">= 0, < 90"}, {"units", "degrees"}}));
    EXPECT_EQ(schema["body"], nlohmann::json({{"required", true}}));
    // The schema describes a list's items once, under "waves[]" without an index, however many
    // waves the object holds.
    EXPECT_EQ(schema["waves[].count"], nlohmann::json({{"limit", ">= 1"}}));
    // A field without limit, units or required mark gets no entry, and a class with no such fields
    // is left out of the schema altogether.
    EXPECT_FALSE(schema.contains("free"));
    EXPECT_FALSE(state["schema"].contains("TestLimitsBody"));
    // The values themselves read as a file writes them.
    EXPECT_EQ(state["objects"][1]["components"][1]["fields"]["fuse"], 2.0);
}

}  // namespace
