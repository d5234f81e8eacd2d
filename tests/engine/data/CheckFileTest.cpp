/*
 * Writes small level, template and asset files into a fixture's assets folder and compares the
 * list of problem strings that engine::CheckFile returns with the exact text expected. The Check
 * helper carries each test's data: it writes the text under a relative path and then checks that
 * same path, so the expected messages begin with the path the test passed in. SetUp supplies the
 * asset class and the template that the checked files refer to by name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/data/CheckFile.h"
#include "tests/support/SceneFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TestCheckData : public engine::Asset {
  public:
    float weight = 0.0f;
    void Fields(engine::FieldVisitor& v) override { v.Field("weight", weight); }
};

class CheckFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Files name the class by this string, so it has to be registered before a data file using
        // it is checked.
        engine::ComponentRegistry::Instance().RegisterAsset<TestCheckData>("TestCheckData");
        fx.WriteFile("templates/TestCheckTpl.json", R"({"root": {"name": "T"}})");
    }
    std::vector<std::string> Check(const std::string& relative, const std::string& text) {
        fx.WriteFile(relative, text);
        return engine::CheckFile(fx.assetsDir() / relative);
    }

    test::SceneFixture fx;
};

TEST_F(CheckFileTest, ValidFilesOfEachKindHaveNoProblems) {
    EXPECT_THAT(Check("levels/good.json", R"({"objects": [{"template": "TestCheckTpl"}]})"), IsEmpty());
    EXPECT_THAT(Check("templates/Good.json", R"({"root": {"name": "G", "children": [{"template": "TestCheckTpl"}]}})"),
                IsEmpty());
    EXPECT_THAT(Check("data/Good.json", R"({"type": "TestCheckData", "fields": {"weight": 2}})"), IsEmpty());
}

TEST_F(CheckFileTest, ProblemsNameTheCheckedFileInItsAssetsFolder) {
    EXPECT_THAT(
        Check("levels/bad.json", R"({"objects": [{"template": "TestCheckNope"}]})"),
        ElementsAre(
            R"(levels/bad.json: /objects/0/template: missing template "TestCheckNope" (no templates/TestCheckNope.json))"));
    EXPECT_THAT(Check("templates/Bad.json", R"({"root": {"name": 5}})"),
                ElementsAre("templates/Bad.json: /root/name: expected a string, got 5"));
    EXPECT_THAT(Check("data/Bad.json", R"({"type": "TestCheckData", "fields": {"weight": "heavy"}})"),
                ElementsAre(R"(data/Bad.json: /fields/weight: expected a number, got "heavy")"));
    // A top-level array has none of the three keys that tell the kinds apart, so the message is
    // about the whole file and gives no JSON path.
    EXPECT_THAT(Check("data/Odd.json", R"([1, 2])"),
                ElementsAre(R"(data/Odd.json: not a level ("objects"), template ("root") or asset ("type") file)"));
}

}  // namespace
