/*
 * Loads small JSON scenes and checks what the arena, platform list, device settings and back key
 * components leave behind. A test fills the scene through the fixture, usually steps one frame so
 * that start-up work is done, and then reads components, objects, captured log lines or the static
 * Device, Vibrator and Log state. That static state is shared by the whole process, so the test
 * class sets it before each test and puts most of it back afterwards. Assets named by a scene are
 * written to data/ before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/platform/Vibrator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterRenderComponents.h"
#include "game/core/AndroidSettings.h"
#include "game/core/Colliseum.h"
#include "game/core/EventManager.h"
#include "game/core/Ingame_platform_creator.h"
#include "game/core/RegisterCore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestName.h"

namespace {

// Stands in for the real vibrator and keeps a record of the requests. A pattern request is stored
// as -1, so a test that compares the lengths with the default duration also fails when the pattern
// overload was used.
class CountingVibrator : public engine::Vibrator {
  public:
    void Vibrate(std::int64_t milliseconds) override { lengths.push_back(milliseconds); }
    void Vibrate(const std::vector<std::int64_t>&, int) override { lengths.push_back(-1); }
    std::vector<std::int64_t> lengths;
};

class ArenaSetupTest : public ::testing::Test {
  protected:
    // Scenes name their components by type string, so both registrations come before any Load.
    // They run again for each test in the process and therefore have to tolerate repetition.
    void SetUp() override {
        engine::RegisterRenderComponents();
        RegisterCoreComponents();
        engine::Vibrator::Install(&vibrator);
        engine::Device::ClearQuit();
    }
    // The vibrator is a member of the test object, so the installed pointer must be dropped here,
    // before that member is destroyed.
    void TearDown() override {
        engine::Vibrator::Install(nullptr);
        engine::Device::ClearQuit();
        // AndroidSettings turns this flag on, and it would otherwise carry over into the next
        // test.
        engine::Device::SetScreenNeverSleeps(false);
    }
    bool Logged(const std::string& text) const { return log.Saw(text); }

    // Declared first and so built first: lines logged while the scene fixture is being set up can
    // be found by Logged too.
    const test::LogSince log;
    CountingVibrator vibrator;
    // Declared last and so destroyed first, while the vibrator still exists.
    test::SceneFixture fixture;
};

// --- Colliseum

constexpr const char* kArena = R"({"objects": [
  {"name": "Arena", "position": [1, 0, 2], "components": [{"type": "Colliseum"}]},
  {"name": "Floor", "tag": "Floor", "position": [3, -0.5, 4]}
]})";

// No frame is stepped here: the range has to be right as soon as the scene is loaded.
TEST_F(ArenaSetupTest, SuicideRangeWithTheDefaultRadiusIsTwelve) {
    fixture.Load(kArena);
    EXPECT_EQ(fixture.Get<Colliseum>("Arena").GetSuicideRange(), 12.0f);
}

// The arena stands at (1, 0, 2) and the floor at (3, -0.5, 4), so the expected centre can only
// come from the object tagged Floor.
TEST_F(ArenaSetupTest, TheMapCentreIsTheFloorsPositionAndTheLevelNumberOneWithoutALevelManager) {
    fixture.Load(kArena);
    fixture.Step(test::kFrame);
    const Colliseum& arena = fixture.Get<Colliseum>("Arena");
    EXPECT_EQ(arena.GetMapCenter(), glm::vec3(3.0f, -0.5f, 4.0f));
    EXPECT_EQ(arena.lvlNumver, 1);
}

// Uses the same objects, but under the scene name new_lvl_1. The centre is then the arena's own
// position (1, 0, 2), even though a tagged floor is present.
TEST_F(ArenaSetupTest, OnTheFirstLevelTheFloorIsNotLookedUpAndTheCoderSaysHello) {
    fixture.Load(kArena, "new_lvl_1");
    fixture.Step(test::kFrame);
    EXPECT_TRUE(Logged("Hello from coder, bro"));
    EXPECT_EQ(fixture.Get<Colliseum>("Arena").GetMapCenter(), glm::vec3(1.0f, 0.0f, 2.0f));
}

// Colliseum materials: the arena is "lvl_b", the second level of its chapter, over the ColiseumData asset "Mats".

struct MaterialCase {
    const char* name;
    const char* entries;  // coliseumMatsData
    // Material name expected on both objects tagged Wall.
    const char* wall;
    // Material name expected on the object tagged Wall_unbreakable.
    const char* unbreakable;
    const char* floor;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MaterialCase. Without it a failing case is printed as raw bytes.
void PrintTo(const MaterialCase& c, std::ostream* os) {
    *os << c.name;
}

class ColiseumMaterialsTest : public ArenaSetupTest, public ::testing::WithParamInterface<MaterialCase> {
  protected:
    // Puts the entries unquoted into the ColiseumData file, so the argument must be a complete
    // JSON array.
    void LoadArena(const std::string& entries) {
        // The materials have no fields and differ by name alone, which is what Shown compares.
        for (const char* name : {"Own", "Stone", "Iron", "Grass", "Brick", "Steel", "Sand"})
            fixture.WriteFile(std::string("data/") + name + ".json", R"({"type": "Material", "fields": {}})");
        // Being at index 1 of its chapter, "lvl_b" selects index 1 of coliseumMatsData.
        fixture.WriteFile("data/Chapters.json", R"({"type": "Levels_data", "fields": {
            "Levels_chapter_1": ["lvl_a", "lvl_b"]}})");
        fixture.WriteFile("data/Mats.json", R"({"type": "ColiseumData", "fields": {"coliseumMatsData": )" + entries +
                                                R"(, "wallMat_default": "Brick", "unbreakableMat_default": "Steel",
            "floorMat_default": "Sand"}})");
        // Each mesh starts with "Own", which is neither a default nor a value in any entry.
        // Another name on an object therefore proves that it was repainted.
        fixture.Load(R"({"objects": [
          {"name": "Levels", "components": [{"type": "LevelManager", "data": "Chapters"}]},
          {"name": "Arena", "components": [{"type": "Colliseum", "data": "Mats"}]},
          {"name": "Floor", "tag": "Floor", "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Own"}]},
          {"name": "WallA", "tag": "Wall", "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Own"}]},
          {"name": "WallB", "tag": "Wall", "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Own"}]},
          {"name": "Rock", "tag": "Wall_unbreakable", "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Own"}]},
          {"name": "Tree", "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Own"}]}
        ]})",
                     "lvl_b");
        fixture.Step(test::kFrame);
    }
    std::string Shown(const std::string& object) {
        return fixture.Get<engine::MeshRenderer>(object).material()->name();
    }
};

// In PartlySetEntry, index 1 holds just floorMat, so the floor turns to Grass while the walls fall
// back to Brick and the rock to Steel. NoEntryForTheLevel has index 0 alone, so all three defaults
// apply and the Stone of entry 0 must not show up. In SecondEntry, a Grass wall would mean that
// entry 0 had been picked by mistake.
TEST_P(ColiseumMaterialsTest, TheLevelsEntryPaintsTheArenaAndUnsetMaterialsFallBackToTheDefaults) {
    const MaterialCase c = GetParam();
    LoadArena(c.entries);
    EXPECT_EQ(Shown("WallA"), c.wall);
    EXPECT_EQ(Shown("WallB"), c.wall);
    EXPECT_EQ(Shown("Rock"), c.unbreakable);
    EXPECT_EQ(Shown("Floor"), c.floor);
    EXPECT_EQ(Shown("Tree"), "Own") << "untagged objects keep their material";
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ColiseumMaterialsTest,
    ::testing::Values(MaterialCase{"SecondEntry",
                                   R"([{"wallMat": "Grass"}, {"wallMat": "Stone", "wallMat_ubreak": "Iron",
                                       "floorMat": "Grass"}])",
                                   "Stone", "Iron", "Grass"},
                      MaterialCase{"PartlySetEntry", R"([{}, {"floorMat": "Grass"}])", "Brick", "Steel", "Grass"},
                      MaterialCase{"NoEntryForTheLevel", R"([{"wallMat": "Stone"}])", "Brick", "Steel", "Sand"}),
    [](const auto& i) { return std::string(i.param.name); });

// The Colliseum here has no data, so there are no defaults to fall back on either, and the tagged
// wall must stay as loaded.
TEST_F(ArenaSetupTest, WithoutColiseumDataTheArenaKeepsItsOwnMaterials) {
    fixture.WriteFile("data/Own.json", R"({"type": "Material", "fields": {}})");
    fixture.Load(R"({"objects": [
      {"name": "Arena", "components": [{"type": "Colliseum"}]},
      {"name": "Wall", "tag": "Wall", "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Own"}]}
    ]})");
    fixture.Step(test::kFrame);
    EXPECT_EQ(fixture.Get<engine::MeshRenderer>("Wall").material()->name(), "Own");
}

// --- Ingame_platform_creator

TEST_F(ArenaSetupTest, PlatformsAreListedInHierarchyOrderFromTheAllPlatformsObject) {
    // The expected order is depth first: A, then its child A1, then Last. Box drops out because of
    // its FloorBox tag, and Hidden because it is inactive although its tag would match.
    fixture.Load(R"({"objects": [
      {"name": "Creator", "components": [{"type": "Ingame_platform_creator"}]},
      {"name": "PLATFORMS", "children": [
        {"name": "A", "tag": "FloorContainer", "children": [{"name": "A1", "tag": "FloorContainer"}]},
        {"name": "Box", "tag": "FloorBox"},
        {"name": "Hidden", "tag": "FloorContainer", "active": false},
        {"name": "Last", "tag": "Platform_final"}]}
    ]})");
    fixture.Step(test::kFrame);
    std::vector<std::string> names;
    // The list holds plain Transform pointers, read here while their scene is still loaded.
    for (const engine::Transform* t : fixture.Get<Ingame_platform_creator>("Creator").platformsList)
        names.push_back(t->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "Last"}));
}

TEST_F(ArenaSetupTest, WithoutTheAllPlatformsObjectTheListStaysEmptyWithAWarning) {
    fixture.Load(R"({"objects": [{"name": "Creator", "components": [{"type": "Ingame_platform_creator"}]}]})");
    fixture.Step(test::kFrame);
    EXPECT_TRUE(Logged("There's no ALL PLATS object to be able sort platforms"));
    EXPECT_TRUE(fixture.Get<Ingame_platform_creator>("Creator").platformsList.empty());
}

// --- AndroidSettings and Quit

std::string Settings(const std::string& fields) {
    // The fields are pasted in right after the type, so a non-empty argument has to begin with a
    // comma; an empty one leaves the defaults. The EventManager is there for tests that raise
    // events through Instance().
    return R"({"objects": [
      {"name": "Managers", "components": [{"type": "EventManager"}]},
      {"name": "Device", "components": [{"type": "AndroidSettings")" +
           fields + R"(}, {"type": "Quit"}]}]})";
}

struct VibrateCase {
    const char* fields;
    std::size_t vibrations;
};
// An empty field string would print as nothing, so it gets a word of its own.
void PrintTo(const VibrateCase& c, std::ostream* os) {
    *os << (c.fields[0] ? c.fields : "defaults");
}

class AndroidSettingsVibrateTest : public ArenaSetupTest, public ::testing::WithParamInterface<VibrateCase> {};

// The frame before the raise lets AndroidSettings start up and subscribe; the raise itself needs
// no further frame to reach the vibrator.
TEST_P(AndroidSettingsVibrateTest, VibratesOnTheBusUnlessSwitchedOff) {
    fixture.Load(Settings(GetParam().fields));
    fixture.Step(test::kFrame);
    EventManager::Instance()->VibrateCreate();
    EXPECT_EQ(vibrator.lengths.size(), GetParam().vibrations);
    for (std::int64_t length : vibrator.lengths) EXPECT_EQ(length, engine::Vibrator::kDefaultMilliseconds);
}

INSTANTIATE_TEST_SUITE_P(Cases, AndroidSettingsVibrateTest,
                         ::testing::Values(VibrateCase{"", 1}, VibrateCase{R"(, "androidBackButtonQuit": false)", 1},
                                           VibrateCase{R"(, "vibrate": false)", 0}),
                         [](const auto& i) {
                             // GoogleTest needs a non-empty name of letters, digits and
                             // underscores, so the JSON text is converted and the empty one
                             // replaced.
                             return i.param.fields[0] ? test::TestName(i.param.fields) : std::string("defaults");
                         });

// No frame is stepped, which pins the switch to the load itself.
TEST_F(ArenaSetupTest, AndroidSettingsSwitchesTheLogOffWhenItWakesUnlessToldNotTo) {
    fixture.Load(Settings(""));
    EXPECT_FALSE(engine::Log::Enabled());
    // Turned on by hand so that the second check shows the log being left alone, not the off state
    // from the first load. It also leaves logging on for later tests.
    engine::Log::SetEnabled(true);
    fixture.Load(Settings(R"(, "debugLoggerDisable": false)"));
    EXPECT_TRUE(engine::Log::Enabled());
}

// The scale is slowed before the load, so 1 afterwards is the work of resetTimeScaleAtStart and
// not the starting value.
TEST_F(ArenaSetupTest, AndroidSettingsResetsTheTimeScaleAndKeepsTheScreenAwake) {
    fixture.runtime().time().timeScale = 0.5f;
    fixture.Load(Settings(R"(, "resetTimeScaleAtStart": true)"));
    fixture.Step(test::kFrame);
    EXPECT_EQ(fixture.runtime().time().timeScale, 1.0f);
    EXPECT_TRUE(engine::Device::screenNeverSleeps());
}

TEST_F(ArenaSetupTest, WithoutTheBackButtonSwitchItsObjectIsHidden) {
    fixture.Load(Settings(R"(, "androidBackButtonQuit": false)"));
    fixture.Step(test::kFrame);
    EXPECT_FALSE(fixture.Find("Device").activeSelf());
}

// The check before the key press shows that start-up alone does not ask to quit. The press is seen
// on the next frame, so a second step is needed.
TEST_F(ArenaSetupTest, TheBackKeyQuits) {
    fixture.Load(Settings(""));
    fixture.Step(test::kFrame);
    EXPECT_FALSE(engine::Device::quitRequested());
    fixture.runtime().input().backPressed = true;
    fixture.Step(test::kFrame);
    EXPECT_TRUE(engine::Device::quitRequested());
}

}  // namespace
