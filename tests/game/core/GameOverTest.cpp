/*
 * Measures when the steps after the end of a match happen: the celebration, the game over event,
 * the results table and the request for the next level. The fixture builds a one-scene level with
 * two of those steps visible as bus events and the results as an object becoming active; the last
 * is read from the runtime's pending scene. Watch raises an end, runs frames and notes the first
 * time each step is seen. ExpectAt then compares those times with the expected timeline.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/EventManager.h"
#include "game/core/GameOver.h"
#include "game/core/LevelManager.h"
#include "game/core/Levels_data.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameStepper.h"

namespace {

using test::kFrame;

// When each step of the end of a match came, in seconds after its trigger; empty when it never came.
struct Timeline {
    std::optional<double> happy, gameOver, results, nextLevel;
};

// A level "arena" followed by "next", with the default GameOver delays, a podium and a results table (hidden)
// and one HUD piece. Triggers an end by a bus raise and watches for 20 s.
class GameOverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scene below must be called "arena", the first entry, for the level manager to find
        // "next" after it.
        levels.Levels_chapter_1 = {"arena", "next"};
        auto owned = std::make_unique<engine::Scene>(rt, "arena");
        engine::SceneObject& managers = owned->CreateStagedObject("Managers");
        bus = &managers.AddComponent<EventManager>();
        managers.AddComponent<LevelManager>().data = &levels;
        recorder = &managers.AddComponent<test::BusRecorder>();
        over = &managers.AddComponent<GameOver>();
        podium = &owned->CreateStagedObject("Podium");
        results = &owned->CreateStagedObject("Results");
        hud = &owned->CreateStagedObject("Hud");
        // Podium and results start hidden and the HUD piece stays active, so the change of each is
        // a visible sign that the end was handled.
        podium->SetActive(false);
        results->SetActive(false);
        over->piedestal = podium;
        over->winScoreTable = results;
        over->hideThem = {hud};
        rt.AdoptScene(std::move(owned));
        recorder->Listen(bus->OnAllHappy);
        recorder->Listen(bus->OnGameOver);
        rt.Frame(kFrame);
    }
    // The trigger runs before the first frame. A step that happens inside it is therefore noted
    // one frame late, at 1 * kFrame; the tolerance in ExpectAt allows for that.
    Timeline Watch(const std::function<void()>& trigger) {
        trigger();
        Timeline seen;
        for (int frame = 1; frame <= 20 * 60; ++frame) {
            const double t = frame * kFrame;
            rt.Frame(kFrame);
            const auto note = [&](std::optional<double>& when, bool now) {
                // Keeps the first sighting: these conditions stay true once met, and later frames
                // must not move the time.
                if (now && !when) when = t;
            };
            note(seen.happy, Heard("OnAllHappy()"));
            note(seen.gameOver, Heard("OnGameOver()"));
            note(seen.results, results->activeSelf());
            note(seen.nextLevel, rt.pendingScene() == std::optional<std::string>("next"));
            // Stops before another frame can act on the request and replace the scene whose
            // objects this loop reads.
            if (seen.nextLevel) break;
        }
        return seen;
    }
    // Compares whole lines. The recorder is never cleared here, so an event counts as heard from
    // its first delivery onwards.
    bool Heard(const std::string& line) const {
        for (const std::string& l : recorder->lines())
            if (l == line) return true;
        return false;
    }

    // Declared before rt and so destroyed after it, because the level manager in the scene points
    // at this object.
    Levels_data levels;
    engine::Runtime rt;
    EventManager* bus = nullptr;
    test::BusRecorder* recorder = nullptr;
    GameOver* over = nullptr;
    engine::SceneObject* podium = nullptr;
    engine::SceneObject* results = nullptr;
    engine::SceneObject* hud = nullptr;
};

void ExpectAt(const std::optional<double>& seen, std::optional<double> expected, const char* step) {
    // Both must have come or both must be missing. A failed ASSERT returns from this helper, so
    // the values below are read only when both exist.
    ASSERT_EQ(seen.has_value(), expected.has_value()) << step;
    if (expected) {
        EXPECT_NEAR(*seen, *expected, 1.5 * kFrame) << step;
    }
}

struct End {
    const char* what;
    // Raise methods without arguments share this signature, so each end can be a row of data.
    void (EventManager::*raise)() const;
    Timeline expected;
};
void PrintTo(const End& c, std::ostream* os) {
    *os << c.what;
}

class GameOverTimelineTest : public GameOverTest, public ::testing::WithParamInterface<End> {};

// From the game over event the results follow after 3 s and the next level 10 s later: a player's
// death gives 3, 6 and 16. WIN raises neither event, yet starts the same wait for the results at
// once, giving 3 and 13.
TEST_P(GameOverTimelineTest, EveryEndLeadsToTheResultsAndTheNextLevelOnItsTimeline) {
    const End& end = GetParam();
    const Timeline seen = Watch([&] { (bus->*end.raise)(); });
    ExpectAt(seen.happy, end.expected.happy, "celebration");
    ExpectAt(seen.gameOver, end.expected.gameOver, "game over");
    ExpectAt(seen.results, end.expected.results, "results");
    ExpectAt(seen.nextLevel, end.expected.nextLevel, "next level");
    EXPECT_TRUE(podium->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
}

// OnGameOver raised directly is the free-for-all and boss end; its own raise is the one seen at 0.
INSTANTIATE_TEST_SUITE_P(
    Ends, GameOverTimelineTest,
    ::testing::Values(End{"PlayerDeath", &EventManager::PlayerDeath, {std::nullopt, 3.0, 6.0, 16.0}},
                      End{"TimerOver", &EventManager::TimerOver, {0.5, 3.0, 6.0, 16.0}},
                      End{"TeamWin", &EventManager::TeamWin, {0.5, 3.0, 6.0, 16.0}},
                      End{"GameOver", &EventManager::GameOver, {std::nullopt, 0.0, 3.0, 13.0}},
                      End{"WIN", &EventManager::WIN, {std::nullopt, std::nullopt, 3.0, 13.0}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(GameOverTest, TwoOverlappingEndsRaiseGameOverTwiceAndTheFirstNextLevelLoadWins) {
    bus->TeamWin();
    // Puts one frame between the two ends, so their delays overlap without coinciding.
    rt.Frame(kFrame);
    const Timeline seen = Watch([&] { bus->PlayerDeath(); });
    long gameOvers = 0;
    for (const std::string& l : recorder->lines()) gameOvers += l == "OnGameOver()";
    EXPECT_EQ(gameOvers, 2);
    ASSERT_TRUE(seen.nextLevel);
    // TeamWin came one frame before the watch began, so its load, due 16 s after it, falls at 16 s
    // less one frame on the watch's clock.
    EXPECT_NEAR(*seen.nextLevel, 16.0 - kFrame, 1.5 * kFrame);
}

}  // namespace
