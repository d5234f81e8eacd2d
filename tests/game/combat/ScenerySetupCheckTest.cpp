/*
 * Writes small scene files to the temp directory, runs engine::CheckFile on them and compares the
 * problems it returns with what the case expects. A SetupCase carries two JSON fragments; Check
 * joins them into one scene, one fragment as the components of a "Scenery" object and the other as
 * its neighbours, and hands the problem lines to the test body. The first case expects an empty
 * list, the rest exactly one line that names the file, the object and what it lacks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/CheckFile.h"

namespace {

// Both JSON strings are comma-separated lists without their brackets, which Check adds. The
// objects string must not be empty, because Check writes a comma in front of it.
struct SetupCase {
    // Serves as test name and as part of the temp file's name, so it has to be unique and made of
    // letters, digits or underscores, as gtest demands.
    const char* name;
    std::string managers;  // components of the "Scenery" object
    std::string objects;   // the scene's other objects
    std::string problem;   // expected in the only problem line, or empty for none
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of SetupCase;
// without it a failure would print the struct as raw bytes.
void PrintTo(const SetupCase& c, std::ostream* os) {
    *os << c.name;
}

// Cases that are not about a missing manager use this full set, so that no manager problem adds a
// second line to the result.
const std::string kAllManagers =
    R"({"type": "WallManager"}, {"type": "WallDeastroyFX_pool", "VX": "WallDustFX"}, {"type": "BrickManager"},
       {"type": "DoorManager"}, {"type": "ExplosivesManager"})";

class ScenerySetupCheckTest : public ::testing::TestWithParam<SetupCase> {
  protected:
    std::vector<std::string> Check(const SetupCase& c) {
        app::Game::RegisterComponents();
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("scenery-check-" + std::string(c.name) + ".json");
        // The stream is a temporary that dies at the end of this statement, which flushes and
        // closes the file before CheckFile reads it.
        std::ofstream(file) << R"({"objects": [{"name": "Scenery", "components": [)" << c.managers << "]}, "
                            << c.objects << "]}";
        engine::AssetDatabase assets(STICKBLAST_ASSET_DIR);
        std::vector<std::string> problems = engine::CheckFile(assets, file);
        std::filesystem::remove(file);
        return problems;
    }
};

TEST_P(ScenerySetupCheckTest, NamesTheObjectAndWhatItLacks) {
    const SetupCase& c = GetParam();
    const std::vector<std::string> problems = Check(c);
    if (c.problem.empty()) {
        // The message is evaluated only on failure, when the list has a front element.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    // ASSERT rather than EXPECT, because the lines below index problems[0]. The message is also
    // built for zero problems, hence its own test for an empty list.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "no problem" : problems.back());
    EXPECT_NE(problems[0].find("scenery-check-" + std::string(c.name) + ".json: "), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
}

// Each broken scene is complete but for one thing. DustWithoutPool, for instance, keeps the
// WallManager so that only the pool is reported, and BarrelBlastWithoutTrigger links barrel and
// blast to each other so that only the sphere's missing trigger flag remains.
INSTANTIATE_TEST_SUITE_P(
    Scenes, ScenerySetupCheckTest,
    ::testing::Values(
        SetupCase{"ShippedTemplatesWithTheirManagers", kAllManagers,
                  R"({"template": "BreakableWall", "name": "Wall"}, {"template": "BrickBlock", "name": "Bricks"},
                     {"template": "Door", "name": "Door"}, {"template": "ExplosiveBarrel", "name": "Barrel"})",
                  ""},
        SetupCase{"WallWithoutItsComponent", kAllManagers,
                  R"({"name": "Arena", "children": [{"name": "Wall 1", "tag": "Wall"}]})",
                  R"(object "Arena/Wall 1": tagged "Wall" or "Wall_unbreakable" but has no Wall component)"},
        SetupCase{"WallWithoutManager", R"({"type": "WallDeastroyFX_pool", "VX": "WallDustFX"})",
                  R"({"template": "BreakableWall", "name": "Wall"})",
                  R"(object "Wall": the scene has no WallManager for its Wall)"},
        SetupCase{"WallComponentOnAnUntaggedObject", kAllManagers,
                  R"({"name": "Crate", "components": [{"type": "Wall"}]})",
                  R"(object "Crate": has a Wall component but is not tagged)"},
        SetupCase{"DustWithoutPool", R"({"type": "WallManager"})", R"({"template": "BreakableWall", "name": "Wall"})",
                  R"(object "Wall": leaves dust (destroyFX) but the scene has no WallDeastroyFX_pool)"},
        SetupCase{"BrickWithoutManager", R"({"type": "WallManager"})",
                  R"({"template": "BrickBlock", "name": "Bricks"})",
                  R"(object "Bricks": the scene has no BrickManager for its Brick_8)"},
        SetupCase{"BrickWithoutPieces", kAllManagers,
                  R"({"name": "Bricks", "tag": "Brick_8", "components": [{"type": "BoxCollider"},
                     {"type": "Brick_8", "bigCube": "@root/Bricks", "smallBrickPack": "@root/Bricks"}]})",
                  R"(object "Bricks": Brick_8 field rigidBodies lists no small brick body)"},
        SetupCase{"DoorPartWithoutBody", kAllManagers,
                  R"({"name": "Door", "tag": "Door", "components": [{"type": "Door", "intactDoor": "@root/Door",
                     "doorParts": ["@root/Door/Plank"]}], "children": [{"name": "Plank", "components": [
                     {"type": "MeshCollider", "convex": true, "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]]}]}]})",
                  R"(object "Door": door part "Door/Plank" has no RigidBody)"},
        SetupCase{"BarrelWithoutBlast", kAllManagers,
                  R"({"name": "Barrel", "tag": "Explosive", "components": [{"type": "Explosive"}]})",
                  R"(object "Barrel": Explosive.coliderScript: a required link is not set)"},
        SetupCase{"BarrelBlastWithoutTrigger", kAllManagers,
                  R"({"name": "Barrel", "tag": "Explosive", "components": [
                       {"type": "Explosive", "coliderScript": "@root/Barrel/Blast:ExplosiveCollider"}],
                     "children": [{"name": "Blast", "components": [{"type": "SphereCollider"},
                       {"type": "ExplosiveCollider", "script": "@root/Barrel:Explosive"}]}]})",
                  R"(object "Barrel": its blast volume "Barrel/Blast" has no trigger collider)"},
        SetupCase{"BarrelWithoutManager", R"({"type": "WallManager"})",
                  R"({"template": "ExplosiveBarrel", "name": "Barrel"})",
                  R"(object "Barrel": the scene has no ExplosivesManager for its Explosive)"}),
    [](const ::testing::TestParamInfo<SetupCase>& info) { return std::string(info.param.name); });

}  // namespace
