// The headless run's joystick script (JSON lines).
#include <cstddef>
#include <cstdint>
#include <exception>

#include "app/InputScript.h"
#include "fuzz/ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ScratchFile scratch("input.jsonl");
    try {
        const app::InputScript script = app::InputScript::Load(scratch.Write(data, size));
        for (double t : {0.0, 0.5, 1e9}) script.JoystickAt(t);
    } catch (const std::exception&) {
        // A clean error is what bad input should give.
    }
    return 0;
}
