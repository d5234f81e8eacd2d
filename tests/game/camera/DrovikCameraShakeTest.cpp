/*
 * Checks the camera shake from the event that asks for it to the return to rest. A request goes
 * through the event bus to the shaker, which may first compare its position with the player's, and
 * then runs one scene routine per shake. The tests watch two things: the number of running
 * routines and the shaker's local position. As the shared rest position must survive overlap,
 * hiding and repeated use, most of them end by comparing the position with the one before the
 * first shake.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/camera/DrovikCameraShake.h"
#include "game/core/EventManager.h"
#include "tests/support/FrameStepper.h"

namespace {

using test::kFrame;
const glm::vec3 kRest{0, 0, -3};

// A shaker resting at local (0, 0, -3) inside a holder, the player at the origin; shakes last 0.5 s with a
// magnitude of 0.3. The scene has run its first frame.
class DrovikCameraShakeTest : public ::testing::Test {
  protected:
    // The holder stands away from the origin, so local and world positions differ and a shake
    // written in world space would miss the expected values.
    void SetUp() override {
        auto owned = std::make_unique<engine::Scene>(rt, "arena");
        bus = &owned->CreateStagedObject("Bus").AddComponent<EventManager>();
        player = &owned->CreateStagedObject("Player");
        engine::SceneObject& holder = owned->CreateStagedObject("Holder");
        holder.transform().SetPosition({4, 5, 6});
        shaker = &owned->CreateStagedObject("Camera", &holder);
        shaker->transform().SetLocalPosition(kRest);
        shake = &shaker->AddComponent<DrovikCameraShake>();
        shake->duration = 0.5f;
        shake->magnitude = 0.3f;
        shake->player = &player->transform();
        rt.AdoptScene(std::move(owned));
        rt.Frame(kFrame);
    }

    void Frames(int n) { test::StepFrames(rt, n); }
    // Counts every routine of the scene, which equals the number of shakes only as long as nothing
    // else in this fixture starts one.
    std::size_t running() const { return rt.scene()->routines().count(); }
    glm::vec3 at() const { return shaker->transform().localPosition(); }

    engine::Runtime rt;
    EventManager* bus = nullptr;
    engine::SceneObject* player = nullptr;
    engine::SceneObject* shaker = nullptr;
    DrovikCameraShake* shake = nullptr;
};

TEST_F(DrovikCameraShakeTest, OnlyShakesAskedWithTheDistanceTestMustBeCloserThanShakeDistMinToThePlayer) {
    struct Case {
        glm::vec3 pos;
        bool checkForDist;
        bool shakes;
    };
    // The limit is 10 and is exclusive: (6, 0, 8) is exactly 10 away and is refused, while (5.9,
    // 0, 8) is about 9.94 away and shakes. Height counts too, as (0, 12, 0) is refused.
    const std::vector<Case> cases = {
        {{9.9f, 0, 0}, true, true}, {{10, 0, 0}, true, false}, {{6, 0, 8}, true, false}, {{5.9f, 0, 8}, true, true},
        {{0, 12, 0}, true, false},  {{50, 0, 0}, false, true}, {{0, 0, 0}, true, true},
    };
    // With the player off the origin and the same offset added to each position, distances
    // measured from the world origin would fail: the first case is then 10.9 along x but still 9.9
    // from the player.
    player->transform().SetPosition({1, 0, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos.x << "," << c.pos.y << "," << c.pos.z << " " << c.checkForDist);
        bus->CameraShake(c.pos + glm::vec3(1, 0, 1), c.checkForDist);
        EXPECT_EQ(running(), c.shakes ? 1u : 0u);
        // 40 frames are about 0.67 s, longer than the 0.5 s shake, so each case starts at rest
        // with no routine left.
        Frames(40);
        EXPECT_EQ(at(), kRest);
    }
}

TEST_F(DrovikCameraShakeTest, AShakeJumpsWithinMagnitudeAroundZeroForItsDurationThenRestsAgain) {
    bus->CameraShake({100, 0, 0}, false);
    std::set<std::pair<float, float>> seen;
    int shakenFrames = 0;
    for (int i = 0; i < 45; ++i) {
        // Read before the frame is stepped, so the first sample is the offset set by the request
        // itself.
        const glm::vec3 p = at();
        if (p != kRest) {
            ++shakenFrames;
            seen.insert({p.x, p.y});
            EXPECT_LE(std::abs(p.x), 0.3f);
            EXPECT_LE(std::abs(p.y), 0.3f);
            EXPECT_EQ(p.z, kRest.z);
        }
        Frames(1);
    }
    EXPECT_NEAR(shakenFrames, 30, 1) << "0.5 s of 1/60 s frames";
    EXPECT_GT(seen.size(), 25u) << "a new random offset every frame";
    EXPECT_EQ(at(), kRest);
}

TEST_F(DrovikCameraShakeTest, WithMagnitudeZeroTheObjectSitsAtZeroXYForTheDurationThenGoesBack) {
    const glm::vec3 rest{1, 2, -3};
    shaker->transform().SetLocalPosition(rest);
    shake->magnitude = 0.0f;
    bus->CameraShake({}, false);
    for (int i = 0; i < 28; ++i) {
        // True even before the first frame: x and y are set to an offset around zero, not added to
        // the rest position, while z stays.
        EXPECT_EQ(at(), glm::vec3(0, 0, -3));
        Frames(1);
    }
    // 28 + 5 = 33 frames, just past the 30 that the shake lasts.
    Frames(5);
    EXPECT_EQ(at(), rest);
}

// Overlapping shakes share the rest position the first one read, and the object goes back there when the last ends.
TEST_F(DrovikCameraShakeTest, ABombWithBothShakeSwitchesStartsTwoShakesAndTheViewStillComesBackToRest) {
    // Both requests come from the player's own position, at distance 0, so both pass the distance
    // test.
    bus->CameraShake({}, true);
    bus->CameraShake({}, true);
    EXPECT_EQ(running(), 2u);
    Frames(40);
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(at(), kRest);
}

TEST_F(DrovikCameraShakeTest, AnOverlappingShakeKeepsShakingAfterTheFirstEndsThenGoesBackToRest) {
    bus->CameraShake({}, false);
    Frames(12);
    ASSERT_NE(at(), kRest);
    bus->CameraShake({}, false);
    // The first shake is now 12 + 22 = 34 frames old and over, the second only 22 of its 30.
    // Another 20 frames end that one as well.
    Frames(22);
    EXPECT_EQ(running(), 1u) << "the first shake has ended";
    EXPECT_NE(at(), kRest) << "the second is still shaking";
    Frames(20);
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(at(), kRest);
}

TEST_F(DrovikCameraShakeTest, HidingTheShakerMidShakePutsItBackAtRestForTheNextShake) {
    bus->CameraShake({}, false);
    Frames(3);
    shaker->SetActive(false);
    // The position is restored by the deactivation itself, with no frame in between. Otherwise the
    // next shake would take a shaken position for its rest.
    EXPECT_EQ(at(), kRest);
    shaker->SetActive(true);
    bus->CameraShake({}, false);
    Frames(40);
    EXPECT_EQ(at(), kRest);
}

TEST_F(DrovikCameraShakeTest, ShakingDrawsNothingFromTheScenesGenerator) {
    // A copy of the generator's state: if the shake drew even one number from the scene's
    // generator, the two next values would differ.
    engine::Random before = rt.scene()->random();
    bus->CameraShake({}, false);
    Frames(40);
    EXPECT_EQ(rt.scene()->random().Next(), before.Next());
}

TEST_F(DrovikCameraShakeTest, WithoutAPlayerOnlyShakesWithoutTheDistanceTestRun) {
    shake->player = nullptr;
    // With no player there is no distance to measure, so the request is refused rather than
    // granted.
    bus->CameraShake({}, true);
    EXPECT_EQ(running(), 0u);
    bus->CameraShake({}, false);
    EXPECT_EQ(running(), 1u);
}

}  // namespace
