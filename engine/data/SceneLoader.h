#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"

namespace engine {

class AssetDatabase;
class Scene;

// Fills a scene from a scene file: {"objects": [...]} with nested children, components with field values,
// references and template copies. Everything is checked first; on any problem a LoadError lists them all and
// the scene is left as it was. On success the objects are staged, in file order, depth first: the runtime
// commits the roots (wake and enable in scene order).
class SceneLoader {
  public:
    explicit SceneLoader(AssetDatabase& assets) : assets_(&assets) {}

    // levels/<level>.json of the assets folder.
    void Load(Scene& scene, std::string_view level);
    void LoadFile(Scene& scene, const std::filesystem::path& file);
    // `label` names the text in messages.
    void LoadText(Scene& scene, std::string_view text, const std::string& label);

    // A scene builder for Runtime::SetSceneBuilder. A name ending in ".json" is a file path, any other name a
    // level; the scene is named after the file's stem. `setup` runs on each new scene before it is filled
    // (to add its systems).
    static Runtime::SceneBuilder Builder(AssetDatabase& assets, std::function<void(Scene&)> setup = {});

  private:
    void LoadDocument(Scene& scene, const nlohmann::json& doc, const std::string& label);

    AssetDatabase* assets_;
};

}  // namespace engine
