/*
 * Samples the local X of a sliding object and compares it with the expected timetable. Sample k is
 * taken after (k + 1) * 0.1 s, so xs[3] belongs to 0.4 s. The object waits until 0.5 s, then needs
 * 2 / 4 = 0.5 s for the way out, and reaches x 3 at about 1.0 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "tests/game/util/UtilFixture.h"

namespace {

class TransformPosMoveTest : public test::UtilFixture {
  protected:
    // Local X every 0.1 s for `seconds`.
    std::vector<float> Track(const engine::SceneObject& o, double seconds) {
        std::vector<float> xs;
        for (double t = 0; t < seconds; t += 0.1) {
            scenes.Step(0.1);
            xs.push_back(o.transform().localPosition().x);
        }
        return xs;
    }
    engine::SceneObject& Slider(bool loop) {
        // Starts at local x 1, slides 2 units out at 4 per second after waiting 0.5 s.
        return LoadThing(R"([{"type": "TransformPosMove", "offxetX": 2, "Xspeed": 4, "xWay": true, "loopX": )" +
                             std::string(loop ? "true" : "false") + R"(, "xDelay": 0.5}])",
                         R"("position": [1, 3, 7], )");
    }
};

TEST_F(TransformPosMoveTest, WithLoopItWaitsSlidesOutAndSlidesStraightBack) {
    engine::SceneObject& o = Slider(true);
    const auto xs = Track(o, 2.0);
    EXPECT_NEAR(xs[3], 1.0f, 0.01f) << "waiting";
    EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), 3.0f, 0.15f);
    // Taken at 1.2 s, 0.2 s after the turn: 3 - 0.8 = 2.2.
    EXPECT_NEAR(xs[11], 3.0f - 4.0f * 0.2f, 0.15f) << "on its way back, with no wait at the far end";
    EXPECT_EQ(o.transform().localPosition().y, 3.0f);
    EXPECT_EQ(o.transform().localPosition().z, 0.0f) << "local z is always 0";
}

TEST_F(TransformPosMoveTest, WithoutLoopItWaitsAtTheFarEndAndJumpsBack) {
    engine::SceneObject& o = Slider(false);
    const auto xs = Track(o, 2.0);
    // Taken at 1.4 s, within the 0.5 s wait that began at about 1.0 s.
    EXPECT_GT(xs[13], 2.9f) << "waiting at the far end";
    // Taken at 1.7 s, after the jump at about 1.5 s; the next slide is not due before 2.0 s.
    EXPECT_NEAR(xs[16], 1.0f, 0.01f) << "jumped back to the start";
    EXPECT_NEAR(xs[17], 1.0f, 0.01f) << "waiting at the start before sliding out again";
}

}  // namespace
