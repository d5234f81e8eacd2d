// Data assets ({"type": ..., "fields": {...}}), checked and read the way the game reads its shared data.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/CheckFile.h"
#include "fuzz/ScratchFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    app::Game::RegisterComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ScratchFile scratch("data/Fuzz.json");
    try {
        scratch.Write(data, size);
        // A database of its own per input: the asset is loaded by name, as a level would ask for it.
        engine::AssetDatabase assets(scratch.folder());
        engine::CheckFile(assets, scratch.path());
        assets.GetAsset("Fuzz");
    } catch (const std::exception&) {
        // A clean error is what bad input should give.
    }
    return 0;
}
