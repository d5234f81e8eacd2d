/*
 * Gives a test one current scene over an assets folder. Load and Build both make the new scene
 * aside, run the setup on it, fill it and only then hand it to the runtime. Scene switches go
 * through the builder registered in the constructor, which runs the same setup.
 */
#include "tests/support/SceneFixture.h"

#include <unistd.h>

#include <fstream>

#include "engine/data/RegisterDataComponents.h"
#include "engine/data/SceneLoader.h"

namespace test {
namespace {

// The process id keeps processes running side by side apart, and the counter keeps the fixtures of
// one process apart.
std::filesystem::path FreshFolder() {
    static int counter = 0;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("stickblast-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // An earlier process with the same id may have left files here.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

// An empty argument asks for a folder of its own. The members' declaration order matters: ownDir_
// is settled before the argument is moved from, and dir_ before assets_ takes it.
SceneFixture::SceneFixture(std::filesystem::path assetsDir)
    : ownDir_(assetsDir.empty()), dir_(ownDir_ ? FreshFolder() : std::move(assetsDir)), assets_(dir_) {
    engine::RegisterDataComponents();
    // Reads setup_ when a scene is built, so a setup given after construction still applies.
    runtime_.SetSceneBuilder(engine::SceneLoader::Builder(assets_, [this](engine::Scene& s) {
        if (setup_) setup_(s);
    }));
}

SceneFixture::~SceneFixture() {
    std::error_code ec;
    // The error_code overload reports file errors without throwing from the destructor; a folder
    // passed in by the caller is left alone.
    if (ownDir_) std::filesystem::remove_all(dir_, ec);
}

engine::Scene& SceneFixture::scene() const {
    if (!runtime_.scene()) throw std::logic_error("the fixture has no scene yet");
    return *runtime_.scene();
}

void SceneFixture::WriteFile(const std::filesystem::path& relative, std::string_view text) const {
    const std::filesystem::path file = dir_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::unique_ptr<engine::Scene> SceneFixture::NewScene(const std::string& name) {
    auto scene = std::make_unique<engine::Scene>(runtime_, name);
    if (setup_) setup_(*scene);
    return scene;
}

engine::Scene& SceneFixture::Load(std::string_view sceneJson, const std::string& name) {
    std::unique_ptr<engine::Scene> scene = NewScene(name);
    // If this throws, the new scene is dropped and the runtime keeps the one it had.
    engine::SceneLoader(assets_).LoadText(*scene, sceneJson, name + ".json");
    return runtime_.AdoptScene(std::move(scene));
}

engine::Scene& SceneFixture::Build(const std::function<void(engine::Scene&)>& build, const std::string& name) {
    std::unique_ptr<engine::Scene> scene = NewScene(name);
    if (build) build(*scene);
    return runtime_.AdoptScene(std::move(scene));
}

engine::SceneObject& SceneFixture::Find(std::string_view path) const {
    // "Root/Child/Leaf" splits into "Root" and "Child/Leaf"; without a slash the whole path names
    // a root.
    const std::size_t slash = path.find('/');
    const std::string_view top = path.substr(0, slash);
    for (engine::SceneObject* root : scene().roots()) {
        if (root->name() != top) continue;
        engine::SceneObject* found = slash == std::string_view::npos ? root : root->FindPath(path.substr(slash + 1));
        if (found) return *found;
        // Only the first root of that name is searched, even if a later one has the child.
        break;
    }
    throw std::out_of_range("no object \"" + std::string(path) + "\" in the scene");
}

}  // namespace test
