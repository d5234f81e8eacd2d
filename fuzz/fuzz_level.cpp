// Levels and templates: a mutated file is checked the way `stickblast check` checks it; a level that passes is
// then loaded with the shipped templates and assets and played headless for half a second, so values the
// checks let through (huge damage, odd counts, strange references) meet the game code too.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/CheckFile.h"
#include "engine/platform/KeyValueStore.h"
#include "fuzz/ScratchFile.h"

namespace {

constexpr int kFrames = 30;

app::Game& SharedGame() {
    static app::Game game(STICKBLAST_ASSET_DIR);
    return game;
}

bool IsLevel(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size).find("\"objects\"") != std::string::npos;
}

void Play(app::Game& game, const std::filesystem::path& file) {
    engine::Runtime runtime(1);
    engine::KeyValueStore store;
    runtime.SetStore(store);
    game.Install(runtime);
    runtime.LoadScene(file.string());
    for (int i = 0; i < kFrames; ++i) runtime.Frame(1.0 / 60.0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    app::Game::RegisterComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ScratchFile scratch("levels/fuzz.json");
    app::Game& game = SharedGame();
    try {
        const std::filesystem::path& file = scratch.Write(data, size);
        if (engine::CheckFile(game.assets(), file).empty() && IsLevel(data, size)) Play(game, file);
    } catch (const std::exception&) {
        // A clean error is what bad input should give.
    }
    return 0;
}
