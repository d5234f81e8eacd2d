/*
 * Checks the camera rig: it follows a target, changes the field of view, answers throws with a
 * push and a widening, and turns to the winner after game over. Start() builds a fresh scene, and
 * the tests then drive the rig through bus events or direct calls and advance time frame by frame.
 * Two transforms matter throughout: the holder carries the following in world space, while pushes,
 * the tilt and the drop move the camera locally inside it. Several routines take their first step
 * inside the starting call, so some expected values count one step more than the frames that
 * passed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "game/camera/CameraFollow.h"
#include "game/core/EventManager.h"
#include "game/core/Ingame_platform_creator.h"
#include "game/player/Man_move.h"
#include "game/score/ScoreManager.h"
#include "tests/support/FrameStepper.h"

namespace {

using test::kFrame;
constexpr float kStartFov = 80.0f;
const glm::vec3 kRigRoot{5, 0, 0};
const glm::vec3 kHolderLocal{0, 10, -10};
const glm::vec3 kHolderStart = kRigRoot + kHolderLocal;
const glm::vec3 kOfsetZ{0, 0, -2};

// The rig as a level sets it up: a holder inside a "Rig" object, the main camera (field of view 80) inside
// the holder carrying CameraFollow, which follows "Player" with followJelly on. A score table without
// entries, a bot and a boss stand by. Start() brings the scene to life and runs its first frame.
class CameraFollowTest : public ::testing::Test {
  protected:
    // Can be called repeatedly in one test: it builds a new scene and points the fields below at
    // it. The configure callback runs after the defaults and before the first frame, so start-up
    // code already sees a test's overrides.
    void Start(const std::function<void(CameraFollow&)>& configure = {}) {
        auto owned = std::make_unique<engine::Scene>(rt, "arena");
        bus = &owned->CreateStagedObject("Bus").AddComponent<EventManager>();
        scores = &owned->CreateStagedObject("Scores").AddComponent<ScoreManager>();
        platforms = &owned->CreateStagedObject("Platforms").AddComponent<Ingame_platform_creator>();
        player = &owned->CreateStagedObject("Player");
        bot = &owned->CreateStagedObject("Bot");
        bot->transform().SetPosition({20, 0, 4});
        boss = &owned->CreateStagedObject("Boss");
        rigRoot = &owned->CreateStagedObject("Rig");
        rigRoot->transform().SetPosition(kRigRoot);
        holder = &owned->CreateStagedObject("CamHolder", rigRoot);
        holder->transform().SetLocalPosition(kHolderLocal);
        cameraObject = &owned->CreateStagedObject("Main Camera", holder);
        // The rig finds its camera through this tag; with the tag removed, GetCam() returns null.
        cameraObject->SetTag("MainCamera");
        camera = &cameraObject->AddComponent<engine::Camera>();
        camera->SetFieldOfView(kStartFov);
        rig = &cameraObject->AddComponent<CameraFollow>();
        rig->target = &player->transform();
        rig->camHolder = &holder->transform();
        rig->followJelly = true;
        rig->ofsetZ = kOfsetZ;
        if (configure) configure(*rig);
        rt.AdoptScene(std::move(owned));
        rt.Frame(kFrame);
    }

    void Frames(int n) { test::StepFrames(rt, n); }
    void Seconds(double s) { test::StepSeconds(rt, s); }
    float fov() const { return camera->fieldOfView(); }
    glm::vec3 holderAt() const { return holder->transform().position(); }
    glm::vec3 cameraLocal() const { return cameraObject->transform().localPosition(); }
    // Registers the bot as the best living scorer.
    void BotLeadsTheScores() {
        scores->AddGamer(player, "Me");
        scores->AddGamer(bot, "Bot");
        // Scores follow the order of the AddGamer calls: 1 for the player, 5 for the bot.
        scores->points = {1, 5};
    }

    engine::Runtime rt;
    EventManager* bus = nullptr;
    ScoreManager* scores = nullptr;
    Ingame_platform_creator* platforms = nullptr;
    engine::SceneObject* player = nullptr;
    engine::SceneObject* bot = nullptr;
    engine::SceneObject* boss = nullptr;
    engine::SceneObject* rigRoot = nullptr;
    engine::SceneObject* holder = nullptr;
    engine::SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    CameraFollow* rig = nullptr;
};

void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// --- Start-up and following
// ----------------------------------------------------------------------------------

TEST_F(CameraFollowTest, StartUpDetachesTheHolderWhereItStandsAndTakesItsPositionIntoTheOffset) {
    Start([](CameraFollow& r) {
        r.teleportSpeed = 3.0f;
        r.smoothSpeed = 0.0f;  // no follow step, so the holder stays put
    });
    EXPECT_EQ(holder->parent(), nullptr);
    ExpectVecNear(holderAt(), kHolderStart, 1e-5f);
    // The offset is (5, 10, -10) + (0, 0, -2) = (5, 10, -12), taken from the holder's world
    // position and not from its local (0, 10, -10).
    ExpectVecNear(rig->GetOffset(), kHolderStart + kOfsetZ, 1e-5f);
    ExpectVecNear(rig->GetBasePos(), kHolderStart, 1e-5f);
    EXPECT_FLOAT_EQ(rig->teleportSpeedCur, 3.0f);
    EXPECT_EQ(rig->GetCam(), camera);
}

// The fraction depends on smoothSpeed only (clamped to 1), never on how long the frame was.
TEST_F(CameraFollowTest, EachFrameTheHolderCoversAFixedFractionOfTheWayWhateverTheFrameTime) {
    struct Case {
        float smoothSpeed;
        double frame;
        float fraction;
    };
    // The fraction is smoothSpeed / 500: 1 gives 0.002, 250 gives 0.5, and 600 gives 1.2, which is
    // clamped to 1. Pairs that differ only in frame time must move alike.
    const std::vector<Case> cases = {
        {1, 1.0 / 60, 0.002f}, {1, 0.1, 0.002f}, {250, 1.0 / 60, 0.5f}, {250, 1.0 / 30, 0.5f}, {600, 0.05, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "smoothSpeed " << c.smoothSpeed << ", frame " << c.frame);
        Start([&](CameraFollow& r) { r.smoothSpeed = c.smoothSpeed; });
        // The stored pace is not clamped, so it reads 1.2 for 600; the limit applies to the step.
        EXPECT_FLOAT_EQ(rig->moveSpd, c.smoothSpeed / 500.0f);
        // One jump of the player fixes the goal, so each step covers its fraction of what is left:
        // at 0.5 the distance halves from frame to frame.
        player->transform().SetPosition({10, 0, 3});
        const glm::vec3 goal = glm::vec3(10, 0, 3) + rig->GetOffset();
        for (int frame = 0; frame < 3; ++frame) {
            const glm::vec3 before = holderAt();
            rt.Frame(c.frame);
            ExpectVecNear(holderAt(), before + (goal - before) * c.fraction, 1e-4f);
            // dist holds the distance before the step, not after it.
            EXPECT_NEAR(rig->dist, glm::distance(before, goal), 1e-4f);
        }
    }
}

TEST_F(CameraFollowTest, WithLookAtTheHolderFacesTheTargetEveryFrame) {
    Start([](CameraFollow& r) { r.lookAt = true; });
    player->transform().SetPosition({-4, 0, 6});
    Frames(1);
    const glm::vec3 toTarget = glm::normalize(player->transform().position() - holderAt());
    ExpectVecNear(holder->transform().forward(), toTarget, 1e-4f);
}

TEST_F(CameraFollowTest, WithoutATargetTheHolderStaysWhereItIs) {
    Start();
    rig->target = nullptr;
    const glm::vec3 at = holderAt();
    Frames(30);
    EXPECT_EQ(holderAt(), at);
}

// --- Start narrowing
// -----------------------------------------------------------------------------------------

TEST_F(CameraFollowTest, TheFirstMoveOfThePlayerNarrowsTheViewToFOVminAtFOVspeed) {
    Start();
    engine::SceneObject& joyUI = rt.scene()->CreateObject("Joystick");
    auto& joystick = joyUI.AddComponent<engine::Joystick>();
    auto& move = player->AddComponent<Man_move>();
    move.main = player;
    move.variableJoystick = &joystick;
    move.speed = 5.0f;
    Frames(2);
    EXPECT_FLOAT_EQ(fov(), kStartFov) << "nothing narrows before the first move";

    // The loop below stops in the very frame in which startGame turns true, when a single step of
    // 30 / 60 = 0.5 degrees has been taken.
    rt.input().joystick = {0, 1};
    rt.input().joystickHeld = true;
    while (!move.startGame) Frames(1);
    EXPECT_FLOAT_EQ(fov(), kStartFov - 0.5f) << "the first step runs inside the call, at 30 degrees per second";

    std::vector<float> seen = {fov()};
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        // Keeps only changes, so the frames after the narrowing has ended do not enter the step
        // comparison. Twenty steps lead from 80 to 70, well within the 40 frames.
        if (fov() != seen.back()) seen.push_back(fov());
    }
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_NEAR(seen[i - 1] - seen[i], 0.5f, 1e-4f);
    EXPECT_LE(fov(), rig->FOVmin);
    EXPECT_GT(fov(), rig->FOVmin - 0.5f) << "the last step ends below FOVmin by less than one step";
}

TEST_F(CameraFollowTest, AViewAlreadyAtOrBelowFOVminDoesNotNarrow) {
    for (const float start : {70.0f, 65.0f}) {
        SCOPED_TRACE(start);
        Start();
        camera->SetFieldOfView(start);
        rig->StartFOV();
        Seconds(1);
        EXPECT_EQ(fov(), start);
    }
}

TEST_F(CameraFollowTest, WithoutAMainCameraTheNarrowingEndsAtOnce) {
    // The tag goes before the first frame, so the rig's start-up finds no main camera, although
    // the Camera component remains and fov() can still read it.
    Start([this](CameraFollow&) { cameraObject->SetTag("Untagged"); });
    EXPECT_EQ(rig->GetCam(), nullptr);
    rig->StartFOV();
    bus->CameraFarLittle();
    Seconds(1);
    EXPECT_EQ(fov(), kStartFov);
}

// The narrowing writes its own running value every frame, wiping out what a widening added meanwhile; the
// widening still takes all of it back afterwards, so the view ends narrower than FOVmin by those steps.
TEST_F(CameraFollowTest, AThrowDuringTheNarrowingIsOverwrittenAndTheViewEndsBelowFOVmin) {
    Start();
    rig->StartFOV();
    bus->CameraFarLittle();
    Seconds(3);
    // 5 degrees per second make 0.083 a frame, so the nineteen overwritten steps put the end about
    // 1.6 degrees below FOVmin.
    const float widenStep = 5.0f / 60.0f;
    // 20 narrowing frames; the widening step that follows the narrowing's last write in its frame survives.
    EXPECT_NEAR(fov(), rig->FOVmin - 19 * widenStep, widenStep + 1e-3f);
}

// --- Throw widening and push
// ---------------------------------------------------------------------------------

TEST_F(CameraFollowTest, TwoThrowsHalfASecondApartAddUpAndEachTakesBackItsOwnShare) {
    Start();
    float widest = fov();
    glm::vec3 farthest{0.0f};
    // Samples the extremes after each frame, because both the view and the camera have returned
    // home by the time the test ends.
    auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            widest = std::max(widest, fov());
            if (glm::length(cameraLocal()) > glm::length(farthest)) farthest = cameraLocal();
        }
    };
    bus->CameraFarLittle();
    bus->CameraInBombDirection({0, 0, 3});
    watch(30);
    bus->CameraFarLittle();
    bus->CameraInBombDirection({0, 0, 3});
    watch(180);
    EXPECT_GT(widest, kStartFov + 6.0f) << "the second widening starts before the first comes back";
    EXPECT_LT(widest, kStartFov + 10.0f);
    // A push moves about 2 units at 2 per second: half a second in, the first has gone 1, and
    // after another half both together reach 3. One push alone would stay near 2.
    EXPECT_GT(farthest.z, 2.4f);
    EXPECT_LT(farthest.z, 4.0f);
    EXPECT_NEAR(fov(), kStartFov, 1e-4f);
    ExpectVecNear(cameraLocal(), glm::vec3(0.0f), 1e-5f);
}

TEST_F(CameraFollowTest, APushTravelsMovDistBAlongTheThrowDirectionAndComesBackExactly) {
    Start();
    // The unit vector of {3, 0, 4}; the event's length of 5 must not stretch the push.
    const glm::vec3 d{0.6f, 0.0f, 0.8f};
    const float step = 2.0f / 60.0f;
    bus->CameraInBombDirection({3, 0, 4});
    std::vector<float> away;
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        const glm::vec3 at = cameraLocal();
        away.push_back(glm::length(at));
        // Compares the position with its own projection onto d, which holds only without sideways
        // drift.
        ExpectVecNear(at, d * glm::dot(at, d), 1e-5f);
    }
    const auto peak = std::max_element(away.begin(), away.end());
    EXPECT_GT(*peak, rig->movDistB - 2 * step);
    EXPECT_LE(*peak, rig->movDistB + step);
    EXPECT_NEAR(*(peak + 1), *peak, 1e-5f) << "the last step out and the first step back share a frame";
    const long framesMoved = std::count_if(away.begin(), away.end(), [](float a) { return a > 1e-6f; });
    EXPECT_NEAR(framesMoved, 120, 4) << "about 1 s out and 1 s back";
    ExpectVecNear(cameraLocal(), glm::vec3(0.0f), 1e-5f);
}

// --- Game over
// -----------------------------------------------------------------------------------------------

TEST_F(CameraFollowTest, GameOverMidPushSnapsTheCameraHomeKeepsTheWideningAndDropsTheHandlers) {
    Start();
    bus->CameraFarLittle();
    bus->CameraInBombDirection({1, 0, 0});
    Seconds(0.5);
    ASSERT_GT(cameraLocal().x, 0.5f);
    bus->GameOver();
    // Checked without a frame in between: the snap happens inside the GameOver call.
    ExpectVecNear(cameraLocal(), glm::vec3(0.0f), 1e-6f);
    const float widened = fov();
    EXPECT_GT(widened, kStartFov + 2.0f);

    // These events come after game over and must reach no handler: the view, the camera and both
    // flags below stay as they were.
    bus->CameraFarLittle();
    bus->CameraInBombDirection({1, 0, 0});
    bus->PlayerDeath();
    bus->ThisIsBossLevel(boss);
    Seconds(3);
    EXPECT_EQ(fov(), widened) << "a widening cut short is not undone; with no living scorer nothing follows";
    ExpectVecNear(cameraLocal(), glm::vec3(0.0f), 1e-6f);
    EXPECT_FALSE(rig->IsPlayerDead());
    EXPECT_FALSE(rig->IsBoss());
}

TEST_F(CameraFollowTest, OneSecondAfterGameOverTheHolderTurnsToTheTopScorerAtAFifthOfThePace) {
    Start();
    BotLeadsTheScores();
    bus->GameOver();
    Seconds(0.95);
    EXPECT_EQ(rig->target, &player->transform());
    Seconds(0.1);
    EXPECT_EQ(rig->target, &bot->transform());
    // A fifth of the default pace of 0.002, that is 0.0004 of the way a frame.
    EXPECT_FLOAT_EQ(rig->moveSpd, 0.002f / 5.0f);

    const glm::vec3 goal = bot->transform().position() + rig->GetOffset();
    const glm::vec3 before = holderAt();
    Frames(1);
    ExpectVecNear(holderAt(), before + (goal - before) * (0.002f / 5.0f), 1e-4f);
}

// The tilt turns 30 degrees up at 60 per second, the drop sinks 7 units at 15 per second, and after 0.65 s
// the view closes in at twice FOVspeed down to FOVminGameOVer.
TEST_F(CameraFollowTest, TheGameOverCloseUpTiltsDropsAndZoomsTheCameraInsideTheHolder) {
    Start();
    // A camera that does not start at the holder's origin shows that game over first resets it:
    // the drop ends near -7, not near -6.
    cameraObject->transform().SetLocalPosition({0, 1, 0});
    BotLeadsTheScores();
    bus->GameOver();
    Seconds(1.0);
    const float startFov = fov();
    // The tilt needs 30 / 60 = 0.5 s and the drop 7 / 15 = 0.47 s, so both are finished here while
    // the zoom has yet to start.
    Seconds(0.6);
    EXPECT_EQ(fov(), startFov) << "the zoom waits 0.65 s";

    // Euler angles wrap into 0 to 360, so an upward tilt of 30 reads as 330. The last step may
    // overshoot by one frame's 60 / 60 = 1 degree.
    const float pitch = 360.0f - cameraObject->transform().localEulerAngles().x;
    EXPECT_GE(pitch, 30.0f - 1e-3f);
    EXPECT_LE(pitch, 31.0f + 1e-3f);
    EXPECT_GT(cameraObject->transform().forward().y, 0.45f) << "the view tilts upward";
    const glm::vec3 local = cameraLocal();
    EXPECT_EQ(local.x, 0.0f);
    EXPECT_EQ(local.z, 0.0f);
    EXPECT_LE(local.y, -7.0f + 1e-4f) << "from the holder's origin, where game over put it";
    EXPECT_GE(local.y, -7.25f - 1e-4f);

    Seconds(0.1);
    float previous = fov();
    EXPECT_LT(previous, startFov) << "the zoom has begun";
    Frames(1);
    EXPECT_NEAR(previous - fov(), 1.0f, 1e-3f) << "60 degrees per second";
    Seconds(1.0);
    EXPECT_LE(fov(), rig->FOVminGameOVer);
    EXPECT_GT(fov(), rig->FOVminGameOVer - 1.0f);
    previous = fov();
    Seconds(0.5);
    EXPECT_EQ(fov(), previous);
}

TEST_F(CameraFollowTest, WithNoLivingScorerGameOverChangesNeitherTargetNorPaceNorView) {
    Start();
    BotLeadsTheScores();
    // The points stay, yet nobody counts as living, so no winner can be chosen.
    scores->alive = {false, false};
    bus->GameOver();
    Seconds(3);
    EXPECT_EQ(rig->target, &player->transform());
    EXPECT_FLOAT_EQ(rig->moveSpd, 0.002f);
    EXPECT_EQ(fov(), kStartFov);
    EXPECT_EQ(cameraObject->transform().localEulerAngles(), glm::vec3(0.0f));
}

TEST_F(CameraFollowTest, AfterThePlayersDeathTheHolderNeverMovesAgainButTheCloseUpStillPlays) {
    Start();
    BotLeadsTheScores();
    bus->PlayerDeath();
    EXPECT_TRUE(rig->IsPlayerDead());
    const glm::vec3 frozen = holderAt();
    player->transform().SetPosition({-8, 0, 8});
    Seconds(1);
    EXPECT_EQ(holderAt(), frozen);

    bus->GameOver();
    Seconds(3);
    EXPECT_EQ(rig->target, &bot->transform());
    // The target changes all the same; the close-up plays because it moves the camera inside the
    // holder, not the holder.
    EXPECT_EQ(holderAt(), frozen);
    EXPECT_LT(cameraLocal().y, -6.9f);
    EXPECT_LE(fov(), rig->FOVminGameOVer);
}

TEST_F(CameraFollowTest, OnABossLevelGameOverWidensTheViewToFOB_boss_ajustAndKeepsTheTarget) {
    Start([](CameraFollow& r) { r.FOB_boss_ajust = 95.0f; });
    BotLeadsTheScores();
    bus->ThisIsBossLevel(boss);
    EXPECT_TRUE(rig->IsBoss());
    bus->GameOver();
    EXPECT_FLOAT_EQ(fov(), kStartFov + 0.5f) << "the first step runs at once, at FOVspeed";
    // A quarter of a second is 15 frames, so with the first step the view stands at 80.5 + 7.5 =
    // 88 degrees.
    Seconds(0.25);
    EXPECT_NEAR(fov(), kStartFov + 0.5f + 15 * 0.5f, 1e-3f);
    Seconds(2);
    EXPECT_GE(fov(), 95.0f);
    EXPECT_LT(fov(), 95.5f + 1e-3f);
    EXPECT_EQ(rig->target, &player->transform());
    EXPECT_FLOAT_EQ(rig->moveSpd, 0.002f);
    EXPECT_EQ(cameraLocal(), glm::vec3(0.0f));
}

TEST_F(CameraFollowTest, WithMoveToWinnerOffGameOverChangesNothingAndThrowsStillWiden) {
    Start([](CameraFollow& r) { r.moveToWinner = false; });
    BotLeadsTheScores();
    bus->CameraInBombDirection({0, 0, 1});
    Seconds(0.3);
    const glm::vec3 pushed = cameraLocal();
    bus->GameOver();
    // Unlike the normal game over, this one does not cut the push off with a snap home.
    EXPECT_EQ(cameraLocal(), pushed);
    Seconds(2);
    EXPECT_EQ(rig->target, &player->transform());
    EXPECT_EQ(fov(), kStartFov);
    bus->CameraFarLittle();
    Seconds(0.5);
    EXPECT_GT(fov(), kStartFov + 2.0f);
}

TEST_F(CameraFollowTest, WithFollowJellyOffTheHolderIsOnlyDetachedAndNothingReachesTheRig) {
    Start([](CameraFollow& r) {
        r.followJelly = false;
        r.lookAt = true;
    });
    BotLeadsTheScores();
    EXPECT_EQ(holder->parent(), nullptr);
    const glm::vec3 at = holderAt();
    const glm::quat facing = holder->transform().rotation();
    player->transform().SetPosition({3, 0, 3});
    // Each of these calls changes the rig when followJelly is on; here the rig must ignore all of
    // them.
    rig->StartFOV();
    bus->CameraFarLittle();
    bus->CameraInBombDirection({1, 0, 0});
    bus->PlayerDeath();
    bus->GameOver();
    Seconds(3);
    EXPECT_EQ(holderAt(), at);
    EXPECT_EQ(holder->transform().rotation(), facing);
    EXPECT_EQ(fov(), kStartFov);
    EXPECT_EQ(cameraLocal(), glm::vec3(0.0f));
    // The pace is not even computed at start-up; smoothSpeed / 500 would give a value above zero.
    EXPECT_EQ(rig->moveSpd, 0.0f);
    EXPECT_EQ(rig->GetCam(), nullptr);
    EXPECT_FALSE(rig->IsPlayerDead());
}

// --- Operations no match calls
// -------------------------------------------------------------------------------

TEST_F(CameraFollowTest, DropDownFloorLowersTheHolderAtDropDownspeedAndLandsExactly) {
    Start([](CameraFollow& r) { r.dropDownspeed = 2.0f; });
    rig->target = nullptr;
    const glm::vec3 at = holderAt();
    rig->DropDownFloor(0.0f, 1.5f);
    Seconds(0.5);
    // 31 steps and not 30, as the first runs inside DropDownFloor: 2 * 31 / 60 = 1.03 units. The
    // rest of the 1.5 takes about another quarter second and lands exactly.
    EXPECT_NEAR(holderAt().y, at.y - 2.0f * (31.0f / 60.0f), 1e-4f);
    Seconds(0.5);
    ExpectVecNear(holderAt(), at - glm::vec3(0, 1.5f, 0), 1e-6f);
}

TEST_F(CameraFollowTest, TheFirstPlatformBecomesTheTargetAndReturnBasePosHeadsForItForOneSecond) {
    Start([](CameraFollow& r) { r.smoothSpeed = 100.0f; });
    rig->SetupFirstPlatform();
    EXPECT_EQ(rig->target, &player->transform()) << "an empty list changes nothing";
    EXPECT_EQ(rig->GetTargetPlatform(), nullptr);

    engine::SceneObject& first = rt.scene()->CreateObject("Platform 1");
    first.transform().SetPosition({-6, 0, 2});
    // The bot stands second as a decoy: only the first entry may become the target.
    platforms->platformsList = {&first.transform(), &bot->transform()};
    rig->SetupFirstPlatform();
    EXPECT_EQ(rig->target, &first.transform());
    EXPECT_EQ(rig->GetTargetPlatform(), &first.transform());

    rig->target = nullptr;  // only the return moves the holder now
    const glm::vec3 goal = first.transform().position() + rig->GetOffset();
    glm::vec3 before = holderAt();
    rig->StartRoutine(rig->returnBasePos());
    // Start-up set a pace of 100 / 500 = 0.2, but the return covers 0.1 of the way a step.
    ExpectVecNear(holderAt(), before + (goal - before) * 0.1f, 1e-4f);
    int steps = 1;
    for (int i = 0; i < 90; ++i) {
        before = holderAt();
        Frames(1);
        // Counts the frames in which the holder moved. After 60 steps of a tenth about 0.2 % of
        // the way is left, so it is the one-second limit that stops it, not arrival.
        if (holderAt() != before) ++steps;
    }
    EXPECT_NEAR(steps, 60, 1) << "one second of steps, the first inside the call";
}

TEST_F(CameraFollowTest, TheFollowPaceRampsUpToTheTeleportPaceAndBackDownToTheSmoothPace) {
    Start([](CameraFollow& r) {
        r.teleportSpeed = 4.0f;
        r.tpSpdInc = 3.0f;  // 0.006 per second: a second from 0.002 to 0.008
    });
    rig->StartRoutine(rig->teleprotSpdCurInc_2());
    EXPECT_TRUE(rig->IsSpdIncWork());
    Seconds(0.5);
    // Again 31 steps: 0.002 + 0.006 * 31 / 60 = 0.0051. The ramp has about half a second to go, so
    // its flag is still set.
    EXPECT_NEAR(rig->moveSpd, 0.002f + 0.006f * (31.0f / 60.0f), 1e-5f);
    EXPECT_TRUE(rig->IsSpdIncWork());
    Seconds(1);
    EXPECT_FALSE(rig->IsSpdIncWork());
    // The ramp ends exactly on teleportSpeed / 500 = 0.008 without overshooting.
    EXPECT_FLOAT_EQ(rig->moveSpd, 4.0f / 500.0f);

    // Starts from the raised pace that the first half leaves behind, and ends at smoothSpeed / 500
    // = 0.002.
    rig->StartRoutine(rig->teleprotSpdCurDec_2());
    EXPECT_TRUE(rig->IsSpdDecWork());
    Seconds(1.5);
    EXPECT_FALSE(rig->IsSpdDecWork());
    EXPECT_FLOAT_EQ(rig->moveSpd, 1.0f / 500.0f);
}

}  // namespace
