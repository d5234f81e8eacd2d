/*
 * Turns a command line into one run of the game or its tools and a process exit code. App::Main
 * parses the arguments, registers the components, then hands the options to Play, Sim, Check or
 * Levels, which build a Game over the asset folder. Play and Sim copy the options into a settings
 * struct and run either on the player's stored progress or, for a recording, on a ReplaySetup.
 * Errors thrown below the dispatch come back to Main, which prints them and returns 1.
 */
#include "app/App.h"

#include <chrono>
#include <exception>
#include <optional>
#include <utility>

#include "app/CommandLine.h"
#include "app/Display.h"
#include "app/Game.h"
#include "app/PlayLoop.h"
#include "app/Replay.h"
#include "app/ScratchFolder.h"
#include "app/Simulator.h"
#include "engine/data/CheckFile.h"
#include "engine/data/LoadError.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/OutputFile.h"
#include "game/core/Levels_data.h"

namespace app {
namespace {

std::filesystem::path AssetDir() {
    return STICKBLAST_ASSET_DIR;
}

std::filesystem::path DataDir(const Options& o) {
    return engine::DataFolder::Ensure(engine::DataFolder::Resolve(o.dataDir, engine::DataFolder::ProcessEnv()));
}

std::unique_ptr<engine::KeyValueStore> OpenStore(const Options& o) {
    return std::make_unique<engine::KeyValueStore>(DataDir(o) / "progress.json");
}

// Files that only save time (baked navigation meshes) live beside the saved progress.
std::filesystem::path CacheDir(const Options& o) {
    return DataDir(o) / "cache";
}

// A run whose progress did not all reach the disk did not succeed, though it played to the end.
int StoreStatus(const engine::KeyValueStore& store, std::ostream& err) {
    // Asked only once the run is over, so a failed save at any point in it counts. The message
    // dereferences file(), so the store must be one opened on a path, as OpenStore does.
    if (!store.saveFailed()) return 0;
    err << "stickblast: " << store.file()->string() << ": progress could not be saved in this run\n";
    return 1;
}

// A recording runs on a copy of the progress it started from, in a scratch folder: the player's own progress is
// neither read nor touched.
struct ReplaySetup {
    ReplaySetup(const std::string& file, bool force, std::ostream& err) : replay(Replay::Load(file, force, err)) {
        // A recording with null progress writes no file here. Otherwise the file has to be in
        // place before the store is opened on the same path.
        if (!replay.header().progress.is_null())
            engine::OutputFile::WriteAll(scratch.path() / "progress.json", replay.header().progress.dump() + "\n");
        store = std::make_unique<engine::KeyValueStore>(scratch.path() / "progress.json");
    }
    // Members are destroyed in reverse order, so the store goes before the scratch folder its file
    // lies in. Loading comes first: a recording that throws on load leaves no folder to clean up.
    Replay replay;
    ScratchFolder scratch;
    std::unique_ptr<engine::KeyValueStore> store;
};

int ReplayOutcome(bool reproduced, std::ostream& err) {
    if (reproduced) return 0;
    err << "stickblast: the replay did not reproduce its recording (see \"divergedAt\")\n";
    // A code of its own, so a caller can tell a diverged replay from a failure (1) and bad usage
    // (2).
    return 3;
}

int Sim(const Options& o, std::ostream& out, std::ostream& err) {
    Game game(AssetDir());
    Simulator::Settings s;
    s.seconds = o.seconds;
    s.untilNextLevel = o.untilNextLevel;
    s.autoplay = o.autoplay;
    if (o.inputFile) s.input = InputScript::Load(*o.inputFile);
    // Without a seed option every simulation starts from seed 0, so repeated runs match; Play
    // takes the clock instead.
    s.seed = o.seed.value_or(0);
    s.traceFile = o.traceFile.value_or("");
    s.stateFile = o.stateFile.value_or("");
    s.screenshotFile = o.screenshotFile.value_or("");
    s.screenshotAt = o.screenshotAt;
    if (o.replayFile) {
        ReplaySetup replay(*o.replayFile, o.force, err);
        // The settings point into this block's local, so the run has to finish before the block is
        // left. Level and seed come from the recording's header, and the options for them are not
        // consulted.
        s.replay = &replay.replay;
        s.level = replay.replay.header().level;
        s.seed = replay.replay.header().seed;
        s.cacheDir = replay.scratch.path() / "cache";
        // The store's save status is not checked here, since its progress is only a scratch copy.
        return ReplayOutcome(Simulator(game, *replay.store).Run(s, out), err);
    }
    // Without an explicit window size the settings keep their own default screen.
    if (o.windowSet) s.screen = glm::ivec2(o.windowWidth, o.windowHeight);
    auto store = OpenStore(o);
    s.level = o.level ? *o.level : game.FirstLevel();
    s.cacheDir = CacheDir(o);
    Simulator(game, *store).Run(s, out);
    return StoreStatus(*store, err);
}

int Play(const Options& o, std::chrono::steady_clock::time_point started, std::ostream& err) {
    Game game(AssetDir());
    PlayLoop::Settings s;
    s.width = o.windowWidth;
    s.height = o.windowHeight;
    s.fullscreen = o.fullscreen;
    s.autoplay = o.autoplay;
    s.screenshotFile = o.screenshotFile;
    s.screenshotAt = o.screenshotAt;
    s.traceFile = o.traceFile;
    s.stateFile = o.stateFile;
    s.recordFile = o.recordFile;
    s.frameTimesFile = o.frameTimesFile;
    s.startedAt = started;
    if (o.replayFile) {
        ReplaySetup replay(*o.replayFile, o.force, err);
        s.replay = &replay.replay;
        s.level = replay.replay.header().level;
        s.seed = replay.replay.header().seed;
        // A replay opens at the recorded screen size, and only a size given on the command line
        // overrides it.
        if (!o.windowSet) {
            s.width = replay.replay.header().screen.x;
            s.height = replay.replay.header().screen.y;
        }
        s.cacheDir = replay.scratch.path() / "cache";
        return ReplayOutcome(Display::Load().Play(game, *replay.store, s), err);
    }
    auto store = OpenStore(o);
    s.cacheDir = CacheDir(o);
    s.level = o.level ? *o.level : game.FirstLevel();
    // The clock's tick count gives each unseeded game a different seed; an explicit seed, even 0,
    // is used as given.
    s.seed = o.seed.value_or(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    Display::Load().Play(game, *store, s);
    return StoreStatus(*store, err);
}

int Levels(std::ostream& out) {
    Game game(AssetDir());
    const Levels_data& list = game.LevelList();
    const auto chapters = list.Chapters();
    for (std::size_t c = 0; c < chapters.size(); ++c)
        for (std::size_t i = 0; i < chapters[c]->size(); ++i) {
            const std::string& scene = (*chapters[c])[i];
            const std::string text = list.Description(scene);
            // Indices are printed from 1: chapters[0], entry 2 comes out as "chapter 1 level 3".
            // An empty description drops the dash too.
            out << "chapter " << c + 1 << " level " << i + 1 << ": " << scene << (text.empty() ? "" : " - " + text)
                << "\n";
        }
    return 0;
}

int Check(const Options& o, std::ostream& out, std::ostream& err) {
    Game game(AssetDir());
    std::vector<std::string> problems;
    if (o.files.empty()) {
        Game::CheckReport report = game.CheckShipped();
        // Warnings are printed but never reach the exit code: two warnings and no problems still
        // end in "no problems found" and 0.
        for (const auto& w : report.warnings) err << "warning: " << w << "\n";
        problems = std::move(report.problems);
    } else {
        for (const auto& f : o.files) {
            auto found = engine::CheckFile(f);
            // Findings are gathered over all named files before any is printed, so one faulty file
            // does not hide the next one's problems.
            problems.insert(problems.end(), found.begin(), found.end());
        }
    }
    for (const auto& p : problems) err << p << "\n";
    if (!problems.empty()) return 1;
    out << "no problems found\n";
    return 0;
}

}  // namespace

int App::Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Read before parsing, so the start time handed to Play covers the whole start-up.
    const auto started = std::chrono::steady_clock::now();
    Options options;
    try {
        options = ParseCommandLine(args);
    } catch (const UsageError& e) {
        // Bad usage sends the help text to the error stream, while the Help command prints it to
        // the normal output and succeeds.
        err << "stickblast: " << e.what() << "\n" << Usage();
        return 2;
    }
    try {
        Game::RegisterComponents();
        switch (options.command) {
            case Command::Play:
                return Play(options, started, err);
            case Command::Sim:
                return Sim(options, out, err);
            case Command::Check:
                return Check(options, out, err);
            case Command::Levels:
                return Levels(out);
            case Command::Help:
                out << Usage();
                return 0;
        }
    } catch (const std::exception& e) {
        err << "stickblast: " << e.what() << "\n";
    }
    // Reached after a caught exception, as the handled commands return from the switch.
    return 1;
}

}  // namespace app
