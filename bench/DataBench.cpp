/*
 * Measures two costs of the data layer: copying a ready template into a scene, and loading a whole
 * level by name. JSON documents are built in memory, written to a temporary assets folder by
 * BenchAssets, and read back through the engine's asset database. The component type has to be
 * registered and both files written before either benchmark asks for them, which is why each one
 * creates its BenchAssets first. Being declared first, it also outlives the runtime that uses its
 * assets.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Template.h"

namespace {

// A component with a typical mix of fields: values, a list, and references into its own tree.
class BenchPart : public engine::Component {
  public:
    float speed = 0.0f;
    int count = 0;
    std::string label;
    glm::vec3 dir{0.0f};
    std::vector<float> curve;
    // References are null by default and are written in the JSON as strings: a bare path for an
    // object or a Transform, a path ending in ":BenchPart" for a component.
    engine::SceneObject* main = nullptr;
    engine::Transform* hand = nullptr;
    BenchPart* buddy = nullptr;

    // These names must match the keys written by Part, or the benchmark no longer covers the
    // field.
    void Fields(engine::FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("count", count);
        v.Field("label", label);
        v.Field("dir", dir);
        v.Field("curve", curve);
        v.Field("main", main);
        v.Field("hand", hand);
        v.Field("buddy", buddy);
    }
};

nlohmann::json Part(const std::string& main, const std::string& hand, const std::string& buddy) {
    return {{"type", "BenchPart"},      {"speed", 4.5}, {"count", 3},   {"label", "part"}, {"dir", {0, 0, 1}},
            {"curve", {0.0, 0.5, 1.0}}, {"main", main}, {"hand", hand}, {"buddy", buddy}};
}

// Ten objects: a root, three arms, two fingers on each arm; every object has one part pointing inside.
nlohmann::json BombTemplate() {
    nlohmann::json arms = nlohmann::json::array();
    for (int a = 0; a < 3; ++a) {
        // For a = 1 the arm's own hand becomes "@root/Arm1/Finger0", while both of its fingers
        // point back up with "@root/Arm1", so references run up as well as down the tree.
        const std::string arm = "@root/Arm" + std::to_string(a);
        nlohmann::json fingers = nlohmann::json::array();
        for (int f = 0; f < 2; ++f)
            fingers.push_back({{"name", "Finger" + std::to_string(f)},
                               {"position", {0, 0, f}},
                               {"components", {Part("@root", arm, "@root:BenchPart")}}});
        arms.push_back({{"name", "Arm" + std::to_string(a)},
                        {"components", {Part("@root", arm + "/Finger0", arm + "/Finger1:BenchPart")}},
                        {"children", fingers}});
    }
    return {{"root",
             {{"name", "Bomb"},
              {"components", {Part("@root/Arm0", "@root/Arm1", "@root:BenchPart")}},
              {"children", arms}}}};
}

// 100 plain objects and 20 template copies: 300 objects.
nlohmann::json Level() {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 100; ++i) {
        // The references form a ring: Thing0 names Thing1, and Thing99 wraps round to Thing0. All
        // but the last therefore name an object that comes later in the array.
        const std::string other = "@root/Thing" + std::to_string((i + 1) % 100);
        objects.push_back({{"name", "Thing" + std::to_string(i)},
                           {"tag", "Untagged"},
                           {"position", {i, 0, 0}},
                           {"components", {Part(other, other, other + ":BenchPart")}}});
    }
    // Each copy changes only speed and main. Thing0 is no part of the template, so this reference
    // leads out of the copy.
    for (int i = 0; i < 20; ++i)
        objects.push_back({{"template", "BenchBomb"},
                           {"name", "Bomb " + std::to_string(i)},
                           {"position", {0, 0, i}},
                           {"overrides", {{":BenchPart", {{"speed", i}, {"main", "@root/Thing0"}}}}}});
    return {{"objects", objects}};
}

// An assets folder with the bench template and level, removed afterwards.
struct BenchAssets {
    // The process id keeps two runs at once from sharing a folder that either would delete. dir
    // must stay declared before assets, which is constructed from it.
    BenchAssets()
        : dir(std::filesystem::temp_directory_path() / ("stickblast-bench-" + std::to_string(::getpid()))),
          assets(dir) {
        engine::ComponentRegistry::Instance().Register<BenchPart>("BenchPart");
        Write("templates/BenchBomb.json", BombTemplate());
        Write("levels/bench_level.json", Level());
    }
    ~BenchAssets() { std::filesystem::remove_all(dir); }
    void Write(const std::string& relative, const nlohmann::json& doc) const {
        // An ofstream does not create missing folders, so this comes first. The temporary stream
        // closes at the end of its statement, leaving the file complete on return.
        std::filesystem::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative) << doc.dump(2);
    }

    std::filesystem::path dir;
    engine::AssetDatabase assets;
};

void BM_InstantiateTemplateOf10Objects(benchmark::State& state) {
    BenchAssets world;
    // Fetched once outside the loop, so only instantiation is timed.
    const engine::Template& bomb = world.assets.GetTemplate("BenchBomb");
    engine::Runtime runtime;
    const auto freshScene = [&] { runtime.AdoptScene(std::make_unique<engine::Scene>(runtime, "bench")); };
    freshScene();
    int made = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&bomb.Instantiate(*runtime.scene()));
        // Copies are never freed before the scene goes; start over now and then so memory stays flat.
        if (++made % 2000 == 0) {
            // A scene reaches 2000 copies, or 20,000 objects, before it is replaced; pausing keeps
            // that replacement out of the result.
            state.PauseTiming();
            freshScene();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_InstantiateTemplateOf10Objects);

void BM_LoadLevelOf300Objects(benchmark::State& state) {
    BenchAssets world;
    engine::Runtime runtime;
    // The builder must be set before the first LoadScene, since it turns the level name into a
    // scene.
    runtime.SetSceneBuilder(engine::SceneLoader::Builder(world.assets));
    for (auto _ : state) {
        runtime.LoadScene("bench_level");
        benchmark::DoNotOptimize(runtime.scene());
    }
    state.counters["objects"] = static_cast<double>(runtime.scene()->objects().size());
    state.SetLabel("parse, check, create and commit; the previous level is unloaded in the loop");
}
BENCHMARK(BM_LoadLevelOf300Objects)->Unit(benchmark::kMillisecond);

}  // namespace
