// The saved-progress store: whatever the file holds, opening it never crashes, and a value set afterwards is
// read back by the next start (unless the store said it cannot save).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "fuzz/ScratchFile.h"

namespace {

bool saveRefused = false;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view line) {
        if (line.find("not saved") != std::string_view::npos || line.find("cannot save") != std::string_view::npos)
            saveRefused = true;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ScratchFile scratch("progress.json");
    scratch.Write(data, size);
    saveRefused = false;
    int expected = 0;
    {
        engine::KeyValueStore store(scratch.path());
        const int level = store.GetIntInRange("LVL_NUMBER_KEY", 1, 1, std::numeric_limits<int>::max());
        expected = level == std::numeric_limits<int>::max() ? level : level + 1;
        store.SetInt("LVL_NUMBER_KEY", expected);
        store.GetFloat("VolumeMusic", 1.0f);
        store.GetString("name");
    }
    if (!saveRefused && engine::KeyValueStore(scratch.path()).GetInt("LVL_NUMBER_KEY") != expected) std::abort();
    return 0;
}
