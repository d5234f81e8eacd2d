/*
 * Checks what a Player and a PlayerManager make of a scene given as JSON. Asset files are written
 * first, then a scene text is loaded, and the tests read the resulting components back by object
 * path. Tests that go through Start() also run one frame before they look. Two tests load smaller
 * scenes of their own instead, one with a second manager and one with a manager that has no
 * profile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/Sprite.h"
#include "game/RegisterGame.h"
#include "game/player/Player.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneFixture.h"

namespace {

// A level with a player manager over the "Profile" asset and a stickman whose body draws "BodyMat".
std::string PlayerScene(bool outlinesEnable, bool useViewIndicator, bool viewShown) {
    // Returns std::string rather than a literal so that the raw literals below can be joined to it
    // with +; the words are spelled as JSON booleans.
    const auto flag = [](bool b) { return b ? std::string("true") : std::string("false"); };
    return R"({"objects": [
        {"name": "Players", "components": [{"type": "PlayerManager", "data": "Profile"}]},
        {"name": "Player", "tag": "Player", "components": [
            {"type": "Outline", "color": [1, 1, 1, 1]},
            {"type": "Player", "outlinesEnable": )" +
           flag(outlinesEnable) + R"(, "outlineColor": [0.1, 0.2, 0.3, 1],
             "useViewIndicator": )" +
           flag(useViewIndicator) + R"(, "outline": "@root/Player:Outline",
             "viewObject": "@root/Player/View", "mesh": "@root/Player/Body:MeshRenderer"}],
         "children": [
            {"name": "Body", "components": [{"type": "MeshRenderer", "mesh": "stickman", "material": "BodyMat"}]},
            {"name": "View", "active": )" +
           flag(viewShown) + R"(}]}
    ]})";
}

class PlayerTest : public ::testing::Test {
  protected:
    // Component types are registered before a scene is loaded, so that the type names in its JSON
    // can be resolved. The file names match the asset names in use: "Profile" leads to
    // data/Profile.json, whose playerIcon leads on to data/Face.json.
    void SetUp() override {
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        RegisterGameComponents();
        fx.WriteFile("data/Profile.json", R"({"type": "PlayerData", "fields": {"playerName": "You",
            "playerColor": [0.2, 0.55, 1, 1], "playerIcon": "Face"}})");
        fx.WriteFile("data/Face.json", R"({"type": "Sprite", "fields": {"kind": "circle"}})");
        fx.WriteFile("data/BodyMat.json", R"({"type": "Material", "fields": {"color": [0, 0.5, 1, 1]}})");
    }
    // May be called repeatedly in one test. Each call loads a new scene, so references into the
    // previous one must be fetched again afterwards.
    void Start(bool outlinesEnable, bool useViewIndicator, bool viewShown) {
        fx.Load(PlayerScene(outlinesEnable, useViewIndicator, viewShown));
        fx.Step(test::kFrame);
    }

    test::SceneFixture fx;
};

TEST_F(PlayerTest, TheOutlineIsOnInTheOutlineColourExactlyWhenOutlinesAreEnabled) {
    for (const bool enable : {false, true}) {
        SCOPED_TRACE(enable ? "enabled" : "disabled");
        Start(enable, false, false);
        const auto& outline = fx.Get<engine::Outline>("Player");
        EXPECT_EQ(outline.enabled(), enable);
        // When disabled, the expected colour is the white written on the Outline in the scene
        // text: the Player's outlineColor is not applied.
        EXPECT_EQ(outline.color(), enable ? glm::vec4(0.1f, 0.2f, 0.3f, 1) : glm::vec4(1));
    }
}

TEST_F(PlayerTest, TheViewIndicatorIsShownExactlyWhenItIsUsed) {
    for (const bool use : {false, true}) {
        SCOPED_TRACE(use ? "used" : "unused");
        // The view starts in the opposite state to the expected one, so the test passes only if
        // the indicator is really switched, both on and off.
        Start(false, use, !use);
        EXPECT_EQ(fx.Find("Player/View").activeSelf(), use);
    }
}

TEST_F(PlayerTest, ThePlayerManagerKnowsTheStickmanItsOwnBodyMaterialAndTheProfile) {
    Start(true, false, false);
    const auto& manager = fx.Get<PlayerManager>("Players");
    auto& body = fx.Get<engine::MeshRenderer>("Player/Body");
    EXPECT_EQ(manager.player, &fx.Find("Player"));
    ASSERT_NE(manager.playerMat, nullptr);
    EXPECT_EQ(manager.GetPlayerMaterial(), manager.playerMat);
    EXPECT_EQ(body.material(), manager.playerMat) << "the body draws the copy the manager holds";
    // The manager's material has the asset's colour but a different address, so recolouring the
    // player leaves other users of BodyMat alone.
    EXPECT_NE(manager.playerMat, &fx.assets().Get<engine::Material>("BodyMat")) << "not the shared asset";
    EXPECT_EQ(manager.playerMat->color(), glm::vec4(0, 0.5f, 1, 1));

    EXPECT_EQ(manager.GetPlayerName(), "You");
    EXPECT_EQ(manager.GetPlayerColor(), glm::vec4(0.2f, 0.55f, 1, 1));
    ASSERT_NE(manager.GetPlayerIcon(), nullptr);
    EXPECT_EQ(manager.GetPlayerIcon()->kind(), "circle");
    // The scene text sets neither range, so these are the component's own defaults.
    EXPECT_EQ(manager.sucideBotsActivateRange, 6.0f);
    EXPECT_EQ(manager.hearSoundRadius, 10.0f);
}

TEST_F(PlayerTest, ASecondPlayerManagerHidesItsOwnObject) {
    fx.Load(R"({"objects": [{"name": "First", "components": [{"type": "PlayerManager"}]},
                            {"name": "Second", "components": [{"type": "PlayerManager"}]}]})");
    // No frame is stepped here: the first manager is already the instance, and the second object
    // already inactive, once loading returns.
    EXPECT_EQ(PlayerManager::Instance(), &fx.Get<PlayerManager>("First"));
    EXPECT_FALSE(fx.Find("Second").activeSelf());
}

TEST_F(PlayerTest, WithoutAProfileTheManagerLogsTheMissingFieldAndAnswersDefaults) {
    fx.Load(R"({"objects": [{"name": "Players", "components": [{"type": "PlayerManager"}]}]})");
    test::Log().ExpectError("'data'");
    // Begun after the load, so that the lines checked below come from the getters and not from
    // loading the scene.
    const test::LogSince log;
    const auto& manager = fx.Get<PlayerManager>("Players");
    EXPECT_EQ(manager.GetPlayerName(), "");
    EXPECT_EQ(manager.GetPlayerColor(), glm::vec4(1));
    EXPECT_EQ(manager.GetPlayerIcon(), nullptr);
    const std::vector<std::string> errors = log.lines();
    // Fatal, because errors[0] is read next.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("'data'"), std::string::npos) << errors[0];
}

}  // namespace
