/*
 * Checks that RotationLock puts a held axis back to the angle it was loaded with and leaves the
 * others alone. Each test runs a frame on the loaded pose, turns the object by hand and runs
 * another.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/game/util/UtilFixture.h"

namespace {

class RotationLockTest : public test::UtilFixture {};

TEST_F(RotationLockTest, AHeldYKeepsTheHeadingWhileXAndZFollowTheirOwnChanges) {
    engine::SceneObject& o = LoadThing(R"([{"type": "RotationLock", "lockY": true}])", R"("rotation": [0, 40, 0], )");
    Frames(1);
    o.transform().SetLocalEulerAngles({15, 120, 25});
    // Y returns from 120 to 40 in this single frame.
    Frames(1);
    const glm::vec3 e = o.transform().localEulerAngles();
    EXPECT_NEAR(e.x, 15.0f, 1e-3f);
    EXPECT_NEAR(e.y, 40.0f, 1e-3f);
    EXPECT_NEAR(e.z, 25.0f, 1e-3f);
}

TEST_F(RotationLockTest, WithNoAxisHeldTheRotationIsLeftAlone) {
    engine::SceneObject& o = LoadThing(R"([{"type": "RotationLock"}])", R"("rotation": [0, 40, 0], )");
    Frames(1);
    o.transform().SetLocalEulerAngles({0, 120, 0});
    Frames(1);
    EXPECT_NEAR(o.transform().localEulerAngles().y, 120.0f, 1e-3f);
}

}  // namespace
