#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/OperationList.h"
#include "engine/data/Button.h"
#include "tests/support/SceneFixture.h"

namespace {

class TestButtonTarget : public engine::Component {
  public:
    int opened = 0;
    void Operations(engine::OperationList& ops) override {
        ops.Add("Open", [this] { ++opened; });
    }
};

class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ComponentRegistry::Instance().Register<TestButtonTarget>("TestButtonTarget");
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override { engine::Log::SetSink({}); }

    test::SceneFixture fx;
    std::vector<std::string> log;
};

TEST_F(ButtonTest, PressCallsTheOperationOfItsTargetEachTime) {
    fx.Load(R"({"objects": [{"name": "Door", "components": [{"type": "TestButtonTarget"}]},
        {"name": "UI", "components": [{"type": "Button", "target": "@root/Door:TestButtonTarget", "operation": "Open"}]}]})");
    fx.Get<engine::Button>("UI").Press();
    fx.Get<engine::Button>("UI").Press();
    EXPECT_EQ(fx.Get<TestButtonTarget>("Door").opened, 2);
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, AButtonWithoutTargetReportsOnceWithItsPath) {
    fx.Load(R"({"objects": [{"name": "Menu", "children": [
        {"name": "Play", "components": [{"type": "Button", "operation": "Open"}]}]}]})");
    fx.Get<engine::Button>("Menu/Play").Press();
    fx.Get<engine::Button>("Menu/Play").Press();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], R"(Button has no target to call "Open" on (Menu/Play))");
}

}  // namespace
