/*
 * Checks what Template::Instantiate builds from a template file: where references in the copy
 * point, which pose it gets and when its callbacks run. The fixture writes one template, TestBomb,
 * whose root carries a holder of references and a callback counter, with a second counter on an
 * inactive child. Most tests make copies of it in the fixture's scene and inspect the components.
 * The last two write further templates, one that places TestBomb inside itself and one that places
 * itself and must fail to load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/VectorMath.h"
#include "engine/data/LoadError.h"
#include "engine/data/Template.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::SceneObject;

class TestTplShared : public engine::Asset {};

// Points at parts of its own copy and at things outside it.
class TestTplHolder : public engine::Component {
  public:
    // These first four refer to parts of the same template, so each copy must have its own
    // targets.
    SceneObject* spark = nullptr;
    engine::Transform* fuse = nullptr;
    TestTplHolder* self = nullptr;
    std::vector<SceneObject*> parts;
    // This and the next field refer to things loaded once, so all copies hold the same pointer.
    TestTplShared* shared = nullptr;
    const engine::Template* again = nullptr;
    // TestBomb leaves this unset. Only the override in TestCrate fills it, with an object that
    // lies outside the bomb.
    SceneObject* outside = nullptr;

    void Fields(engine::FieldVisitor& v) override {
        v.Field("spark", spark);
        v.Field("fuse", fuse);
        v.Field("self", self);
        v.Field("parts", parts);
        v.Field("shared", shared);
        v.Field("again", again);
        v.Field("outside", outside);
    }
};

// Counts its callbacks.
class TestTplProbe : public engine::Component {
  public:
    // Counts rather than flags, so a callback that runs twice is noticed too.
    int wakes = 0, enables = 0, firstFrames = 0;

  protected:
    void OnWake() override { ++wakes; }
    void OnEnabled() override { ++enables; }
    void OnFirstFrame() override { ++firstFrames; }
};

class TemplateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& registry = engine::ComponentRegistry::Instance();
        registry.Register<TestTplHolder>("TestTplHolder");
        registry.Register<TestTplProbe>("TestTplProbe");
        registry.RegisterAsset<TestTplShared>("TestTplShared");
        fx.WriteFile("data/TestTplShared.json", R"({"type": "TestTplShared"})");
        // Inside a template, @root means the root of the copy being made. The "again" field names
        // the very template it is in; that is allowed because it is only a reference and places no
        // copy. The pose has no default values, so a lost position, rotation or scale shows up.
        fx.WriteFile("templates/TestBomb.json", R"({"root": {
            "name": "Bomb", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
            "components": [{"type": "TestTplProbe"},
                           {"type": "TestTplHolder", "spark": "@root/Fuse/Spark", "fuse": "@root/Fuse",
                            "self": "@root:TestTplHolder", "parts": ["@root", "@root/Fuse"],
                            "shared": "TestTplShared", "again": "TestBomb"}],
            "children": [{"name": "Fuse", "children": [{"name": "Spark"}]},
                         {"name": "Hidden", "active": false, "components": [{"type": "TestTplProbe"}]}]}})");
        fx.Build();
    }

    // Asks for the template anew on each call. The test that compares a stored pointer with
    // &Bomb() relies on getting the same object each time.
    const engine::Template& Bomb() { return fx.assets().GetTemplate("TestBomb"); }

    test::SceneFixture fx;
};

TEST_F(TemplateTest, InnerReferencesPointIntoEachCopyWhileAssetsAndTemplatesStayShared) {
    SceneObject& a = Bomb().Instantiate(fx.scene());
    SceneObject& b = Bomb().Instantiate(fx.scene());
    // Both copies are checked after both exist, so a second Instantiate that redirected the first
    // copy's references would be caught.
    for (SceneObject* copy : {&a, &b}) {
        const auto& h = *copy->GetComponent<TestTplHolder>();
        SceneObject* fuse = copy->FindChild("Fuse");
        EXPECT_EQ(h.spark, fuse->FindChild("Spark"));
        EXPECT_EQ(h.fuse, &fuse->transform());
        // Compares addresses: the reference must lead to this very component, not to the one in
        // the template or in the other copy.
        EXPECT_EQ(h.self, &h);
        EXPECT_EQ(h.parts, (std::vector<SceneObject*>{copy, fuse}));
        EXPECT_EQ(h.shared, &fx.assets().Get<TestTplShared>("TestTplShared"));
        EXPECT_EQ(h.again, &Bomb());
    }
    EXPECT_NE(&a, &b);
}

TEST_F(TemplateTest, UnderAParentTheCopyKeepsTheTemplatesLocalPose) {
    SceneObject& parent = fx.scene().CreateObject("Parent");
    // The parent is moved and turned so that local and world pose differ; with a parent at the
    // origin, mixing them up would go unseen.
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    SceneObject& copy = Bomb().Instantiate(fx.scene(), &parent);
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));
    // Still the template's own 90 degrees. Parent and copy turn about the same axis, so the world
    // angle would be 180.
    EXPECT_NEAR(copy.transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(copy.transform().localScale(), glm::vec3(2));
    const glm::vec3 world = copy.transform().position();
    const glm::vec3 expected = parent.transform().TransformPoint({1, 2, 3});
    EXPECT_NEAR(glm::distance(world, expected), 0.0f, 1e-4f);
}

TEST_F(TemplateTest, APlacedCopyTakesTheWorldPositionAndRotationGiven) {
    SceneObject& parent = fx.scene().CreateObject("Parent");
    parent.transform().SetPosition({0, 5, 0});
    const glm::quat turn = engine::EulerToQuat({0, 45, 0});
    // The position and rotation passed in replace the template's (1, 2, 3) and 90 degrees, and
    // they are in world space even though a parent is given.
    SceneObject& copy = Bomb().Instantiate(fx.scene(), {4, 0, 4}, turn, &parent);
    EXPECT_NEAR(glm::distance(copy.transform().position(), glm::vec3(4, 0, 4)), 0.0f, 1e-4f);
    EXPECT_NEAR(copy.transform().eulerAngles().y, 45.0f, 1e-3f);
    // The parent is only moved, by (0, 5, 0), so the local position is (4, 0, 4) - (0, 5, 0) = (4,
    // -5, 4).
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(4, -5, 4));
}

TEST_F(TemplateTest, TheCopyIsWokenAndEnabledBeforeInstantiateReturnsAndStartsNextFrame) {
    SceneObject& copy = Bomb().Instantiate(fx.scene());
    const auto& probe = *copy.GetComponent<TestTplProbe>();
    const auto& hidden = *copy.FindChild("Hidden")->GetComponent<TestTplProbe>();
    EXPECT_TRUE(copy.activeInHierarchy());
    // No frame has been stepped yet, so waking and enabling must have happened inside Instantiate.
    EXPECT_EQ(probe.wakes, 1);
    EXPECT_EQ(probe.enables, 1);
    EXPECT_EQ(probe.firstFrames, 0);
    EXPECT_EQ(hidden.wakes, 0);  // an inactive part does not wake
    fx.Step(test::kFrame);
    // The first-frame callback needs the step above. The hidden part is skipped by it as well,
    // since it is still inactive.
    EXPECT_EQ(probe.firstFrames, 1);
    EXPECT_EQ(hidden.firstFrames, 0);
}

TEST_F(TemplateTest, UnderAnInactiveParentTheCopyStaysAsleep) {
    SceneObject& parent = fx.scene().CreateObject("Parent");
    parent.SetActive(false);
    SceneObject& copy = Bomb().Instantiate(fx.scene(), &parent);
    // The copy's own active flag is set, but the state in the hierarchy also depends on the
    // parent.
    EXPECT_FALSE(copy.activeInHierarchy());
    EXPECT_EQ(copy.GetComponent<TestTplProbe>()->wakes, 0);
    parent.SetActive(true);
    // Activating the parent wakes the copy at once, with no step in between.
    EXPECT_EQ(copy.GetComponent<TestTplProbe>()->wakes, 1);
}

TEST_F(TemplateTest, ATemplatePlacedInsideAnotherFollowsItsCopyAndTakesItsOverrides) {
    // The placed bomb is renamed from Bomb to Inner. The override key starts with a colon and has
    // no path before it, so it picks the component on the placed root itself. Its value is
    // resolved from the crate's root, which is how a bomb part can reach Slot.
    fx.WriteFile("templates/TestCrate.json", R"({"root": {"name": "Crate", "children": [
        {"name": "Slot"},
        {"template": "TestBomb", "name": "Inner", "overrides": {":TestTplHolder": {"outside": "@root/Slot"}}}]}})");
    const engine::Template& crate = fx.assets().GetTemplate("TestCrate");
    SceneObject& copy = crate.Instantiate(fx.scene());
    SceneObject* inner = copy.FindChild("Inner");
    // Stops the test here if the renamed child is not found, since the next lines dereference it.
    ASSERT_NE(inner, nullptr);
    const auto& h = *inner->GetComponent<TestTplHolder>();
    EXPECT_EQ(h.outside, copy.FindChild("Slot"));
    // The bomb's own references still start at the bomb, now Inner, although it is no longer the
    // root of the whole copy.
    EXPECT_EQ(h.spark, inner->FindChild("Fuse")->FindChild("Spark"));
    EXPECT_EQ(h.self, &h);
}

TEST_F(TemplateTest, ATemplatePlacingItselfIsAnError) {
    fx.WriteFile("templates/TestLoop.json", R"({"root": {"name": "Loop", "children": [{"template": "TestLoop"}]}})");
    // The error comes from getting the template, before any copy is made. The lambda is needed
    // because the matcher runs the call itself to catch the exception. The expected text names the
    // file, the JSON path of the placing entry and the reason.
    EXPECT_THAT(
        [&] { fx.assets().GetTemplate("TestLoop"); },
        ::testing::ThrowsMessage<engine::LoadError>(::testing::HasSubstr(
            R"(templates/TestLoop.json: /root/children/0/template: template "TestLoop" places a copy of itself)")));
}

}  // namespace
