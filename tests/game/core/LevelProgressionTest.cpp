/*
 * Follows the player from level to level: which scene comes next, which level number a scene has,
 * and how the stored counter behind the "Level N" banner moves. One table of cases drives both the
 * plain lookup in Levels_data and the LevelManager that falls back to the first level when the
 * lookup finds nothing. The banner tests load whole scenes through a builder, while the counter
 * lives in the runtime's store and survives the change. The chapter position and the stored
 * counter are separate numbers, tested separately.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/OperationList.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Level_number_txt.h"
#include "game/core/Levels_data.h"
#include "game/core/LoadNextLevel.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Runtime;
using engine::Scene;
using engine::SceneObject;
using Names = std::vector<std::string>;

using test::kFrame;
constexpr std::string_view kKey = Level_number_txt::LVL_NUMBER_KEY;

struct Chapters {
    Names one, two, three;
};

void Fill(Levels_data& data, const Chapters& c) {
    // The name matters to the error test, which looks for 'Levels' in the logged message.
    data.SetName("Levels");
    data.Levels_chapter_1 = c.one;
    data.Levels_chapter_2 = c.two;
    data.Levels_chapter_3 = c.three;
}

// --- Which scene comes next
// ----------------------------------------------------------------------------------

struct NextCase {
    Chapters chapters;
    std::string active;
    // Empty when the active scene has no successor or is not listed.
    std::string next;  // what GetNextSceneToLoad gives
    // Position within its own chapter, counted from 1; an unlisted scene gives 1.
    int level;
    std::string loaded;  // what LoadNextScene asks for
};

// In the third row C ends the last filled chapter, so the lookup gives an empty name and the
// manager loads A. In the last row B is first found at the end of chapter two, so the next scene
// is the head of chapter three, which is B again; its level stays 2, from the first place it was
// found. Where A stands twice in a chapter, the earlier place decides, leading to B and not C.
const std::vector<NextCase> kNextCases = {
    {{{"A", "B", "C"}, {}, {}}, "A", "B", 1, "B"},
    {{{"A", "B", "C"}, {}, {}}, "B", "C", 2, "C"},
    {{{"A", "B", "C"}, {}, {}}, "C", "", 3, "A"},
    {{{"A", "B", "C"}, {}, {}}, "X", "", 1, "A"},
    {{{"A"}, {"D", "E"}, {}}, "D", "E", 1, "E"},
    {{{"A"}, {"D", "E"}, {}}, "E", "", 2, "A"},
    {{{"A"}, {"D"}, {"F", "G", "H"}}, "G", "H", 2, "H"},
    {{{"A", "B", "A", "C"}, {}, {}}, "A", "B", 1, "B"},
    // The last level of a chapter leads into the next chapter that lists any; the last of the last back to A.
    {{{"A", "B"}, {"C"}, {"D"}}, "B", "C", 2, "C"},
    {{{"A", "B"}, {"C"}, {"D"}}, "C", "D", 1, "D"},
    {{{"A", "B"}, {"C"}, {"D"}}, "D", "", 1, "A"},
    {{{"A"}, {}, {"F"}}, "A", "F", 1, "F"},
    {{{"A"}, {"D", "E"}, {}}, "A", "D", 1, "D"},
    // A scene in two chapters counts where it stands first.
    {{{"A", "B"}, {"Z", "B"}, {}}, "B", "Z", 2, "Z"},
    {{{"A"}, {"Q", "B"}, {"B", "Z"}}, "B", "B", 2, "B"},
};

std::string Describe(const NextCase& c) {
    return "from '" + c.active + "'";
}

TEST(LevelsDataTest, NextSceneAndLevelNumberFollowTheFirstChapterThatListsTheActiveScene) {
    for (const NextCase& c : kNextCases) {
        SCOPED_TRACE(Describe(c));
        Levels_data data;
        Fill(data, c.chapters);
        EXPECT_EQ(data.GetNextSceneToLoad(c.active), c.next);
        EXPECT_EQ(data.GetLevelNumber(c.active), c.level);
    }
}

// A scene named `name` holding a LevelManager over `data` and a LoadNextLevel control.
struct LevelScene {
    // The caller must keep data alive as long as the scene, since the manager holds just a pointer
    // to it. The control sits on an object of its own and is given no link to the manager.
    LevelScene(Runtime& rt, std::string name, Levels_data& data) {
        auto owned = std::make_unique<Scene>(rt, std::move(name));
        SceneObject& root = owned->CreateStagedObject("Levels");
        manager = &root.AddComponent<LevelManager>();
        manager->data = &data;
        skip = &owned->CreateStagedObject("Skip").AddComponent<LoadNextLevel>();
        rt.AdoptScene(std::move(owned));
    }
    LevelManager* manager;
    LoadNextLevel* skip;
};

TEST(LevelManagerTest, LoadNextSceneAsksForTheNextSceneOrFallsBackToTheFirstOfChapterOne) {
    for (const NextCase& c : kNextCases) {
        SCOPED_TRACE(Describe(c));
        Levels_data data;
        Fill(data, c.chapters);
        // A new runtime for each case, so a request left pending by the case before cannot satisfy
        // the check.
        Runtime rt;
        LevelScene level(rt, c.active, data);
        EXPECT_EQ(level.manager->GetLevelNumber(), c.level);
        level.manager->LoadNextScene();
        // The scene is only requested; no frame runs, so it need not exist. An empty pending value
        // would not equal any name and fails here.
        EXPECT_EQ(rt.pendingScene(), c.loaded);
    }
}

TEST(LevelManagerTest, TheLoadNextOperationOfLoadNextLevelSkipsToTheNextScene) {
    Levels_data data;
    Fill(data, {{"A", "B"}, {}, {}});
    Runtime rt;
    LevelScene level(rt, "A", data);
    engine::OperationList ops;
    level.skip->Operations(ops);
    // Makes sure the operation exists before the call below dereferences the pointer.
    ASSERT_NE(ops.Find("LoadNext"), nullptr);
    (*ops.Find("LoadNext"))();
    EXPECT_EQ(rt.pendingScene(), "B");
}

TEST(LevelManagerTest, AnEmptyFirstChapterToFallBackOnIsLoggedNamingTheAssetAndLoadsNothing) {
    Levels_data data;
    // E ends chapter two and chapter three is empty, so there is no next scene, and the fallback
    // to chapter one finds nothing as well.
    Fill(data, {{}, {"D", "E"}, {}});
    Runtime rt;
    LevelScene level(rt, "E", data);
    test::Log().ExpectError("Levels_chapter_1");
    const test::LogSince log(engine::LogLevel::Error);
    level.manager->LoadNextScene();
    EXPECT_FALSE(rt.pendingScene().has_value());
    const Names errors = log.lines();
    // Exactly one error: the failed fallback must not be reported twice.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Levels'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Levels_chapter_1"), std::string::npos) << errors[0];
}

TEST(LevelManagerTest, WithoutDataTheErrorNamesTheFieldAndNothingIsLoaded) {
    Runtime rt;
    auto owned = std::make_unique<Scene>(rt, "A");
    LevelManager& manager = owned->CreateStagedObject("Levels").AddComponent<LevelManager>();
    rt.AdoptScene(std::move(owned));
    test::Log().ExpectError("'data'");
    const test::LogSince log(engine::LogLevel::Error);
    manager.LoadNextScene();
    // Without data the level number still has a usable value, the same 1 as for an unlisted scene.
    EXPECT_EQ(manager.GetLevelNumber(), 1);
    EXPECT_FALSE(rt.pendingScene().has_value());
    const Names errors = log.lines();
    // Both calls above may log, so the number of errors is left open; the first one must name the
    // field.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("'data'"), std::string::npos) << errors[0];
}

// --- The banner and the stored counter
// -----------------------------------------------------------------------

// Level scenes "A" and "B", each with a bus and a banner (with a label unless the name says "nolabel"); the
// store lives in the runtime, so it carries over between scenes like the saved progress does.
class BannerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt.SetSceneBuilder([this](Runtime& r, const std::string& name) { return Build(r, name); });
    }
    // Runs for each scene loaded and points bus, banner and label at the new objects, so a test
    // must not keep copies of them across a load.
    std::unique_ptr<Scene> Build(Runtime& r, const std::string& name) {
        auto owned = std::make_unique<Scene>(r, name);
        bus = &owned->CreateStagedObject("Bus").AddComponent<EventManager>();
        banner = &owned->CreateStagedObject("Banner");
        Level_number_txt& number = banner->AddComponent<Level_number_txt>();
        // Clears the pointer to the previous scene's label, which would otherwise remain when the
        // new scene has none.
        label = nullptr;
        if (name.find("nolabel") == std::string::npos) {
            label = &owned->CreateStagedObject("Label", banner).AddComponent<engine::Text>();
            number.txt = label;
        }
        return owned;
    }
    // The frame after the load lets the banner start up, which is when it reads the counter and
    // sets its text.
    void Load(const std::string& name) {
        rt.LoadScene(name);
        rt.Frame(kFrame);
    }
    engine::KeyValueStore& store() { return rt.store(); }

    Runtime rt;
    EventManager* bus = nullptr;
    SceneObject* banner = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(BannerTest, AFreshInstallShowsLevelOneStoresOneThenTheMatchEndStoresTwoForTheNextBanner) {
    Load("A");
    EXPECT_EQ(label->text(), "Level 1");
    EXPECT_TRUE(store().HasKey(kKey));
    EXPECT_EQ(store().GetInt(kKey), 1);

    // The end of the match writes the number for the next banner: 1 becomes 2. Scene B then shows
    // 2 and leaves the store alone, so showing a level never counts it.
    bus->GameOver();
    EXPECT_EQ(store().GetInt(kKey), 2);

    // A request is only carried out by the following frame, unlike the direct load above.
    rt.RequestScene("B");
    rt.Frame(kFrame);
    EXPECT_EQ(label->text(), "Level 2");
    EXPECT_EQ(store().GetInt(kKey), 2);
}

TEST_F(BannerTest, OnlyTheFirstOfPlayerDeathGameOverAndTeamWinCountsTheMatch) {
    struct Case {
        const char* name;
        void (EventManager::*first)() const;
        void (EventManager::*second)() const;
    };
    // Each case raises the first event, the second and the first again, so both a different end
    // and a repeated one are shown not to count.
    const std::vector<Case> cases = {
        {"death then game over", &EventManager::PlayerDeath, &EventManager::GameOver},
        {"team win then game over", &EventManager::TeamWin, &EventManager::GameOver},
        {"game over then death", &EventManager::GameOver, &EventManager::PlayerDeath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the load so that the banner starts from 4; one count must give 5. Loading the
        // scene again brings a new banner, which is ready to count once more.
        store().SetInt(kKey, 4);
        Load("A");
        (bus->*c.first)();
        (bus->*c.second)();
        (bus->*c.first)();
        EXPECT_EQ(store().GetInt(kKey), 5);
    }
}

// With nothing to show, the banner also skips storing its starting 1, so the key is still missing.
// The end of the match treats the missing value as 1 and stores 2.
TEST_F(BannerTest, WithoutALabelTheBannerHidesAtOnceAndAFreshCounterGoesStraightToTwo) {
    Load("nolabel");
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_FALSE(store().HasKey(kKey));
    bus->PlayerDeath();
    EXPECT_EQ(store().GetInt(kKey), 2);
}

TEST_F(BannerTest, AStoredCounterIsShownAsItIsAndTheBannerHidesAfterItsShowTime) {
    store().SetInt(kKey, 12);
    Load("A");
    EXPECT_EQ(label->text(), "Level 12");
    EXPECT_EQ(store().GetInt(kKey), 12);
    while (rt.time().time < 3.9) rt.Frame(kFrame);
    // The two loops bracket a show time of 4 s: the banner is still up at 3.9 s and has to be gone
    // by 4.05 s.
    EXPECT_TRUE(banner->activeSelf());
    while (rt.time().time < 4.05) rt.Frame(kFrame);
    EXPECT_FALSE(banner->activeSelf());
}

// A counter from a damaged or edited file: below 1 it counts as 1 (and is written back), at the top it stays
// there instead of wrapping round to a negative number.
TEST_F(BannerTest, AStoredCounterOutOfRangeIsHeldToOneAndUpAndNeverWraps) {
    struct Case {
        int stored;
        const char* shown;
        int afterMatch;
    };
    // At this value, 2147483647 for a 32-bit int, adding one would overflow, which is undefined
    // behaviour in C++; the counter has to stop instead.
    const int top = std::numeric_limits<int>::max();
    // The low values 0, -7 and the minimum are shown as 1 and become 2 after the match. One below
    // the top still counts up normally, and the top itself stays where it is.
    for (const Case& c :
         {Case{0, "Level 1", 2}, Case{-7, "Level 1", 2}, Case{std::numeric_limits<int>::min(), "Level 1", 2},
          Case{top - 1, "Level 2147483646", top}, Case{top, "Level 2147483647", top}}) {
        SCOPED_TRACE(c.stored);
        store().SetInt(kKey, c.stored);
        Load("A");
        EXPECT_EQ(label->text(), c.shown);
        bus->GameOver();
        EXPECT_EQ(store().GetInt(kKey), c.afterMatch);
    }
}

}  // namespace
