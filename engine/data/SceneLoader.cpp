#include "engine/data/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ProblemList.h"
#include "engine/data/TreeBuilder.h"

namespace engine {

void SceneLoader::Load(Scene& scene, std::string_view level) {
    LoadFile(scene, assets_->LevelFile(level));
}

void SceneLoader::LoadFile(Scene& scene, const std::filesystem::path& file) {
    const std::string label = assets_->Label(file);
    LoadDocument(scene, JsonFile::Read(file, label), label);
}

void SceneLoader::LoadText(Scene& scene, std::string_view text, const std::string& label) {
    LoadDocument(scene, JsonFile::Parse(text, label), label);
}

void SceneLoader::LoadDocument(Scene& scene, const nlohmann::json& doc, const std::string& label) {
    ProblemList problems(label);
    const PreparedTree tree = TreeBuilder(*assets_, problems).BuildScene(doc);
    problems.ThrowIfAny();
    tree.Create(scene, nullptr);
}

Runtime::SceneBuilder SceneLoader::Builder(AssetDatabase& assets, std::function<void(Scene&)> setup) {
    return [&assets, setup = std::move(setup)](Runtime& runtime, const std::string& name) {
        const bool isFile = name.ends_with(".json");
        const std::filesystem::path file = isFile ? std::filesystem::path(name) : assets.LevelFile(name);
        auto scene = std::make_unique<Scene>(runtime, file.stem().string());
        if (setup) setup(*scene);
        SceneLoader(assets).LoadFile(*scene, file);
        return scene;
    };
}

}  // namespace engine
