/*
 * Ties a run's assets, sound and level list to the engine's runtime. Install gives the runtime a
 * builder that loads scenes from this game's assets and adds the systems to each one. CheckShipped
 * needs no runtime: it goes through the shipped JSON files and then the level list, and gathers
 * problems instead of stopping at the first.
 */
#include "app/Game.h"

#include <algorithm>

#include "app/LevelListCheck.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/CheckFile.h"
#include "engine/data/LoadError.h"
#include "engine/data/RegisterDataComponents.h"
#include "engine/data/SceneLoader.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/RegisterNavComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/ui/RegisterUiComponents.h"
#include "game/RegisterGame.h"
#include "game/audio/SoundSettings.h"
#include "game/core/Levels_data.h"

namespace app {

Game::Game(std::filesystem::path assetDir) : assets_(std::move(assetDir)) {}

void Game::RegisterComponents() {
    engine::RegisterDataComponents();
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterNavComponents();
    RegisterGameComponents();
}

void Game::Install(engine::Runtime& runtime) {
    SoundSettings::Apply(runtime.store(), audio_.mixer());
    // The callback captures `this`, so the game must stay alive and in place for as long as the
    // runtime may build scenes.
    runtime.SetSceneBuilder(engine::SceneLoader::Builder(assets_, [this](engine::Scene& scene) {
        // Navigation before physics: the bodies agents hold follow them within the same step.
        engine::NavSystem::Install(scene);
        engine::PhysicsSystem::Install(scene);
        // Each scene gets an AudioSystem of its own, but they all share this game's one audio
        // service.
        scene.AddSystem<engine::AudioSystem>(scene, audio_);
    }));
}

const Levels_data& Game::LevelList() {
    return assets_.Get<Levels_data>(kLevelListAsset);
}

std::string Game::FirstLevel() {
    const auto& first = LevelList().Levels_chapter_1;
    // front() needs at least one element, so an empty chapter becomes a LoadError that names the
    // file and the field.
    if (first.empty())
        throw engine::LoadError({assets_.Label(assets_.AssetFile(kLevelListAsset)) +
                                 ": /fields/Levels_chapter_1: the first chapter lists no level"});
    return first.front();
}

// Looks only at the top level of each folder, and skips a folder that does not exist.
std::vector<std::filesystem::path> Game::ShippedFiles() const {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"levels", "templates", "data"}) {
        const auto dir = assets_.root() / folder;
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // directory_iterator promises no order, so sorting keeps the order of the reported problems
    // the same on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

Game::CheckReport Game::CheckShipped() {
    CheckReport report;
    for (const auto& file : ShippedFiles()) {
        auto found = engine::CheckFile(assets_, file);
        report.problems.insert(report.problems.end(), found.begin(), found.end());
    }
    // Every level file was checked above, so a listed level that has its file also loads when its file
    // has no problems.
    try {
        // The list check only asks through this callback whether a level's file exists; it does
        // not open the level.
        const auto list = LevelListCheck::Run(
            LevelList(), assets_.Label(assets_.AssetFile(kLevelListAsset)),
            [this](const std::string& scene) { return std::filesystem::is_regular_file(assets_.LevelFile(scene)); });
        report.problems.insert(report.problems.end(), list.errors.begin(), list.errors.end());
        report.warnings = list.warnings;
    } catch (const engine::LoadError& e) {
        // A list asset that cannot be loaded ends the list check, but its problems join those
        // already found and the report is still returned, with no warnings.
        report.problems.insert(report.problems.end(), e.problems().begin(), e.problems().end());
    }
    return report;
}

}  // namespace app
