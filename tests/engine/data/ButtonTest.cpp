/*
 * Checks that a button runs a named operation on the component it is linked to. Scenes are loaded
 * from JSON text, buttons are pressed directly, and the results are read from a counter on the
 * target and from the log. A link missing from the file stops the load, while a target lost later
 * is reported at the press.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/OperationList.h"
#include "engine/data/Button.h"
#include "engine/data/LoadError.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneFixture.h"

namespace {

class TestButtonTarget : public engine::Component {
  public:
    int opened = 0;
    void Operations(engine::OperationList& ops) override {
        // The name is what a file gives as "operation". The function holds this component's
        // address, so it may be called only while the component lives.
        ops.Add("Open", [this] { ++opened; });
    }
};

class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::ComponentRegistry::Instance().Register<TestButtonTarget>("TestButtonTarget"); }

    test::SceneFixture fx;
    const test::LogSince log;
};

TEST_F(ButtonTest, PressCallsTheOperationOfItsTargetEachTime) {
    fx.Load(R"({"objects": [{"name": "Door", "components": [{"type": "TestButtonTarget"}]},
        {"name": "UI", "components": [{"type": "Button", "target": "@root/Door:TestButtonTarget", "operation": "Open"}]}]})");
    fx.Get<engine::Button>("UI").Press();
    fx.Get<engine::Button>("UI").Press();
    EXPECT_EQ(fx.Get<TestButtonTarget>("Door").opened, 2);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ButtonTest, AFileMustGiveAButtonItsTarget) {
    try {
        fx.Load(R"({"objects": [{"name": "Menu", "children": [
            {"name": "Play", "components": [{"type": "Button", "operation": "Open"}]}]}]})");
        // Reached only if the load did not throw.
        FAIL() << "loaded";
    } catch (const engine::LoadError& e) {
        // The message gives the path of the object, so a button deep in a menu can be found.
        EXPECT_EQ(std::string(e.what()), R"(test.json: object "Menu/Play": Button.target: a required link is not set)");
    }
}

TEST_F(ButtonTest, AButtonWhoseTargetIsGoneReportsOnceWithItsPath) {
    test::Log().ExpectError("Button has no target");
    fx.Load(
        R"({"objects": [{"name": "Door", "components": [{"type": "TestButtonTarget"}]}, {"name": "Menu", "children": [
        {"name": "Play", "components": [{"type": "Button", "target": "@root/Door:TestButtonTarget", "operation": "Open"}]}]}]})");
    fx.scene().Destroy(fx.Find("Door"));
    // A frame passes between the destruction and the presses, so the buttons meet a target that is
    // already gone.
    fx.Step(test::kFrame);
    fx.Get<engine::Button>("Menu/Play").Press();
    fx.Get<engine::Button>("Menu/Play").Press();
    // Two presses leave one line: the second neither crashes nor repeats the report.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], R"(Button has no target to call "Open" on (Menu/Play))");
}

}  // namespace
