#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/data/LoadError.h"
#include "engine/data/TreeBuilder.h"
#include "tests/support/SceneFixture.h"

namespace {

// `depth` objects, each the only child of the one before, named L0, L1, ...
std::string Chain(int depth) {
    std::string head, tail;
    for (int i = 0; i < depth; ++i) {
        head += (i == 0 ? "" : R"(, "children": [)") + std::string(R"({"name": "L)") + std::to_string(i) + "\"";
        tail = (i == 0 ? "}" : "}]") + tail;
    }
    return head + tail;
}

std::vector<std::string> LoadProblems(test::SceneFixture& fx, const std::string& text) {
    try {
        fx.Load(text);
    } catch (const engine::LoadError& e) {
        return e.problems();
    }
    return {};
}

TEST(TreeBuilderTest, ObjectsNestedUpToTheLimitLoad) {
    test::SceneFixture fx;
    EXPECT_THAT(LoadProblems(fx, R"({"objects": [)" + Chain(engine::TreeBuilder::kMaxObjectDepth) + "]}"),
                ::testing::IsEmpty());
    EXPECT_TRUE(fx.Find("L0").activeInHierarchy());
}

// Deeper trees are one problem at the first object too deep, before any recursive step can run out of stack.
TEST(TreeBuilderTest, ObjectsNestedDeeperAreOneProblemAtTheFirstTooDeep) {
    test::SceneFixture fx;
    fx.WriteFile("templates/TestDeepTpl.json", R"({"root": )" + Chain(100) + "}");
    std::string where = "/objects/0";
    for (int i = 0; i < engine::TreeBuilder::kMaxObjectDepth; ++i) where += "/children/0";
    EXPECT_THAT(LoadProblems(fx, R"({"objects": [)" + Chain(100) + "]}"),
                ::testing::ElementsAre("test.json: " + where + ": objects nested deeper than 64 levels"));
    EXPECT_THAT(LoadProblems(fx, R"({"objects": [{"template": "TestDeepTpl"}]})"),
                ::testing::Contains(::testing::StartsWith("templates/TestDeepTpl.json: /root/children/0")));
}

}  // namespace
