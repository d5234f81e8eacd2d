/*
 * Builds the scene shared by the score tests in two phases. The constructor creates the managers
 * and links them to the profile and bot data held by the fixture; derived fixtures then stage
 * fighters and widgets, and Begin() gives the scene to the runtime and runs the first frame. After
 * that, tests raise events on the bus and read the managers' public fields.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"
#include "game/bots/BotData.h"
#include "game/bots/Bot_manager.h"
#include "game/bots/Bot_name.h"
#include "game/core/EventManager.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerManager.h"
#include "game/score/ScoreManager.h"
#include "game/score/ScoreTableAdd.h"
#include "game/score/ScoreTableAdd_player.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameStepper.h"

namespace test {

// A scene with the bus, the score table, the bot registry and the player's profile. Fighters are added before
// Begin() and register on the score table in the order they were added; the k-th bot gets colour scheme k.
class ScoreFixture : public ::testing::Test {
  public:
    static constexpr glm::vec4 kPlayerColor{0.1f, 0.2f, 0.9f, 1.0f};
    // Gives each scheme its own red, so that a mixed-up index shows: scheme 0 has 0.1 and scheme 2
    // has 0.3.
    static glm::vec4 BotColorOf(int k) { return {0.1f * static_cast<float>(k + 1), 0.5f, 0.2f, 1.0f}; }

    ScoreFixture() : owned(std::make_unique<engine::Scene>(rt, "score")) {
        managers = &owned->CreateStagedObject("Managers");
        bus = &managers->AddComponent<EventManager>();
        scores = &managers->AddComponent<ScoreManager>();
        registry = &managers->AddComponent<Bot_manager>();
        players = &managers->AddComponent<PlayerManager>();
        recorder = &managers->AddComponent<BusRecorder>();
        profile.playerName = "Me";
        profile.playerColor = kPlayerColor;
        profile.playerIcon = &playerIcon;
        players->data = &profile;
        players->playerMat = &playerMat;
        botData.botsIcon = &botIcon;
        registry->data = &botData;
    }
    // Puts an empty scene in place while the sprites, materials and data that the score scene
    // points at still exist.
    ~ScoreFixture() override { rt.AdoptScene(std::make_unique<engine::Scene>(rt, "empty")); }

    engine::SceneObject& AddBot(const std::string& name) {
        engine::SceneObject& bot = Staged(name, "Bot");
        auto& label = bot.AddComponent<Bot_name>();
        // Random naming is switched off so that tests can expect the given name.
        label.GetRandomBotName = false;
        label.currentName = name;
        auto& add = bot.AddComponent<ScoreTableAdd>();
        add.main = &bot;
        add.botName = &label;
        // The size before the insertion is the new bot's scheme index. A thirteenth bot would make
        // botMats.at() throw std::out_of_range.
        const std::size_t k = registry->botColorsDict.size();
        registry->botColorsDict.push_back({&bot, BotColor{BotColorOf(static_cast<int>(k)), &botMats.at(k), nullptr}});
        return bot;
    }
    engine::SceneObject& AddPlayer() {
        engine::SceneObject& me = Staged("Player", "Player");
        me.AddComponent<ScoreTableAdd_player>().main = &me;
        players->player = &me;
        return me;
    }
    // Usable only before Begin(), which leaves `owned` null. Names may repeat, since tests keep
    // the returned reference.
    engine::SceneObject& Staged(const std::string& name, const std::string& tag = "Untagged") {
        engine::SceneObject& o = owned->CreateStagedObject(name);
        o.SetTag(tag);
        return o;
    }
    void Begin() {
        rt.AdoptScene(std::move(owned));
        // Listening starts before the first frame, so events raised during that frame are recorded
        // too.
        recorder->Listen(bus->OnScoreChanged);
        recorder->Listen(bus->OnGamersPlaceAtWin);
        rt.Frame(kFrame);
    }
    void Seconds(double s) { test::StepSeconds(rt, s); }
    // Replaces the whole list, in registration order, without raising an event; a test that wants
    // the table redrawn calls bus->ScoreChanged() itself.
    void SetPoints(const std::vector<int>& points) { scores->points = points; }

    // Assets first: the scene goes before what it points at.
    engine::Sprite playerIcon, botIcon;
    engine::Material playerMat;
    // A fixed array, so the addresses handed out by AddBot() stay valid.
    std::array<engine::Material, 12> botMats;
    PlayerData profile;
    BotData botData;
    engine::Runtime rt;
    // Holds the scene while it is being staged; null once Begin() has moved it to the runtime.
    std::unique_ptr<engine::Scene> owned;
    engine::SceneObject* managers = nullptr;
    EventManager* bus = nullptr;
    ScoreManager* scores = nullptr;
    Bot_manager* registry = nullptr;
    PlayerManager* players = nullptr;
    BusRecorder* recorder = nullptr;
};

}  // namespace test
