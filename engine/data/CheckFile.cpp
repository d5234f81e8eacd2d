/*
 * Checks one file by running it through the code that builds trees and reads asset fields,
 * gathering what goes wrong as text. CheckFile reads the document, CheckDocument picks a route by
 * its top-level key, and each step adds to the one ProblemList whose items are returned. A level
 * without problems also gets its objects created in a temporary scene, where SceneRules looks at
 * them.
 */
#include "engine/data/CheckFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonFile.h"
#include "engine/data/LoadError.h"
#include "engine/data/ProblemList.h"
#include "engine/data/SceneRules.h"
#include "engine/data/TreeBuilder.h"

namespace engine {
namespace {

// The game's rules over a level whose file is sound: its objects made in a scratch scene, none of them woken.
void CheckSceneRules(const PreparedTree& tree, const std::filesystem::path& file, ProblemList& problems) {
    // Objects are created only from a tree that gave no problems, and not at all when there are no
    // rules to run.
    if (!problems.empty() || SceneRules::empty()) return;
    Runtime runtime;
    Scene scene(runtime, file.stem().string());
    SceneRules::Check(tree.Create(scene, nullptr), problems);
}

void CheckDocument(AssetDatabase& assets, const nlohmann::json& doc, const std::filesystem::path& file,
                   ProblemList& problems) {
    // The order decides for a document with several of these keys: "objects" wins over "root", and
    // "root" over "type".
    if (doc.is_object() && doc.contains("objects")) {
        CheckSceneRules(TreeBuilder(assets, problems).BuildScene(doc), file, problems);
    } else if (doc.is_object() && doc.contains("root")) {
        TreeBuilder(assets, problems).BuildTemplate(doc);
    } else if (doc.is_object() && doc.contains("type")) {
        if (std::unique_ptr<Asset> asset = assets.NewAsset(doc, problems)) {
            asset->SetName(file.stem().string());
            assets.ReadFields(*asset, doc, problems);
        }
    } else {
        problems.Add("", "not a level (\"objects\"), template (\"root\") or asset (\"type\") file");
    }
}

}  // namespace

std::vector<std::string> CheckFile(AssetDatabase& assets, const std::filesystem::path& file) {
    ProblemList problems(assets.Label(file));
    try {
        CheckDocument(assets, JsonFile::Read(file, problems.file()), file, problems);
    } catch (const LoadError& e) {
        // A LoadError ends the check early, but its problems join those already collected instead
        // of reaching the caller.
        problems.Merge(e.problems());
    }
    return problems.items();
}

std::vector<std::string> CheckFile(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    const std::filesystem::path kind = folder.filename();
    // For a/levels/x.json the root becomes a; for b/x.json it is b itself.
    const bool inAssets = kind == "levels" || kind == "templates" || kind == "data";
    AssetDatabase assets(inAssets ? folder.parent_path() : folder);
    return CheckFile(assets, file);
}

}  // namespace engine
