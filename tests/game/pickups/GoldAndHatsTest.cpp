/*
 * Plays short runs of the game against a progress file on disk and checks how gold is earned,
 * spent on hats and carried into the next run. A test may write the file first; it then starts a
 * run, which builds a fresh scene around a newly opened store, and raises events or takes physics
 * steps. Results are read from the store, the counter text and the active state of the hats.
 * Purchases happen on physics steps, so a run that has only just started shows the loaded state
 * untouched.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/pickups/Gold_ui.h"
#include "game/pickups/HatAutoBuyer.h"
#include "game/score/ScoreManager.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using test::kFrame;

// Runs of the game over one store file: each run opens the store again from its file and starts a scene with
// the bus, the score table, a player wearing hats and the gold counter.
class GoldAndHatsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("stickblast-gold-") + info->name() + "-" + std::to_string(::getpid());
        // Parameterised test names contain slashes, which would otherwise split the name into
        // nested directories. The process id keeps test processes running at the same time apart.
        std::replace(name.begin(), name.end(), '/', '_');
        dir = fs::temp_directory_path() / name;
        // Removes what an interrupted earlier run may have left under the same name, so each test
        // starts without a store file.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "progress.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    void WriteStore(const std::string& ints, const std::string& strings = "{}") const {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a run opens it.
        std::ofstream(file) << R"({"version":1,"ints":)" << ints << R"(,"floats":{},"strings":)" << strings << "}";
    }

    // Starts a run; its first frames have run when this returns (no physics step yet).
    void Run(int hatCount = 3, int level = 1) {
        auto reopened = std::make_unique<engine::KeyValueStore>(file);
        runtime.SetStore(*reopened);
        engine::Scene& scene = runtime.AdoptScene(std::make_unique<engine::Scene>(runtime, "arena"));
        // This assignment destroys the previous run's store, so it waits until the runtime has
        // been given the new store and the new scene.
        store = std::move(reopened);
        engine::SceneObject& managers = scene.CreateObject("Managers");
        bus = &managers.AddComponent<EventManager>();
        score = &managers.AddComponent<ScoreManager>();
        player = &scene.CreateObject("Player");
        player->SetTag("Player");
        engine::SceneObject& head = scene.CreateObject("Hats", player);
        buyer = &player->AddComponent<HatAutoBuyer>();
        buyer->main = player;
        for (int i = 0; i < hatCount; ++i) {
            engine::SceneObject& hat = scene.CreateObject("Hat " + std::to_string(i), &head);
            // Hats start hidden, so any hat seen after the first frame was put on by the buyer.
            hat.SetActive(false);
            buyer->hats.push_back(&hat);
        }
        buyer->crown = &scene.CreateObject("Crown", &head);
        buyer->crown->SetActive(false);
        engine::SceneObject& counter = scene.CreateObject("GoldCounter");
        gold = &counter.AddComponent<Gold_ui>();
        gold->txt = &counter.AddComponent<engine::Text>();
        gold->lvlNumver = level;
        // The references and the level above are set before this frame, because it is the first in
        // which the components run.
        runtime.Frame(kFrame);
    }
    void Steps(int count) { test::StepPhysics(runtime, count); }
    // The index of the only hat shown, -1 for none, -2 for more than one.
    int ShownHat() const {
        // With hats 0 and 1 active, shown goes from -1 to 0 and then to -2. It stays at -2 for any
        // further hat, since only -1 can turn into an index.
        int shown = -1;
        for (std::size_t i = 0; i < buyer->hats.size(); ++i)
            if (buyer->hats[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
    // The fallback of -100 is a value no test expects, so a missing key cannot pass for zero gold
    // or for -1, no hat.
    int Stored(const char* key) const { return store->GetInt(key, -100); }

    fs::path dir;
    fs::path file;
    engine::Runtime runtime;
    std::unique_ptr<engine::KeyValueStore> store;
    EventManager* bus = nullptr;
    ScoreManager* score = nullptr;
    engine::SceneObject* player = nullptr;
    HatAutoBuyer* buyer = nullptr;
    Gold_ui* gold = nullptr;
};

// --- Gold per bar

struct BarCase {
    const char* name;
    int level;
    int goldIncrease;
    // The listed cases fit 5 + (level - 1) * goldIncrease: level 4 with an increase of 3 gives 5 +
    // 3 * 3 = 14, and level 5 with 5 gives 25.
    int perBar;
};
// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.name;
}

class GoldPerBarTest : public GoldAndHatsTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(GoldPerBarTest, TwoBarsOnAFreshStoreStoreTwiceTheLevelsWorth) {
    Run(3, GetParam().level);
    gold->goldIncrease = GetParam().goldIncrease;
    // The first frame has already written a zero; without it the helper would return its fallback
    // of -100.
    EXPECT_EQ(Stored("goldKey"), 0);
    bus->GoldTaken();
    bus->GoldTaken();
    EXPECT_EQ(Stored("goldKey"), 2 * GetParam().perBar);
    EXPECT_EQ(gold->txt->text(), std::to_string(2 * GetParam().perBar));
}

INSTANTIATE_TEST_SUITE_P(Gold, GoldPerBarTest,
                         ::testing::Values(BarCase{"FirstLevel", 1, 5, 5}, BarCase{"SecondLevel", 2, 5, 10},
                                           BarCase{"FifthLevel", 5, 5, 25}, BarCase{"OwnIncrease", 4, 3, 14}),
                         [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

// --- Hats

TEST_F(GoldAndHatsTest, StoredGoldBuysOneHatPerStepInOrderAndTheNextRunWearsTheLastOne) {
    WriteStore(R"({"goldKey": 120})");
    Run(3);
    EXPECT_EQ(Stored("playerCurrentHat_ID"), -1);
    EXPECT_EQ(ShownHat(), -1);
    // A hat costs 50, so the gold goes from 120 to 70 to 20, one purchase per step.
    Steps(1);
    EXPECT_EQ(ShownHat(), 0);
    EXPECT_EQ(Stored("goldKey"), 70);
    Steps(1);
    EXPECT_EQ(ShownHat(), 1);
    EXPECT_EQ(Stored("goldKey"), 20);
    EXPECT_EQ(Stored("playerCurrentHat_ID"), 1);
    // The 20 left is less than the price, so further steps must change neither the hat nor the
    // gold.
    Steps(5);
    EXPECT_EQ(ShownHat(), 1);
    EXPECT_EQ(gold->txt->text(), "20");  // the counter shows what is left

    // A bar after the purchase adds to what is left: the spent gold does not come back.
    bus->GoldTaken();
    EXPECT_EQ(Stored("goldKey"), 25);

    // A second run on the same file: hat and gold come back from the store, and 25 is too little
    // for another hat.
    Run(3);
    EXPECT_EQ(ShownHat(), 1);
    EXPECT_EQ(buyer->curHat, buyer->hats[1]);
    EXPECT_EQ(gold->mygold, 25);
    EXPECT_EQ(gold->txt->text(), "25");
}

TEST_F(GoldAndHatsTest, AfterTheLastHatTheNextPurchaseWearsTheFirstAgain) {
    WriteStore(R"({"goldKey": 50, "playerCurrentHat_ID": 2})");
    Run(3);
    EXPECT_EQ(ShownHat(), 2);
    // Exactly the price is enough. Index 2 is the last of three hats, so the next one wraps to 0
    // and the gold drops to 0.
    Steps(1);
    EXPECT_EQ(ShownHat(), 0);
    EXPECT_EQ(Stored("playerCurrentHat_ID"), 0);
    EXPECT_EQ(Stored("goldKey"), 0);
}

struct CrownCase {
    const char* name;
    int playerPoints;
    bool crowned;
};
void PrintTo(const CrownCase& c, std::ostream* os) {
    *os << c.name;
}

class CrownTest : public GoldAndHatsTest, public ::testing::WithParamInterface<CrownCase> {};

TEST_P(CrownTest, AtGameOverOnlyATopScoringPlayerSwapsTheHatForTheCrown) {
    WriteStore(R"({"playerCurrentHat_ID": 0})");
    Run(3);
    engine::SceneObject& bot = runtime.scene()->CreateObject("Bot");
    score->AddGamer(player, "me");
    score->AddGamer(&bot, "bot");
    // Points follow the order in which the gamers were added, so the first entry is the player's
    // and the bot has 10.
    score->points = {GetParam().playerPoints, 10};
    bus->GameOver();
    EXPECT_EQ(buyer->crown->activeSelf(), GetParam().crowned);
    // The crown replaces the hat, so a crowned player shows none, while a beaten one keeps the
    // stored hat 0.
    EXPECT_EQ(ShownHat(), GetParam().crowned ? -1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Hats, CrownTest,
                         ::testing::Values(CrownCase{"TopScorer", 30, true}, CrownCase{"Beaten", 5, false}),
                         [](const ::testing::TestParamInfo<CrownCase>& info) { return std::string(info.param.name); });

// --- Hand-edited stores

struct RefusedCase {
    const char* name;
    const char* ints;
    const char* strings;
    // The one key that must be named in the warning; gold and hat below are the values expected
    // after the fallback.
    const char* badKey;
    int gold;
    int hat;
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedValueTest : public GoldAndHatsTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedValueTest, AValueOutOfRangeOrOfAnotherTypeFallsBackForThatKeyAloneWithAWarning) {
    const RefusedCase& c = GetParam();
    WriteStore(c.ints, c.strings);
    // Created before the run so that it catches warnings logged while the store is opened and the
    // components start.
    const test::LogSince warnings(engine::LogLevel::Warning);
    Run(3);
    const std::string named = "\"" + std::string(c.badKey) + "\"";
    const std::vector<std::string> first = warnings.lines();
    EXPECT_EQ(std::count_if(first.begin(), first.end(),
                            [&](const std::string& l) { return l.find("saved progress: key " + named) != l.npos; }),
              1);
    EXPECT_EQ(Stored("goldKey"), c.gold);
    EXPECT_EQ(Stored("playerCurrentHat_ID"), c.hat);
    // A sound key in the same file keeps its value, so one bad entry does not reset the rest.
    EXPECT_EQ(Stored("LVL_NUMBER_KEY"), 7);
    EXPECT_EQ(ShownHat(), c.hat);
    // The store file must not be set aside under this name just because a single value was
    // refused.
    EXPECT_FALSE(fs::exists(file.string() + ".bad-1"));
    Steps(3);  // the repaired keys are not warned about again
    // This count takes in every saved progress warning, whatever key it names, so it also shows
    // that no other key was refused.
    const std::vector<std::string> all = warnings.lines();
    EXPECT_EQ(
        std::count_if(all.begin(), all.end(), [](const std::string& l) { return l.find("saved progress") != l.npos; }),
        1);
}

// With three hats the valid indices are 0 to 2, and -1 means none, so 3 and -2 are the nearest
// values outside the range. The text case puts goldKey among the strings, where its type is wrong.
INSTANTIATE_TEST_SUITE_P(
    Store, RefusedValueTest,
    ::testing::Values(RefusedCase{"NegativeGold", R"({"LVL_NUMBER_KEY": 7, "goldKey": -5, "playerCurrentHat_ID": 1})",
                                  "{}", "goldKey", 0, 1},
                      RefusedCase{"GoldAsText", R"({"LVL_NUMBER_KEY": 7, "playerCurrentHat_ID": 1})",
                                  R"({"goldKey": "lots"})", "goldKey", 0, 1},
                      RefusedCase{"HatPastTheList", R"({"LVL_NUMBER_KEY": 7, "goldKey": 30, "playerCurrentHat_ID": 3})",
                                  "{}", "playerCurrentHat_ID", 30, -1},
                      RefusedCase{"HatBelowNone", R"({"LVL_NUMBER_KEY": 7, "goldKey": 30, "playerCurrentHat_ID": -2})",
                                  "{}", "playerCurrentHat_ID", 30, -1}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
