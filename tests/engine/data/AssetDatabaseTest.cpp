/*
 * Checks how named JSON files become shared assets and how faulty ones are reported. The fixture
 * registers two asset classes and writes small files, and the tests then ask the database for them
 * by name. Links between files are followed by name as well, even in a circle. A failed load
 * throws a LoadError that carries a list of problems, which the tests compare word for word.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/LoadError.h"
#include "engine/data/Template.h"
#include "tests/support/SceneFixture.h"

namespace {

using ::testing::ElementsAre;

// Has no fields of its own; it serves as the wrong class where a TestDbList is expected.
class TestDbOther : public engine::Asset {};

// An asset that lists other assets and templates by name.
class TestDbList : public engine::Asset {
  public:
    int level = 0;
    TestDbList* next = nullptr;
    std::vector<engine::Asset*> items;
    const engine::Template* spawn = nullptr;
    // Present so that a file can try to fill it: assets may not refer to scene objects, and the
    // attempt must be reported.
    engine::SceneObject* object = nullptr;

    void Fields(engine::FieldVisitor& v) override {
        // The names given here are the keys looked for under "fields" in the file.
        v.Field("level", level);
        v.Field("next", next);
        v.Field("items", items);
        v.Field("spawn", spawn);
        v.Field("object", object);
    }
};

class AssetDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& registry = engine::ComponentRegistry::Instance();
        // The registry is shared by the whole process while SetUp runs before each test, so
        // registering the same name again has to work.
        registry.RegisterAsset<TestDbList>("TestDbList");
        registry.RegisterAsset<TestDbOther>("TestDbOther");
        fx.WriteFile("templates/TestDbTpl.json", R"({"root": {"name": "T"}})");
        fx.WriteFile("data/TestDbOther.json", R"({"type": "TestDbOther"})");
    }

    // The problems of loading data/<name>.json.
    std::vector<std::string> Problems(const std::string& name) {
        try {
            fx.assets().GetAsset(name);
        } catch (const engine::LoadError& e) {
            return e.problems();
        }
        // An empty list means that the file loaded; exceptions other than LoadError pass through
        // to the test.
        return {};
    }

    test::SceneFixture fx;
};

TEST_F(AssetDatabaseTest, AssetsLoadOnceAndAreSharedByName) {
    fx.WriteFile("data/TestDbA.json", R"({"type": "TestDbList", "fields": {"level": 4}})");
    TestDbList& a = fx.assets().Get<TestDbList>("TestDbA");
    EXPECT_EQ(a.name(), "TestDbA");
    EXPECT_EQ(a.level, 4);
    // The file changes after the first load. The same address and the old level show that the
    // second request does not read it again.
    fx.WriteFile("data/TestDbA.json", R"({"type": "TestDbList", "fields": {"level": 5}})");
    EXPECT_EQ(&fx.assets().Get<TestDbList>("TestDbA"), &a);
    EXPECT_EQ(a.level, 4);
}

TEST_F(AssetDatabaseTest, AssetsReferToEachOtherAndToTemplatesEvenInACycle) {
    fx.WriteFile(
        "data/TestDbA.json",
        R"({"type": "TestDbList", "fields": {"next": "TestDbB", "items": ["TestDbOther", null], "spawn": "TestDbTpl"}})");
    fx.WriteFile("data/TestDbB.json", R"({"type": "TestDbList", "fields": {"next": "TestDbA"}})");
    // Loading A leads to B, whose link leads back to A before A is complete. This can end only if
    // A can be found by name before its links are filled.
    TestDbList& a = fx.assets().Get<TestDbList>("TestDbA");
    TestDbList& b = fx.assets().Get<TestDbList>("TestDbB");
    EXPECT_EQ(a.next, &b);
    EXPECT_EQ(b.next, &a);
    // A null in the file keeps its place in the list as a null pointer.
    EXPECT_THAT(a.items, ElementsAre(&fx.assets().GetAsset("TestDbOther"), nullptr));
    EXPECT_EQ(a.spawn, &fx.assets().GetTemplate("TestDbTpl"));
}

TEST_F(AssetDatabaseTest, AskingForTheWrongClassNamesTheFile) {
    // The file itself is sound; the error comes from the class asked for, and so points at /type.
    EXPECT_THAT([&] { fx.assets().Get<TestDbList>("TestDbOther"); },
                ::testing::ThrowsMessage<engine::LoadError>(
                    "data/TestDbOther.json: /type: expected an asset of class TestDbList, got TestDbOther"));
}

TEST_F(AssetDatabaseTest, BrokenFilesListEveryProblemAndKeepFailing) {
    fx.WriteFile(
        "data/TestDbBad.json",
        R"({"type": "TestDbList", "colour": 1, "fields": {"level": "x", "object": "@root/A", "next": "TestDbOther"}})");
    // Loading goes on after a problem, so one attempt reports all four. The order counts too:
    // level, next, object, although the file puts object before next.
    const std::vector<std::string> expected = {
        "data/TestDbBad.json: /colour: unknown key",
        R"(data/TestDbBad.json: /fields/level: expected an integer, got "x")",
        R"(data/TestDbBad.json: /fields/next: expected an asset of class TestDbList, got "TestDbOther" of class TestDbOther)",
        "data/TestDbBad.json: /fields/object: an asset cannot refer to scene objects"};
    EXPECT_EQ(Problems("TestDbBad"), expected);
    // The second request must fail in the same way, not hand out a half-filled asset left by the
    // first.
    EXPECT_EQ(Problems("TestDbBad"), expected);
}

TEST_F(AssetDatabaseTest, FileShapeProblemsAreNamed) {
    fx.WriteFile("data/TestDbNoType.json", R"({"fields": {}})");
    fx.WriteFile("data/TestDbUnknown.json", R"({"type": "TestDbNope"})");
    EXPECT_THAT(Problems("TestDbNoType"), ElementsAre("data/TestDbNoType.json: /type: missing"));
    EXPECT_THAT(Problems("TestDbUnknown"),
                ElementsAre(R"(data/TestDbUnknown.json: /type: unknown asset class "TestDbNope")"));
    // With no file there is no place inside it to name, so the message has no /key part.
    EXPECT_THAT(Problems("TestDbAbsent"), ElementsAre("data/TestDbAbsent.json: file not found"));
}

}  // namespace
