/*
 * Turns the scene into JSON indented by two spaces and writes it with a final newline in one call.
 */
#include "app/StateFile.h"

#include <nlohmann/json.hpp>

#include "engine/data/StateWriter.h"
#include "engine/platform/OutputFile.h"

namespace app {

void WriteStateFile(const std::string& file, const engine::Scene& scene) {
    engine::OutputFile::WriteAll(file, engine::DumpState(scene).dump(2) + "\n");
}

}  // namespace app
