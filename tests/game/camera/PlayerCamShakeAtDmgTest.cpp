/*
 * Checks the link between damage to the player and the feedback for it. Damage enters through the
 * bus, the component on the player picks out the hits on its own object, and it answers with a
 * shake request and, if switched on, a vibration request. The recorder turns these requests into
 * lines of text, so a test can compare content and order at once. The last test adds a real shaker
 * to follow a hit all the way to a moved camera.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/camera/DrovikCameraShake.h"
#include "game/camera/PlayerCamShakeAtDmg.h"
#include "game/core/EventManager.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameStepper.h"

namespace {

using Lines = std::vector<std::string>;

using test::kFrame;

// The player at (1, 2, 3) carrying PlayerCamShakeAtDmg, a bot, and a recorder of the shake and vibration
// asks.
class PlayerCamShakeAtDmgTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<engine::Scene>(rt, "arena");
        bus = &owned->CreateStagedObject("Bus").AddComponent<EventManager>();
        recorder = &owned->CreateStagedObject("Recorder").AddComponent<test::BusRecorder>();
        player = &owned->CreateStagedObject("Player");
        player->transform().SetPosition({1, 2, 3});
        bot = &owned->CreateStagedObject("Bot");
        asker = &player->AddComponent<PlayerCamShakeAtDmg>();
        // The object whose damage counts; a hit on anything else gives no request.
        asker->main = player;
        rt.AdoptScene(std::move(owned));
        recorder->Listen(bus->OnCameraShake);
        recorder->Listen(bus->OnVibrateCreate);
        rt.Frame(kFrame);
    }

    engine::Runtime rt;
    EventManager* bus = nullptr;
    test::BusRecorder* recorder = nullptr;
    engine::SceneObject* player = nullptr;
    engine::SceneObject* bot = nullptr;
    PlayerCamShakeAtDmg* asker = nullptr;
};

TEST_F(PlayerCamShakeAtDmgTest, OnlyDamageToThePlayerAsksForAShakeAtThePlayerAndAVibrationWhenSet) {
    struct Case {
        bool toPlayer;
        bool vibrate;
        Lines asks;
    };
    // The recorded arguments are the player's position and false, which means no distance test.
    // The shake comes before the vibration, and the comparison of the lines depends on that order.
    const std::vector<Case> cases = {
        {true, true, {"OnCameraShake([1,2,3], false)", "OnVibrateCreate()"}},
        {true, false, {"OnCameraShake([1,2,3], false)"}},
        {false, true, {}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to player " << c.toPlayer << ", vibrate " << c.vibrate);
        recorder->Clear();
        asker->vibrate = c.vibrate;
        engine::SceneObject* target = c.toPlayer ? player : bot;
        // The attacker is the other of the two, because damage a unit does to itself is dropped by
        // default and would leave the list empty for the wrong reason.
        bus->DamageTarget(target, 1, c.toPlayer ? bot : player);
        EXPECT_EQ(recorder->lines(), c.asks);
    }
}

TEST_F(PlayerCamShakeAtDmgTest, ThePlayersOwnBlastDoesNotShakeUnlessUnitsMayDamageThemselves) {
    bus->DamageTarget(player, 1, player);
    EXPECT_TRUE(recorder->lines().empty());
    bus->UnitCanDmgHimself = true;
    bus->DamageTarget(player, 1, player);
    // One shake and one vibration: this test leaves the vibrate switch at its default, which is
    // on.
    EXPECT_EQ(recorder->lines().size(), 2u);
}

// The shake is asked without the distance test, so a camera shaker far from the player shakes all the same.
TEST_F(PlayerCamShakeAtDmgTest, AHitOnThePlayerShakesTheViewWhereverThePlayerIs) {
    engine::SceneObject& cameraObject = rt.scene()->CreateObject("Camera");
    auto& shaker = cameraObject.AddComponent<DrovikCameraShake>();
    shaker.duration = 0.2f;
    shaker.magnitude = 0.5f;
    // The shaker measures from the bot, which is moved some 500 units away from the hit. A request
    // with the distance test would be refused, so a moved camera shows that the test was skipped.
    shaker.player = &bot->transform();
    bot->transform().SetPosition({500, 0, 0});
    rt.Frame(kFrame);
    bus->DamageTarget(player, 1, bot);
    // No frame runs after the hit, as the first offset is applied while the damage call is still
    // in progress.
    EXPECT_NE(cameraObject.transform().localPosition(), glm::vec3(0.0f));
}

}  // namespace
