/*
 * Checks that a TimedCall component runs a named operation on another component once, after its
 * delay. The target records the scene time of each call, so the test sees both how often and when
 * it ran.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/OperationList.h"
#include "engine/data/TimedCall.h"
#include "tests/support/SceneFixture.h"

namespace {

class TestTimedTarget : public engine::Component {
  public:
    std::vector<double> calls;  // scene time of each call
    void Operations(engine::OperationList& ops) override {
        ops.Add("Ring", [this] { calls.push_back(scene().time().time); });
    }
};

TEST(TimedCallTest, CallsTheOperationOnceTheDelayAfterItsFirstFrame) {
    engine::ComponentRegistry::Instance().Register<TestTimedTarget>("TestTimedTarget");
    test::SceneFixture fx;
    fx.Load(R"({"objects": [{"name": "Bell", "components": [{"type": "TestTimedTarget"},
        {"type": "TimedCall", "target": "@root/Bell:TestTimedTarget", "operation": "Ring", "delay": 0.5}]}]})");
    const auto& bell = fx.Get<TestTimedTarget>("Bell");
    fx.Step(0.5);  // the first frame is at 1/60 s, so the call is due at 0.5 + 1/60
    EXPECT_TRUE(bell.calls.empty());
    // Goes well past the due time of about 0.517 s, so a repeated call would also be recorded and
    // fail the count.
    fx.Step(2.0);
    ASSERT_EQ(bell.calls.size(), 1u);
    EXPECT_NEAR(bell.calls[0], 0.5 + test::kFrame, 1e-6);
}

}  // namespace
