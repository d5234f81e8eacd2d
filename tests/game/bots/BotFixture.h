#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"
#include "game/bots/Bot.h"
#include "game/bots/BotData.h"
#include "game/bots/Bot_manager.h"
#include "game/bots/ChildModeCondition.h"
#include "game/bots/Levels_boss.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/player/PlayerManager.h"
#include "game/score/ScoreManager.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

namespace test {

// A level for bots: the bus with a recorder, the match settings, the boss-level and child-mode singletons, the
// bot registry with a small data asset (three colour schemes, three names, two flags), the score table, the
// player and a main camera looking down the z axis. Objects are staged until Begin(), which starts the level
// with a chosen random seed and runs its first frame.
class BotFixture : public ::testing::Test {
  public:
    BotFixture() : owned(std::make_unique<engine::Scene>(runtime, "bots")) {
        // The fighters have no score-table lines; the score table reports each one it is told about.
        test::Log().AllowError("a fighter without ScoreTableAdd or ScoreTableAdd_player");
        managers = &Staged("Managers");
        bus = &managers->AddComponent<EventManager>();
        settings = &managers->AddComponent<GameSettings>();
        managers->AddComponent<Levels_boss>();
        managers->AddComponent<ChildModeCondition>();
        registry = &managers->AddComponent<Bot_manager>();
        players = &managers->AddComponent<PlayerManager>();
        scores = &managers->AddComponent<ScoreManager>();
        recorder = &managers->AddComponent<BusRecorder>();
        for (std::size_t i = 0; i < mats.size(); ++i)
            botData.botsColors.push_back(
                {glm::vec4(0.2f * static_cast<float>(i), 0.5f, 0.5f, 1.0f), &mats[i], nullptr});
        botData.names = {"Ann", "Bob", "Cid"};
        botData.botCountryFlags = {&flags[0], &flags[1]};
        botData.defaultDamagedMaterial = &damaged;
        registry->data = &botData;
        player = &Staged("Player", "Player");
        players->player = player;
        engine::SceneObject& cam = Staged("Camera", "MainCamera");
        cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cam.AddComponent<engine::Camera>();
        camera->SetScreenSize(800, 600);
    }
    ~BotFixture() override { runtime.AdoptScene(std::make_unique<engine::Scene>(runtime, "empty")); }

    // An object of the level: staged before Begin(), live after it.
    engine::SceneObject& Staged(const std::string& name, const std::string& tag = "Untagged",
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = owned ? owned->CreateStagedObject(name, parent) : scene().CreateObject(name, parent);
        o.SetTag(tag);
        return o;
    }
    // A bot of `team` with only its Bot component (every link to other parts left empty).
    Bot& AddBot(const std::string& name, BotsTeam team = BotsTeam::NoTeam) {
        Bot& bot = Staged(name, "Bot").AddComponent<Bot>();
        bot.team = team;
        return bot;
    }

    void Begin(std::uint64_t seed = 1) {
        engine::Scene& level = runtime.AdoptScene(std::move(owned));
        level.random().Seed(seed);
        Listen();
        runtime.Frame(kFrame);
    }
    void Frames(int count) { test::StepFrames(runtime, count); }
    void Seconds(double seconds) { test::StepSeconds(runtime, seconds); }
    engine::Scene& scene() const { return *runtime.scene(); }

    // A seed whose first percent draw satisfies `wanted`.
    static std::uint64_t SeedWhoseFirstPercent(const std::function<bool(int)>& wanted) {
        for (std::uint64_t seed = 0;; ++seed)
            if (wanted(engine::Random(seed).Percent())) return seed;
    }

    // The recorded raises with object ids dropped: "OnEnemyTeamMemberDead(E1)".
    std::vector<std::string> Heard() const {
        std::vector<std::string> out;
        for (const std::string& line : recorder->lines()) out.push_back(WithoutIds(line));
        return out;
    }

    // `line` without its "#<digits>" object ids.
    static std::string WithoutIds(const std::string& line) {
        std::string out;
        for (std::size_t i = 0; i < line.size();) {
            std::size_t end = i + 1;
            if (line[i] == '#')
                while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
            if (end == i + 1) out += line[i];
            i = end;
        }
        return out;
    }

    // A template of the shipped assets folder, every component class registered first.
    const engine::Template& Shipped(std::string_view name) {
        static const bool registered = (app::Game::RegisterComponents(), true);
        (void)registered;
        return shipped.GetTemplate(name);
    }

    // Assets first: the scene goes before what it points at.
    engine::AssetDatabase shipped{STICKBLAST_ASSET_DIR};
    std::array<engine::Material, 3> mats;
    engine::Material damaged;
    std::array<engine::Sprite, 2> flags;
    BotData botData;
    engine::Runtime runtime;
    std::unique_ptr<engine::Scene> owned;
    engine::SceneObject* managers = nullptr;
    EventManager* bus = nullptr;
    GameSettings* settings = nullptr;
    Bot_manager* registry = nullptr;
    PlayerManager* players = nullptr;
    ScoreManager* scores = nullptr;
    BusRecorder* recorder = nullptr;
    engine::SceneObject* player = nullptr;
    engine::Camera* camera = nullptr;

  private:
    void Listen() {
        recorder->Listen(bus->OnPlayerTeamMemberDead);
        recorder->Listen(bus->OnEnemyTeamMemberDead);
        recorder->Listen(bus->OnTeamWin);
        recorder->Listen(bus->OnGameOver);
        recorder->Listen(bus->OnCreateBotPointers);
        recorder->Listen(bus->OnCreateBOSSPointer);
    }
};

}  // namespace test
